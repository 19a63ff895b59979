/*
 * Maps byte counts to the bar's int range through scale_ and limits the repaints. SetPosition
 * records each position at once but may leave the drawing to a zero timer, and setting a maximum
 * or a position first removes a note.
 */
#include "ui/widgets/ProgressBar.h"

#include "ui/qt/ScreenMeasures.h"

#include <QTimer>

void ProgressBar::SetMaximum(std::uint64_t bytes)
{
    ClearNote();
    scale_.maximum = bytes;
    setRange(0, scale_.BarMaximum());
    Show(scale_.BarValue(position_));
}

void ProgressBar::SetPosition(std::uint64_t bytes)
{
    ClearNote();
    position_ = bytes;
    const int value = scale_.BarValue(bytes);
    if (value != minimum() && value != maximum() && shown_.isValid() && shown_.elapsed() < FrameInterval.count()) {
        // One timer serves all the positions held back: it reads position_ when it fires, so the
        // latest is drawn.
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

void ProgressBar::Show(int value)
{
    // QProgressBar repaints synchronously when the drawn bar changes.
    setValue(value);
    shown_.start();
}

void ProgressBar::ShowNote(const QString& note)
{
    setFormat(note);
    setTextVisible(true);
    setAccessibleDescription(note);
}

void ProgressBar::ClearNote()
{
    if (!isTextVisible())
        return;
    setTextVisible(false);
    resetFormat();
    setAccessibleDescription({});
}
