#include "ui/ProgressBar.h"

void TProgressBar::SetMaximum(std::uint64_t bytes)
{
    scale_.maximum = bytes;
    setRange(0, scale_.BarMaximum());
    setValue(scale_.BarValue(position_));
}

void TProgressBar::SetPosition(std::uint64_t bytes)
{
    position_ = bytes;
    // QProgressBar repaints synchronously only when the drawn bar changes,
    // so a conversion of many blocks costs at most one paint per pixel.
    setValue(scale_.BarValue(bytes));
}
