#pragma once

#include <QLabel>

// The status strip's file-name label. Its place between the caption and the
// progress bar is fixed, so a name too long for it is drawn with an ellipsis
// in the middle and shown whole in its tool tip; text() keeps the whole name.
class TFileNameLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Shadows QLabel::setText (not virtual), as every caller holds the label
    // as a TFileNameLabel; the shortened form is worked out here, not in paint.
    void setText(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Shorten();

    QString shown_;
};
