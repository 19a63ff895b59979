#pragma once

#include <QStyledItemDelegate>

// How the entries of the browser's lists are drawn. The selected entry of
// the list that has the keyboard focus stands in the palette's highlight;
// in a list without the focus it stands in a pale mix of that highlight and
// the list's background, so that a glance tells which list the keys move
// (by default the two look all but alike). An entry cut short by the list's
// width shows its whole text, as the list shows it, in a tool tip.
class ListItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
