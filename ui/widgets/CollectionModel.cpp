/*
 * Holds a scan's rows together with their finished cell texts, and shows them through a proxy that
 * filters and sorts. Rows come in through Take and are looked up again through Identify; both
 * remake the texts of the rows they change and report old rows through TellChanged. The proxy
 * filters on those kept texts, sorts by SortRole and maps shown rows back to the model's for the
 * export. It holds the model by reference, so the model must outlive it.
 */
#include "ui/widgets/CollectionModel.h"

#include <algorithm>

CollectionModel::CollectionModel(QObject* parent) : QAbstractTableModel(parent) {}

int CollectionModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CollectionModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : texts::AllColumnCount;
}

QVariant CollectionModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Entry& entry = rows_[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<texts::Column>(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return entry.cells[static_cast<std::size_t>(index.column())];
    case Qt::TextAlignmentRole:
        if (column == texts::Column::Size || column == texts::Column::Revision || column == texts::Column::Players)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    // Numbers are handed out as numbers, since as texts 1024 would sort before 512. Where the
    // value is missing, size and time give 0, but revision and players give -1, which keeps an
    // unknown revision below a real revision 0.
    case SortRole: {
        const core::CartridgeFacts* facts = entry.row.facts ? &*entry.row.facts : nullptr;
        if (column == texts::Column::Size)
            return facts ? QVariant(static_cast<qulonglong>(facts->size)) : QVariant(qulonglong{0});
        if (column == texts::Column::Revision) {
            const bool known = facts && facts->header && facts->header->revision && core::IsDumpImage(*facts);
            return known ? QVariant(static_cast<qlonglong>(*facts->header->revision)) : QVariant(qlonglong{-1});
        }
        if (column == texts::Column::Players) {
            const bool known = entry.row.identity && entry.row.identity->players;
            return known ? QVariant(static_cast<qlonglong>(*entry.row.identity->players)) : QVariant(qlonglong{-1});
        }
        if (column == texts::Column::Modified)
            return QVariant(static_cast<qlonglong>(entry.row.modifiedNs.value_or(0)));
        return entry.cells[static_cast<std::size_t>(index.column())];
    }
    default: break;
    }
    return {};
}

QVariant CollectionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < texts::AllColumnCount)
        return texts::ColumnTitle(static_cast<texts::Column>(section));
    return QAbstractTableModel::headerData(section, orientation, role);
}

std::vector<core::CollectionRow> CollectionModel::Rows() const
{
    std::vector<core::CollectionRow> rows;
    rows.reserve(rows_.size());
    for (const Entry& entry : rows_)
        rows.push_back(entry.row);
    return rows;
}

void CollectionModel::Clear()
{
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void CollectionModel::Describe(Entry& entry)
{
    for (std::size_t c = 0; c < entry.cells.size(); ++c)
        entry.cells[c] = texts::CellText(entry.row, static_cast<texts::Column>(c));
}

void CollectionModel::Take(std::vector<std::pair<std::size_t, core::CollectionRow>> rows)
{
    // Rows may arrive out of order and with gaps. With 3 rows held and indexes 1 and 5 taken,
    // needed becomes 6: rows 3 to 5 are inserted, row 5 is filled, rows 3 and 4 keep empty cells
    // until a later call brings them, and row 1 is reported as changed.
    const std::size_t before = rows_.size();
    std::size_t needed = before;
    for (const auto& [index, row] : rows)
        needed = std::max(needed, index + 1);
    const auto put = [this](std::size_t index, core::CollectionRow& row) {
        rows_[index].row = std::move(row);
        Describe(rows_[index]);
    };
    if (needed > before) {
        beginInsertRows({}, static_cast<int>(before), static_cast<int>(needed - 1));
        rows_.resize(needed);
        // New rows are filled before the insertion ends, because the proxy tests their cells as
        // soon as it is told of them.
        for (auto& [index, row] : rows) {
            if (index >= before)
                put(index, row);
        }
        endInsertRows();
    }
    std::vector<std::size_t> changed;
    for (auto& [index, row] : rows) {
        if (index < before) {
            put(index, row);
            changed.push_back(index);
        }
    }
    TellChanged(std::move(changed));
}

void CollectionModel::Identify(const core::DumpIndex* index)
{
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Entry& entry = rows_[i];
        // A copy, as IdentifyRow works on the row in place; rows whose identity stays the same are
        // neither described again nor reported.
        const std::optional<core::DumpIdentity> before = entry.row.identity;
        core::IdentifyRow(entry.row, index);
        if (entry.row.identity == before)
            continue;
        Describe(entry);
        changed.push_back(i);
    }
    TellChanged(std::move(changed));
}

void CollectionModel::TellChanged(std::vector<std::size_t> rows)
{
    // One signal for each run of neighbouring rows: a filtered and sorted
    // view looks at each row told once.
    std::sort(rows.begin(), rows.end());
    // Rows 2, 3, 3, 4 and 8 give two signals, for 2 to 4 and for 8. The comparison uses <= so that
    // an index listed twice stays within its run.
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t last = i;
        while (last + 1 < rows.size() && rows[last + 1] <= rows[last] + 1)
            ++last;
        Q_EMIT dataChanged(index(static_cast<int>(rows[i]), 0),
                           index(static_cast<int>(rows[last]), texts::AllColumnCount - 1));
        i = last + 1;
    }
}

CollectionFilterModel::CollectionFilterModel(CollectionModel& model, QObject* parent)
    : QSortFilterProxyModel(parent), model_(model)
{
    setSourceModel(&model_);
    setSortRole(CollectionModel::SortRole);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    // Rows that arrive or change later are filtered and sorted again without a call from outside.
    setDynamicSortFilter(true);
}

void CollectionFilterModel::SetFilter(const QString& text)
{
    if (text == filter_)
        return;
    filter_ = text;
    invalidateFilter();
}

// A row outside the shown range gives -1, which must not be passed on to the model's Row.
int CollectionFilterModel::ModelRow(int shownRow) const { return mapToSource(index(shownRow, 0)).row(); }

bool CollectionFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    if (filter_.isEmpty())
        return true;
    // Every column is searched, whether or not a view shows it; one cell holding the text is
    // enough.
    for (int c = 0; c < texts::AllColumnCount; ++c) {
        if (model_.Cell(sourceRow, c).contains(filter_, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

std::vector<std::vector<std::string>> CollectionFilterModel::ExportRecords(bool folderColumn) const
{
    std::vector<std::vector<std::string>> records;
    records.reserve(static_cast<std::size_t>(rowCount()) + 1);
    records.push_back(texts::ExportTitles(folderColumn));
    for (int row = 0; row < rowCount(); ++row)
        records.push_back(texts::ExportCells(model_.Row(ModelRow(row)), folderColumn));
    return records;
}
