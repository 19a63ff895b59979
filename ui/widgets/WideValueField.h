#pragma once

#include <QLineEdit>
#include <QString>

// A read-only field that asks for the width of the widest value it can show
// (a SHA-1's 40 hexadecimal digits, the longest byte-order text), so that
// the window's natural size shows it whole whatever the fonts. It is no
// minimum: made narrower, the window's columns give up width alike and the
// field scrolls like any other.
class WideValueField : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    void SetWidestValue(const QString& value);
    QSize sizeHint() const override;

private:
    QString widest_ = QString(40, QLatin1Char('0'));
};
