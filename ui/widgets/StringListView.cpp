/*
 * Shows rows of one fixed height and derives their geometry from the row number, without a layout
 * per item. The vertical scroll bar's value is the pixel offset: a row's top is its number times
 * rowHeight_ less that value, and indexAt, setSelection and paintEvent divide to get back from
 * pixels to rows. updateGeometries sets the bar's range from the row count, row height and
 * viewport height, so it has to run again when one of them changes.
 */
#include "ui/widgets/StringListView.h"

#include <QCursor>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>
#include <climits>

StringListView::StringListView(QWidget* parent) : QListView(parent)
{
    setVerticalScrollMode(ScrollPerPixel); // the scroll bar counts pixels
}

void StringListView::SetRowHeight(int pixels)
{
    // At least 1, because other methods divide by the row height.
    rowHeight_ = std::max(1, pixels);
    updateGeometries();
    viewport()->update();
}

int StringListView::Rows() const { return model() ? model()->rowCount(rootIndex()) : 0; }

QRect StringListView::RowsRect(int first, int last) const
{
    // Worked in 64 bits, since at 20 pixels a row an int runs out after some 107 million rows.
    // With that height and an offset of 50, rows 3 to 5 give a top of 10 and a height of 60.
    const qint64 top = static_cast<qint64>(first) * rowHeight_ - verticalOffset();
    const qint64 height = static_cast<qint64>(last - first + 1) * rowHeight_;
    // Far rows lie outside the viewport anyway; only keep them in int range.
    const auto clamp = [](qint64 v) { return static_cast<int>(std::clamp<qint64>(v, INT_MIN / 2, INT_MAX / 2)); };
    // Half the int range for each leaves room for their sum, the rectangle's bottom edge.
    return QRect(0, clamp(top), viewport()->width(), clamp(height));
}

QRect StringListView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() || index.column() != 0)
        return {};
    return RowsRect(index.row(), index.row());
}

QModelIndex StringListView::indexAt(const QPoint& point) const
{
    // A negative y has to be refused before the division, which rounds towards zero: at offset 0,
    // -5 would land on row 0.
    if (point.x() < 0 || point.x() >= viewport()->width() || point.y() < 0)
        return {};
    const qint64 row = (static_cast<qint64>(point.y()) + verticalOffset()) / rowHeight_;
    if (row >= Rows())
        return {};
    return model()->index(static_cast<int>(row), 0, rootIndex());
}

void StringListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    const qint64 top = static_cast<qint64>(index.row()) * rowHeight_;
    const qint64 bottom = top + rowHeight_;
    const qint64 view = viewport()->height();
    qint64 value = verticalScrollBar()->value();
    switch (hint) {
    case EnsureVisible:
        // A row wholly in view moves nothing; otherwise the list scrolls just far enough. At 20
        // pixels a row, a viewport of 100 and a value of 0, row 7 ends at 160, so the value
        // becomes 60.
        if (top < value)
            value = top;
        else if (bottom > value + view)
            value = bottom - view;
        break;
    case PositionAtTop: value = top; break;
    case PositionAtBottom: value = bottom - view; break;
    // Half the space left over goes above the row: for row 7 in the same viewport, 140 - 40 gives
    // 100.
    case PositionAtCenter: value = top - (view - rowHeight_) / 2; break;
    }
    verticalScrollBar()->setValue(static_cast<int>(std::clamp<qint64>(value, 0, INT_MAX)));
}

// Goes past QListView to its base class, so that QListView's own item layout is not run.
void StringListView::doItemsLayout()
{
    // Nothing to place: the rows follow from their numbers.
    QAbstractItemView::doItemsLayout();
}

QModelIndex StringListView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int rows = Rows();
    if (rows == 0)
        return {};
    const QModelIndex current = currentIndex();
    // With no current row, End goes to the last row and any other key to the first.
    if (!current.isValid())
        return model()->index(action == MoveEnd ? rows - 1 : 0, 0, rootIndex());
    // A page is the number of whole rows that fit, but at least one, so that paging still moves in
    // a viewport lower than a row.
    const int page = std::max(1, viewport()->height() / rowHeight_);
    qint64 row = current.row();
    switch (action) {
    case MoveUp:
    case MovePrevious: row -= 1; break;
    case MoveDown:
    case MoveNext: row += 1; break;
    case MovePageUp: row -= page; break;
    case MovePageDown: row += page; break;
    case MoveHome: row = 0; break;
    case MoveEnd: row = rows - 1; break;
    case MoveLeft:
    case MoveRight: break;
    }
    // Movement stops at the first and last rows instead of wrapping round; Left and Right return
    // the current row.
    return model()->index(static_cast<int>(std::clamp<qint64>(row, 0, rows - 1)), 0, rootIndex());
}

