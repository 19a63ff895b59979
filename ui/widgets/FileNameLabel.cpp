#include "ui/widgets/FileNameLabel.h"

#include <QEvent>
#include <QPainter>

void TFileNameLabel::setText(const QString& text)
{
    QLabel::setText(text);
    Shorten();
}

void TFileNameLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Shorten();
}

void TFileNameLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        Shorten();
}

void TFileNameLabel::Shorten()
{
    shown_ = fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
    setToolTip(shown_ == text() ? QString() : text());
}

void TFileNameLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown_);
}
