#pragma once

#include <QListView>

// The Strings list: a list view whose rows all have one height, so that it
// places them by arithmetic. QListView itself keeps a position for every row
// and works all of them out again whenever rows arrive, which for a million
// lines costs more than the search that finds them; this view costs the same
// for a million rows as for ten. It keeps QListView's interface, behaviour
// and accessibility (a list of list items).
class StringListView : public QListView {
    Q_OBJECT

public:
    explicit StringListView(QWidget* parent = nullptr);

    // Every row is this many pixels high and as wide as the list.
    int RowHeight() const { return rowHeight_; }
    void SetRowHeight(int pixels);

    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    QSize viewportSizeHint() const override;
    void paintEvent(QPaintEvent* event) override;

private:
    int Rows() const;
    // The rows from first to last (clamped to the list) as a rectangle in
    // the viewport.
    QRect RowsRect(int first, int last) const;

    int rowHeight_ = 16;
};
