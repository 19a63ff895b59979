#pragma once

#include <QScrollArea>

class QBoxLayout;

// A pane as large as what it holds, which scrolls only where the window it
// stands in would otherwise be taller than the room it is given (the
// screen's free area, at a large scale factor): the rest of the window, say
// a row of buttons below it, then stays in view. It draws nothing of its
// own, takes no focus, and brings a control the focus moves to into view.
// What it holds may wrap its texts: the pane asks for the height they need
// at the width they get, as they would outside it.
class FitScrollArea : public QScrollArea {
    Q_OBJECT

public:
    explicit FitScrollArea(QWidget* parent = nullptr);

    // Moves the first `count` items of the layout into a pane that scrolls,
    // which takes their place in it.
    static FitScrollArea* Around(QBoxLayout& layout, int count);

    // The window that holds the pane is to be no taller than this, frame
    // excluded: the pane asks for no more than the window leaves it. A
    // height below 0 lets the pane ask for its whole height again.
    void KeepWindowWithin(int height);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int Bounded(int height) const;

    // The height the pane may take at most, or -1 for its whole height.
    int most_ = -1;
};
