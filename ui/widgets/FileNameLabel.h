#pragma once

#include <QLabel>

// The status strip's file-name label. Its place between the caption and the
// progress bar is fixed, so a name too long for it is drawn with an ellipsis
// in the middle and shown whole in its tool tip; text() keeps the whole name.
class FileNameLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Shows the name; the shortened form is worked out here and when the
    // label's size or font changes. (A text set through QLabel::setText,
    // which is not virtual, is shortened at its first paint instead.)
    void SetFileName(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Shorten();

    QString shortened_; // the text that shown_ is the short form of
    QString shown_;
};
