#pragma once

#include <QLabel>

// The status strip's file-name label. Its place between the caption and the
// progress bar is fixed, so a name too long for it is drawn with an ellipsis
// in the middle and shown whole in its tool tip; text() keeps the whole name.
class TFileNameLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};
