#include "ui/ProgressBar.h"

#include <QTimer>

namespace {
// One display frame: more paints than this a person cannot see, and each
// Fusion paint costs a few hundred microseconds.
const qint64 FrameMs = 16;
} // namespace

void TProgressBar::SetMaximum(std::uint64_t bytes)
{
    scale_.maximum = bytes;
    setRange(0, scale_.BarMaximum());
    Show(scale_.BarValue(position_));
}

void TProgressBar::SetPosition(std::uint64_t bytes)
{
    position_ = bytes;
    const int value = scale_.BarValue(bytes);
    if (value != minimum() && value != maximum() && shown_.isValid() && shown_.elapsed() < FrameMs) {
        if (!held_) {
            held_ = true;
            QTimer::singleShot(0, this, [this] {
                held_ = false;
                Show(scale_.BarValue(position_));
            });
        }
        return;
    }
    Show(value);
}

void TProgressBar::Show(int value)
{
    // QProgressBar repaints synchronously when the drawn bar changes.
    setValue(value);
    shown_.start();
}
