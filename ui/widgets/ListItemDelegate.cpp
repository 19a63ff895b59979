#include "ui/widgets/ListItemDelegate.h"

#include "ui/qt/PlainToolTip.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace {

// The share of the highlight in the unfocused selection: enough to stand
// out from the background, little enough that the list's own text colour
// stays readable on it, in a light palette and in a dark one.
constexpr double UnfocusedHighlightShare = 0.35;

QColor Mixed(const QColor& a, const QColor& b, double shareOfA)
{
    const auto mix = [shareOfA](int x, int y) { return static_cast<int>(x * shareOfA + y * (1.0 - shareOfA) + 0.5); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

} // namespace

void ListItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The view draws a list without the focus in the palette's inactive
    // group; that group's selection is made to differ.
    QPalette& palette = option->palette;
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     Mixed(palette.color(QPalette::Active, QPalette::Highlight),
                           palette.color(QPalette::Active, QPalette::Base), UnfocusedHighlightShare));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Active, QPalette::Text));
}

bool ListItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                 const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // The list draws an entry no wider than its visible part.
    item.rect &= view->viewport()->rect();
    // The room the style gives the text, less the margins it draws it in.
    const QStyle* style = view->style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int room = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view).width() - 2 * margin;
    if (item.fontMetrics.elidedText(item.text, item.textElideMode, room) == item.text) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(event->globalPos(), PlainToolTip(item.text), view->viewport(), option.rect);
    return true;
}
