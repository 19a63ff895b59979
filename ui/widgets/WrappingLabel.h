#pragma once

#include <QLabel>

// A label whose text wraps to its width and that keeps room for every line
// it wraps to. A layout takes a word-wrapped QLabel's minimum height for one
// line, and a window is never made taller than the minimum its layout
// reports, so in a window whose other column sets the height the wrapped
// lines are cut. This label reports the height its text needs at the width
// it has as its minimum, and again whenever that width changes, from its
// first showing on.
class WrappingLabel : public QLabel {
    Q_OBJECT

public:
    explicit WrappingLabel(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // What the layout was last told; a resize that changes it tells again.
    mutable int reportedHeight_ = 0;
};
