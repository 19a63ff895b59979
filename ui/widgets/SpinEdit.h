#pragma once

#include <QAbstractSpinBox>

// The minimum-length field: a text field with up and down buttons. Its text
// may hold anything (pasted text is taken as it is); the buttons and the Up
// and Down keys step the integer it shows by 1, without bounds, and of the
// printable characters only digits, '+', '-' and the decimal separator can
// be typed.
class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue)

public:
    explicit SpinEdit(QWidget* parent = nullptr);

    // The integer the text shows, or 0 when it shows none.
    int value() const;
    void setValue(int value);
    QString Text() const;
    void SetText(const QString& text);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool MayBeTyped(QChar c) const;
};
