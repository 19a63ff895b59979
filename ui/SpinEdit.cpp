/*
 * The line edit's text is the only state; value() parses it afresh and gives 0 for text that is no
 * int.
 */
#include "ui/SpinEdit.h"

#include <QLineEdit>

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {}

int TSpinEdit::value() const
{
    return Text().toInt();
}

void TSpinEdit::setValue(int value)
{
    SetText(QString::number(value));
}

QString TSpinEdit::Text() const
{
    return lineEdit()->text();
}

void TSpinEdit::SetText(const QString& text)
{
    lineEdit()->setText(text);
}
