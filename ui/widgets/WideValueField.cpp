/*
 * Widens a line edit's size hint to fit the widest value it was given, measured in the field's
 * current font and style; the height stays QLineEdit's.
 */
#include "ui/widgets/WideValueField.h"

#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

void WideValueField::SetWidestValue(const QString& value)
{
    widest_ = value;
    // Without this the layout could keep using the hint made for the former value.
    updateGeometry();
}

QSize WideValueField::sizeHint() const
{
    QSize wanted = QLineEdit::sizeHint();
    // The text's own width, the field's text margins and its frame.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QSize text(fontMetrics().horizontalAdvance(widest_) + 2 * 2, wanted.height());
    const QMargins margins = textMargins();
    const QSize whole = style()->sizeFromContents(QStyle::CT_LineEdit, &option,
                                                  text + QSize(margins.left() + margins.right(), 0), this);
    wanted.setWidth(std::max(wanted.width(), whole.width()));
    return wanted;
}
