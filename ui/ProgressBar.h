#pragma once

#include "core/ProgressScale.h"

#include <QProgressBar>

// The status strip's progress indicator, counting bytes in 64 bits.
class TProgressBar : public QProgressBar {
    Q_OBJECT

public:
    using QProgressBar::QProgressBar;

    void SetMaximum(std::uint64_t bytes);
    // Sets the position and repaints the bar at once when what it shows changes.
    void SetPosition(std::uint64_t bytes);

    std::uint64_t Maximum() const { return scale_.maximum; }
    std::uint64_t Position() const { return position_; }

private:
    core::ProgressScale scale_;
    std::uint64_t position_ = 0;
};
