#pragma once

#include "core/credits/Credits.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QTimer>

#include <stdexcept>
#include <vector>

// Raised by StartCredits when the platform gives the box no running timer.
class TimerUnavailable : public std::runtime_error {
public:
    TimerUnavailable();
};

// A container that scrolls the controls placed in it upward without end, like
// the credits at the end of a film. A child that has left the top edge goes
// back to the end of the running sequence (core/credits/Credits.h holds the layout and
// the tick).
//
// The box is a frame with a client area inside its border; the credits live
// in the client area, so they never paint over the border, and child tops are
// client coordinates. Children placed in the box itself (as a .ui file does
// with a promoted box) are moved into the client area, in their order and at
// the same numeric place, before the box is first polished, laid out or ticked.
//
// The timer's setting is 1 ms, but ticks are delivered at most once every
// MinTickPeriodMs: a millisecond timer would race the credits past at 1000
// pixels a second and keep a core busy, while 15 ms gives a readable 60-odd
// pixels a second at one pixel per tick.
//
// The box keeps its credits in a list, taken again only when a child comes
// or goes, so that a tick allocates nothing and looks at no other child. A
// tick only moves state (the children and their tags) and scrolls; the
// pixels are drawn by the paint events that the scroll asks for.
class TScrollingCreditsBox : public QFrame {
    Q_OBJECT
    Q_PROPERTY(int CompSpace READ CompSpace WRITE SetCompSpace)
    Q_PROPERTY(int ScrollStep READ ScrollStep WRITE SetScrollStep)
    Q_PROPERTY(bool Paused READ Paused WRITE SetPaused)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)

public:
    static constexpr int IntervalMs = 1;
    static constexpr int MinTickPeriodMs = 15;

    explicit TScrollingCreditsBox(QWidget* parent = nullptr);
    ~TScrollingCreditsBox() override;

    int CompSpace() const { return compSpace_; }
    int ScrollStep() const { return scrollStep_; }
    bool Paused() const { return paused_; }
    QColor Color() const;
    // Each setter stores a new value and repaints; an equal value changes
    // nothing. None moves a child: a new step or pause takes effect at the
    // next tick, a new gap at the next placement of a child.
    void SetCompSpace(int space);
    void SetScrollStep(int step);
    void SetPaused(bool paused);
    // The background; the credits' text takes a colour that reads on it.
    void SetColor(const QColor& color);

    // The timer's setting in milliseconds, and the period it really runs at.
    int Interval() const { return IntervalMs; }
    int TickPeriod() const { return timer_.interval(); }
    bool TimerRunning() const { return timer_.isActive(); }

    // The credits in scrolling order, and the area they are drawn in.
    const QList<QWidget*>& Credits();
    QWidget* ClientArea() { return &client_; }

    // Makes every child visible, lays the children out just below the visible
    // area with the last one as the tail, and starts the timer (a running
    // timer keeps running). Throws TimerUnavailable when the timer does not
    // start; the new layout stays.
    void StartCredits();

public Q_SLOTS:
    // One tick: unless paused, shifts the drawn pixels and every child up by
    // ScrollStep, so that only the uncovered strip is repainted, and moves
    // each child that wraps by itself. Works while hidden too.
    void CreditsTick();

protected:
    // Starts the tick timer; false when the platform gives it none. A test
    // box puts a timer that fails in its place.
    virtual bool StartTimer();

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void AdoptChildren();
    void TakeCreditList();
    void FitClientArea();
    core::CreditsBox Settings() const;
    // Reads the children's places into rectangles_; moves them back after.
    void ReadPlaces();
    void ApplyPlaces();

    // Declared first so that it goes last: the timer is stopped and freed
    // before the credits are destroyed.
    QWidget client_;
    QTimer timer_;
    int scrollStep_ = 1;
    int compSpace_ = 10;
    bool paused_ = false;
    bool adoptionQueued_ = false;
    bool listStale_ = true;
    QList<QWidget*> credits_;
    std::vector<core::CreditsChild> rectangles_;
};
