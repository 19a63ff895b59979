#pragma once

class QWidget;

// Moves a top-level window to the centre of its screen, for its current
// outer size: left := (screen width - width) / 2, top likewise, each at
// least 0.
void CentreOnScreen(QWidget* window);

// Centres a window at its first showing. A window manager puts its frame
// around a window only after it is mapped, so the outer size is known on
// some platforms when the window is created, on others when it is shown and
// on others only later; the window calls FrameMayBeKnown from its event
// handler, and the centring is done again, once, for the real outer size.
class FirstShowCentring {
public:
    // At the first showing: centres now and waits for the frame if needed.
    void Shown(QWidget* window);
    // From the window's event(): centres again once the frame is known.
    void FrameMayBeKnown(QWidget* window);
    // A hide before the frame was known gives the wait up.
    void Hidden() { pending_ = false; }
    // The window has a place already (one remembered from an earlier run).
    void MarkPlaced() { placed_ = true; }
    bool Placed() const { return placed_; }

private:
    bool placed_ = false;
    bool pending_ = false;
};

// Has assistive tools see every widget of the named class as a window (a
// frame), as they see the main window, and not as a pane. For the tool
// windows, which are plain widgets.
void ReportAsWindowToAssistiveTools(const char* className);
