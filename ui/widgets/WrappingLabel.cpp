#include "ui/widgets/WrappingLabel.h"

#include <algorithm>

TWrappingLabel::TWrappingLabel(QWidget* parent) : QLabel(parent)
{
    setWordWrap(true);
}

QSize TWrappingLabel::minimumSizeHint() const
{
    QSize least = QLabel::minimumSizeHint();
    reportedHeight_ = text().isEmpty() ? 0 : heightForWidth(width());
    least.setHeight(std::max(least.height(), reportedHeight_));
    return least;
}

void TWrappingLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (!text().isEmpty() && heightForWidth(width()) != reportedHeight_)
        updateGeometry(); // the layout asks for the minimum again
}
