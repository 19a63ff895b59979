#pragma once

#include <QLineEdit>

// A read-only field for a SHA-1: it asks for the width of 40 hexadecimal
// digits, so that the window's natural size shows the longest value whole.
// It is no minimum: made narrower, the window's columns give up width alike
// and the field scrolls like any other.
class TDigestField : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    QSize sizeHint() const override;
};
