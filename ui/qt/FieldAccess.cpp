#include "ui/qt/FieldAccess.h"

#include "ui/qt/TextCodec.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>
#include <QValidator>

namespace {

// Turns typed letters into capitals as they are typed. Only the typed text
// changes: what the field already holds (a loaded header may hold small
// letters or any 8-bit character) stays as it is. A letter whose capital is
// no single 8-bit character (such as ß or ÿ) is kept as typed.
class UpperCaseTyping : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        if (typed.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        QString upper;
        for (const QChar c : typed) {
            if (!c.isPrint())
                return false;
            const QString capital = QString(c).toUpper();
            upper += capital.size() == 1 && capital.front().unicode() <= 0xFF ? capital.front() : c;
        }
        if (upper == typed)
            return false;
        static_cast<QLineEdit*>(watched)->insert(upper);
        return true;
    }
};

// Accepts only texts whose every character is one byte of the header's
// 8-bit set. A refused edit leaves the field as it was, so the character
// never appears; the tip tells the user why nothing happened.
class EightBitValidator : public QValidator {
public:
    explicit EightBitValidator(QLineEdit* field) : QValidator(field), field_(field) {}

    State validate(QString& input, int&) const override
    {
        if (IsEightBit(input))
            return Acceptable;
        QToolTip::showText(field_->mapToGlobal(QPoint(0, field_->height())),
                           QCoreApplication::translate(
                               "MainWindow", "Only characters of the header's 8-bit set (Latin-1) can be stored."),
                           field_);
        return Invalid;
    }

private:
    QLineEdit* field_;
};

} // namespace

void MakeHeaderTextEntry(QLineEdit* field)
{
    field->installEventFilter(new UpperCaseTyping(field));
    field->setValidator(new EightBitValidator(field));
}

std::string FieldString(const QLineEdit* field) { return FromQt(field->text()); }

std::string FieldString(const QComboBox* field) { return FromQt(field->currentText()); }

std::optional<std::string> StorableFieldString(const QLineEdit* field)
{
    if (!IsEightBit(field->text()))
        return std::nullopt;
    return FromQt(field->text());
}

void SetFieldString(QLineEdit* field, std::string_view text) { field->setText(ToQt(text)); }

void SetFieldString(QComboBox* field, std::string_view text) { field->setEditText(ToQt(text)); }
