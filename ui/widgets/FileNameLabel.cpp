#include "ui/widgets/FileNameLabel.h"

#include "ui/qt/PlainToolTip.h"

#include <QEvent>
#include <QPainter>

void TFileNameLabel::SetFileName(const QString& name)
{
    setText(name);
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
    shortened_ = text();
    shown_ = fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
    setToolTip(shown_ == text() ? QString() : PlainToolTip(text()));
}

void TFileNameLabel::paintEvent(QPaintEvent*)
{
    if (text() != shortened_)
        Shorten();
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown_);
}
