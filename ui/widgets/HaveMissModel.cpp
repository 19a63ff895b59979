/*
 * Turns a comparison into a table of ready-made cell texts and puts a sorting and filtering proxy
 * over it. setComparison fills cells_ with one array per entry, so a row number indexes cells_ and
 * compared_.entries alike. The proxy's filter reads the model's cells and its missing(), both by
 * source row, not by the row as sorted.
 */
#include "ui/widgets/HaveMissModel.h"

HaveMissModel::HaveMissModel(QObject* parent) : QAbstractTableModel(parent) {}

int HaveMissModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and a cell has no rows below it.
    return parent.isValid() ? 0 : static_cast<int>(cells_.size());
}

int HaveMissModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : texts::HaveMissColumnCount;
}

QVariant HaveMissModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return cells_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
}

QVariant HaveMissModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < texts::HaveMissColumnCount)
        return texts::HaveMissTitle(static_cast<texts::HaveMissColumn>(section));
    return QAbstractTableModel::headerData(section, orientation, role);
}

void HaveMissModel::setComparison(core::HaveMiss compared, std::vector<core::CollectionRow> rows)
{
    // rows_ must be in place before the loop, since HaveMissCell reads it, and the reset ends only
    // once cells_ matches the new entries.
    beginResetModel();
    compared_ = std::move(compared);
    rows_ = std::move(rows);
    cells_.assign(compared_.entries.size(), {});
    for (std::size_t e = 0; e < compared_.entries.size(); ++e) {
        for (int c = 0; c < texts::HaveMissColumnCount; ++c)
            cells_[e][static_cast<std::size_t>(c)] =
                texts::HaveMissCell(compared_.entries[e], rows_, static_cast<texts::HaveMissColumn>(c));
    }
    endResetModel();
}

void HaveMissModel::clear() { setComparison({}, {}); }

HaveMissView::HaveMissView(HaveMissModel& model, QObject* parent) : QSortFilterProxyModel(parent), model_(model)
{
    setSourceModel(&model_);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setDynamicSortFilter(true);
}

void HaveMissView::setFilter(const QString& text)
{
    if (text == filter_)
        return;
    filter_ = text;
    invalidateFilter();
}

void HaveMissView::setMissingOnly(bool only)
{
    if (only == missingOnly_)
        return;
    missingOnly_ = only;
    invalidateFilter();
}

// Both conditions must hold, but within the text filter one matching column is enough: a text
// found in the last column alone keeps the row.
bool HaveMissView::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    if (missingOnly_ && !model_.missing(sourceRow))
        return false;
    if (filter_.isEmpty())
        return true;
    for (int c = 0; c < texts::HaveMissColumnCount; ++c) {
        if (model_.index(sourceRow, c).data().toString().contains(filter_, Qt::CaseInsensitive))
            return true;
    }
    return false;
}
