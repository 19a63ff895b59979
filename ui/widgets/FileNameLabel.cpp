/*
 * Cuts a one-line text in the middle to the label's width and draws the result. Shorten keeps the
 * cut form beside the text it was made from, so that paintEvent can tell when text() has changed
 * since.
 */
#include "ui/widgets/FileNameLabel.h"

#include "ui/qt/PlainToolTip.h"

#include <QEvent>
#include <QPainter>

void FileNameLabel::SetFileName(const QString& name)
{
    setText(name);
    Shorten();
}

void FileNameLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Shorten();
}

void FileNameLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        Shorten();
}

void FileNameLabel::Shorten()
{
    shortened_ = text();
    shown_ = fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
    // An empty string leaves a name that fits without a tool tip.
    setToolTip(shown_ == text() ? QString() : PlainToolTip(text()));
}

void FileNameLabel::paintEvent(QPaintEvent*)
{
    if (text() != shortened_)
        Shorten();
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown_);
}
