/*
 * Keeps its value in the line edit's text alone: value() parses it at each call and stepBy writes
 * the new number back. Typed keys and input-method text are checked by MayBeTyped, while SetText
 * and setValue bypass it.
 */
#include "ui/widgets/SpinEdit.h"

#include "core/numbers/IntegerText.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <cstdint>
#include <limits>

SpinEdit::SpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {}

int SpinEdit::value() const { return core::ParseInteger(Text().toStdString()).value_or(0); }

void SpinEdit::setValue(int value) { SetText(QString::number(value)); }

QString SpinEdit::Text() const { return lineEdit()->text(); }

void SpinEdit::SetText(const QString& text) { lineEdit()->setText(text); }

// The sum is made in 64 bits so that it cannot overflow before the clamp: 2147483647 stepped by 1
// stays as it is. A text that shows no integer counts as 0, so one step up from it gives 1.
void SpinEdit::stepBy(int steps)
{
    // No bounds, but no wrap-around either: the step stops at the ends of
    // the 32-bit range.
    const std::int64_t next =
        std::clamp<std::int64_t>(std::int64_t{value()} + steps, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max());
    setValue(static_cast<int>(next));
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const { return StepUpEnabled | StepDownEnabled; }

bool SpinEdit::MayBeTyped(QChar c) const
{
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
        return true; // editing and control keys
    if (c >= u'0' && c <= u'9')
        return true;
    return c == u'+' || c == u'-' || locale().decimalPoint().contains(c);
}

void SpinEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // Accepting these keys here keeps them from the base class and from the parent widgets.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp: // only Up and Down step
    case Qt::Key_PageDown: event->accept(); return;
    default: break;
    }
    // Key presses with these modifiers skip the check, so a shortcut such as Ctrl+V reaches the
    // base class.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QString text = event->text();
    if (!command && !text.isEmpty()
        && !std::all_of(text.begin(), text.end(), [this](QChar c) { return MayBeTyped(c); })) {
        event->accept(); // dropped
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void SpinEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    if (!std::all_of(commit.begin(), commit.end(), [this](QChar c) { return MayBeTyped(c); })) {
        // The copy carries the composition but no commit string, so one refused character drops
        // the whole commit: "12a" enters nothing.
        QInputMethodEvent filtered(event->preeditString(), event->attributes());
        QAbstractSpinBox::inputMethodEvent(&filtered);
        return;
    }
    QAbstractSpinBox::inputMethodEvent(event);
}
