#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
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

// Whether a window's frame (as its frame geometry stands round its geometry)
// is the one the window manager put round it. A manager tells the frame's
// size before it moves the window into it: for that moment the frame seems
// to stand to the right of and below the window only, and a window placed
// by it would have its title bar above the screen.
bool FrameKnown(const QMargins& frame);

// The room a window's frame takes on the screen: at a scale factor above
// 1, where a frame of an odd number of the screen's pixels is told rounded
// down, a pixel more on each side, so that the window stays inside.
QMargins FrameRoom(const QWidget* window, const QMargins& frame);

// Places a tool window at its first showing: beside the main window it was
// handed, as PlaceBeside finds (the main window moving aside for it, or a
// resizable one made smaller, where that keeps it from covering the main
// window), or, without one on screen, centred on the screen; a resizable
// window larger than the screen's free area is made to fit it first. A
// window manager puts its frame round a window only once it maps it, so
// until then the main window's frame stands in for the window's own; when
// the window manager has framed it (it moves the window, or shows it on
// the screen), the placing is done again, once, for the real frame.
class FirstShowPlacement : public QObject {
    Q_OBJECT

public:
    // The main window, which the tool window opens beside.
    void Beside(QWidget* companion) { companion_ = companion; }
    // At the first showing (or just before it): places the window now.
    void Shown(QWidget* window);
    // A hide before the frame was known gives the wait up.
    void Hidden() { pending_ = false; }
    // A resizable window whose values must show whole and whose rows can
    // scroll: made smaller to make room beside the main window, it keeps
    // its width and at least half its height, and is told the height first
    // (Lowering), to let its rows scroll.
    void KeepWidth() { keepWidth_ = true; }
    // The window has a place already (one remembered from an earlier run).
    void MarkPlaced() { placed_ = true; }
    bool Placed() const { return placed_; }
    // The frame round the window: its own once it is known, until then the
    // main window's, as the best guess there is.
    QMargins Frame(const QWidget* window) const;

Q_SIGNALS:
    // The window manager framed the window: its own frame is known now.
    void Framed();
    // A window that keeps its width is about to be made this high (its
    // frame excluded) to make room beside the main window.
    void Lowering(int height);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place(QWidget* window);

    QPointer<QWidget> companion_;
    QPointer<QWidget> window_;
    bool placed_ = false;
    bool pending_ = false;
    bool keepWidth_ = false;
};

// Has assistive tools see every widget of the named class as a window (a
// frame), as they see the main window, and not as a pane. For the tool
// windows, which are plain widgets.
void ReportAsWindowToAssistiveTools(const char* className);
