#pragma once

#include "core/numbers/ProgressScale.h"

#include <QElapsedTimer>
#include <QProgressBar>

// The status strip's progress indicator, counting bytes in 64 bits.
class ProgressBar : public QProgressBar {
    Q_OBJECT

public:
    using QProgressBar::QProgressBar;

    void SetMaximum(std::uint64_t bytes);
    // Sets the position. The bar is repainted at once, but at most once per
    // display frame (16 ms) while a position is still on its way; 0 and the
    // maximum always show at once, and a position held back shows as soon as
    // the event loop runs again.
    void SetPosition(std::uint64_t bytes);

    std::uint64_t Maximum() const { return scale_.maximum; }
    std::uint64_t Position() const { return position_; }

    // A short sentence on the bar (what a cancelled reading left), shown
    // until the bar is set again.
    void ShowNote(const QString& note);
    QString Note() const { return isTextVisible() ? format() : QString(); }

private:
    void Show(int value);
    void ClearNote();

    core::ProgressScale scale_;
    std::uint64_t position_ = 0;
    QElapsedTimer shown_;
    bool held_ = false;
};
