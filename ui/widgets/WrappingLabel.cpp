#include "ui/widgets/WrappingLabel.h"

#include <algorithm>

WrappingLabel::WrappingLabel(QWidget* parent) : QLabel(parent) { setWordWrap(true); }

QSize WrappingLabel::minimumSizeHint() const
{
    QSize least = QLabel::minimumSizeHint();
    // Until it is shown it has no width from the layout (a hidden window
    // lays out none of its controls), and the lines it would wrap to at
    // some other width would make the window taller than it needs for
    // good; once shown, its first resize tells the height at its width.
    reportedHeight_ = text().isEmpty() || !isVisible() ? 0 : heightForWidth(width());
    least.setHeight(std::max(least.height(), reportedHeight_));
    return least;
}

void WrappingLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (!text().isEmpty() && heightForWidth(width()) != reportedHeight_)
        updateGeometry(); // the layout asks for the minimum again
}
