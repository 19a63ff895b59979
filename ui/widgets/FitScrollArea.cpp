#include "ui/widgets/FitScrollArea.h"

#include <QBoxLayout>
#include <QEvent>
#include <QScrollBar>

#include <algorithm>

FitScrollArea::FitScrollArea(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false); // the window's own background
}

FitScrollArea* FitScrollArea::Around(QBoxLayout& layout, int count)
{
    auto* area = new FitScrollArea;
    auto* pane = new QWidget;
    pane->setAutoFillBackground(false);
    auto* inside = new QVBoxLayout(pane);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->setSpacing(layout.spacing());
    for (int i = 0; i < count; ++i) {
        QLayoutItem* item = layout.takeAt(0);
        if (QLayout* sublayout = item->layout())
            inside->addLayout(sublayout); // its controls move into the pane
        else if (QWidget* control = item->widget()) {
            inside->addWidget(control);
            delete item;
        } else
            inside->addItem(item);
    }
    area->setWidget(pane);
    layout.insertWidget(0, area);
    return area;
}

void FitScrollArea::KeepWindowWithin(int height)
{
    // What the rest of the window asks for beside the pane, which is asked
    // for its whole size meanwhile.
    most_ = -1;
    QLayout* whole = window()->layout();
    const int rest = whole ? whole->totalSizeHint().height() - sizeHint().height() : 0;
    if (height >= 0)
        most_ = std::max(0, height - rest);
    updateGeometry();
    if (whole)
        whole->activate(); // the window's least height follows now, not on a later event
}

int FitScrollArea::Bounded(int height) const { return most_ < 0 ? height : std::min(height, most_); }

QSize FitScrollArea::sizeHint() const
{
    const QWidget* pane = widget();
    if (!pane)
        return QScrollArea::sizeHint();
    // Whole, unlike a scroll area's, which stops at a few dozen lines.
    return pane->sizeHint() + QSize(2 * frameWidth(), 2 * frameWidth());
}

QSize FitScrollArea::minimumSizeHint() const
{
    const QWidget* pane = widget();
    if (!pane)
        return QScrollArea::minimumSizeHint();
    // Room for the scroll bar beside the pane at its narrowest, so that it
    // never needs to scroll across.
    const QSize least = pane->minimumSizeHint().expandedTo(pane->minimumSize());
    return {least.width() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width(),
            Bounded(least.height() + 2 * frameWidth())};
}

bool FitScrollArea::hasHeightForWidth() const { return widget() && widget()->hasHeightForWidth(); }

int FitScrollArea::heightForWidth(int width) const
{
    if (!hasHeightForWidth())
        return QScrollArea::heightForWidth(width);
    return Bounded(widget()->heightForWidth(width - 2 * frameWidth()) + 2 * frameWidth());
}

bool FitScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    const bool handled = QScrollArea::eventFilter(watched, event);
    // What the pane holds asks for another size: so does the pane.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return handled;
}
