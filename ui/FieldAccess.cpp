#include "ui/FieldAccess.h"

#include "ui/TextCodec.h"

#include <QComboBox>
#include <QLineEdit>

void MakeUpperCaseEntry(QLineEdit* field)
{
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int cursor = field->cursorPosition();
        field->setText(upper);
        field->setCursorPosition(cursor);
    });
}

std::string FieldString(const QLineEdit* field)
{
    return FromQt(field->text());
}

std::string FieldString(const QComboBox* field)
{
    return FromQt(field->currentText());
}

void SetFieldString(QLineEdit* field, std::string_view text)
{
    field->setText(ToQt(text));
}

void SetFieldString(QComboBox* field, std::string_view text)
{
    field->setEditText(ToQt(text));
}
