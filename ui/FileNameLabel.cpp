/*
 * Elides at paint time, so the stored text stays whole and each repaint refits both the drawing
 * and the tool tip.
 */
#include "ui/FileNameLabel.h"

#include <QPainter>

void TFileNameLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect room = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width());
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    setToolTip(shown == text() ? QString() : text());
}
