#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>

class QWidget;

// Moves a top-level window to the centre of its screen, for its current
// outer size: left := (screen width - width) / 2, top likewise, each at
// least 0.
void CentreOnScreen(QWidget* window);

// Moves a window that grew past the edge of the screen's free area back
// inside it, as little as it must; a window on screen otherwise stays put.
void KeepOnScreen(QWidget* window);

// Lays a window out now, as large as its layout needs for the fonts and
// texts its controls have, rather than when it is next shown: so that its
// size hints are fresh and it is placed for the size it will have. Twice,
// as a text that wraps tells its height only once it has its width (which
// a hidden window does not tell its controls before it is shown).
void LayOutNow(QWidget* window);

// Where a tool window of the given outer size opens (the top-left corner of
// its frame): beside the main window's frame, inside the screen's free area,
// on the first side that has room for it whole (right, left, below, above),
// where it covers none of the program's other windows either if it can;
// where no side has room, on the side where it covers the least of the main
// window. A side too short for it shifts it along, and a window larger than
// the area starts at the area's top-left corner.
QPoint PlaceBeside(QSize outer, const QRect& main, const QRect& area, const QList<QRect>& others = {});

// Places a tool window at its first showing: beside the main window it was
// handed, or, without one on screen, centred on the screen; a resizable
// window larger than the screen's free area is made to fit it first. A
// window manager puts its frame around a window only after it is mapped, so
// the outer size is known on some platforms when the window is created, on
// others when it is shown and on others only when the window manager first
// moves it; the window hands its Move events on, and the placing is done
// again, once, for the real outer size.
class TFirstShowPlacement {
public:
    // The main window, which the tool window opens beside.
    void Beside(QWidget* companion) { companion_ = companion; }
    // At the first showing: places now and waits for the frame if needed.
    void Shown(QWidget* window);
    // From the window's Move events: places again once the frame is known.
    void Moved(QWidget* window);
    // A hide before the frame was known gives the wait up.
    void Hidden() { pending_ = false; }
    // The window has a place already (one remembered from an earlier run).
    void MarkPlaced() { placed_ = true; }
    bool Placed() const { return placed_; }

private:
    void Place(QWidget* window) const;

    QPointer<QWidget> companion_;
    bool placed_ = false;
    bool pending_ = false;
};

// Has assistive tools see every widget of the named class as a window (a
// frame), as they see the main window, and not as a pane. For the tool
// windows, which are plain widgets.
void ReportAsWindowToAssistiveTools(const char* className);
