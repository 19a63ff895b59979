#include "ui/FieldAccess.h"

#include "ui/TextCodec.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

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

} // namespace

void MakeUpperCaseEntry(QLineEdit* field)
{
    field->installEventFilter(new UpperCaseTyping(field));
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