int StringListView::horizontalOffset() const
{
    return 0; // rows are as wide as the list; long lines are cut off
}

int StringListView::verticalOffset() const { return verticalScrollBar()->value(); }

bool StringListView::isIndexHidden(const QModelIndex&) const { return false; }

void StringListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    if (!model() || !selectionModel())
        return;
    const int rows = Rows();
    const QRect area = rect.normalized();
    // The rectangle is in viewport coordinates, so the offset is added before dividing. Its
    // horizontal extent plays no part, as a row fills the whole width.
    const qint64 first = std::max<qint64>(0, (static_cast<qint64>(area.top()) + verticalOffset()) / rowHeight_);
    const qint64 last =
        std::min<qint64>(rows - 1, (static_cast<qint64>(area.bottom()) + verticalOffset()) / rowHeight_);
    // Stays empty when the rectangle touches no row, or the model has none (last is then -1). It
    // is still passed on, so that a command that clears takes effect.
    QItemSelection selection;
    if (first <= last)
        selection.select(model()->index(static_cast<int>(first), 0, rootIndex()),
                         model()->index(static_cast<int>(last), 0, rootIndex()));
    selectionModel()->select(selection, command);
}

QRegion StringListView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    const QRect visible = viewport()->rect();
    for (const QItemSelectionRange& range : selection) {
        // Clipping to the viewport keeps the region small even when a range covers the whole list.
        // A range that does not start at column 0 has nothing drawn here.
        if (range.isValid() && range.parent() == rootIndex() && range.left() == 0)
            region += RowsRect(range.top(), range.bottom()).intersected(visible);
    }
    return region;
}

void StringListView::updateGeometries()
{
    const qint64 contents = static_cast<qint64>(Rows()) * rowHeight_;
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(rowHeight_);
    bar->setPageStep(viewport()->height());
    // The largest value puts the last row at the bottom edge: 1000 rows of 20 pixels in a viewport
    // of 300 give 19700. Contents that fit give 0, and so no scrolling.
    bar->setRange(0, static_cast<int>(std::clamp<qint64>(contents - viewport()->height(), 0, INT_MAX)));
    horizontalScrollBar()->setRange(0, 0);
    // QListView's version is passed over, as it would set the scroll bars from its own layout.
    QAbstractItemView::updateGeometries();
}

QSize StringListView::viewportSizeHint() const
{
    const qint64 contents = static_cast<qint64>(Rows()) * rowHeight_;
    return QSize(viewport()->width(), static_cast<int>(std::min<qint64>(contents, INT_MAX)));
}

void StringListView::paintEvent(QPaintEvent* event)
{
    const int rows = Rows();
    if (rows == 0 || !itemDelegate())
        return;
    const QRect area = event->rect();
    // Only rows that touch the exposed area are painted. With 20 pixels a row and an offset of 50,
    // an area from 30 to 69 gives 80 / 20 and 119 / 20, rows 4 and 5.
    const int first = static_cast<int>(
        std::clamp<qint64>((static_cast<qint64>(area.top()) + verticalOffset()) / rowHeight_, 0, rows - 1));
    const int last = static_cast<int>(
        std::clamp<qint64>((static_cast<qint64>(area.bottom()) + verticalOffset()) / rowHeight_, 0, rows - 1));

    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State baseState = option.state;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    // Looked up from the pointer's place at each paint; an invalid index matches no row.
    const QModelIndex hover =
        viewport()->underMouse() ? indexAt(viewport()->mapFromGlobal(QCursor::pos())) : QModelIndex();
    const QItemSelectionModel* selections = selectionModel();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        option.rect = RowsRect(row, row);
        // One option serves all rows, so the state starts afresh here; otherwise a selected or
        // focused row would pass its flags on to the next.
        option.state = baseState;
        if (selections && selections->isSelected(index))
            option.state |= QStyle::State_Selected;
        // In a disabled view this is skipped, so that an enabled item cannot look enabled there.
        if (baseState & QStyle::State_Enabled) {
            const bool itemEnabled = model()->flags(index) & Qt::ItemIsEnabled;
            option.state.setFlag(QStyle::State_Enabled, itemEnabled);
            option.palette.setCurrentColorGroup(itemEnabled ? QPalette::Normal : QPalette::Disabled);
        }
        if (focus && index == current)
            option.state |= QStyle::State_HasFocus;
        option.state.setFlag(QStyle::State_MouseOver, index == hover);
        option.features.setFlag(QStyleOptionViewItem::Alternate, alternatingRowColors() && (row & 1));
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}
