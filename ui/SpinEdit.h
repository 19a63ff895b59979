#pragma once

#include <QAbstractSpinBox>

// The minimum-length field: a text field with up and down buttons. It holds
// any text; the buttons and the Up and Down keys step the integer it shows
// by 1, without bounds.
class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue)

public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    int value() const;
    void setValue(int value);
    QString Text() const;
    void SetText(const QString& text);
};
