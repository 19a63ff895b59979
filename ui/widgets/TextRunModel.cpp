/*
 * Turns found text runs into ready-made table rows, then shows, sorts, filters and exports them.
 * MakeRows builds the rows without touching a model; setRows swaps them in whole, with the table
 * name and the relative flag that exports need. The filter reads the model's rows directly, while
 * sorting asks data() for SortRole. Exports lead from shown row numbers back to model rows and are
 * written from the runs, not from the cells.
 */
#include "ui/widgets/TextRunModel.h"

#include "core/text/RunRecords.h"

namespace {

QString Text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

} // namespace

std::vector<TextRunModel::Row> TextRunModel::MakeRows(std::vector<core::TextRun> runs, const std::string& tableName)
{
    std::vector<Row> rows;
    rows.reserve(runs.size());
    for (core::TextRun& run : runs) {
        Row row;
        row.cells[OffsetColumn] = Text(core::HexOffset(run.offset));
        row.cells[AddressColumn] = Text(core::HexAddress(run.offset));
        row.cells[EncodingColumn] = Text(core::RunEncodingName(run, tableName));
        // A line break of a table's text shows as a sign: the row is one line.
        row.cells[TextColumn] = Text(run.text).replace(QLatin1Char('\n'), QChar(0x21B5));
        if (run.letters)
            row.cells[TableColumn] = Text(core::ImpliedTableText(*run.letters));
        // Moved last, as the cells above are made from the run's members.
        row.run = std::move(run);
        rows.push_back(std::move(row));
    }
    return rows;
}

TextRunModel::TextRunModel(QObject* parent) : QAbstractTableModel(parent) {}

int TextRunModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TextRunModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant TextRunModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Row& entry = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return entry.cells[static_cast<std::size_t>(index.column())];
    case SortRole:
        // Both columns sort by the run's offset as a number, so they give the same order; the
        // others sort by their cell's text.
        if (index.column() == OffsetColumn || index.column() == AddressColumn)
            return static_cast<qulonglong>(entry.run.offset);
        return entry.cells[static_cast<std::size_t>(index.column())];
    default: break;
    }
    return {};
}

QVariant TextRunModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case OffsetColumn: return tr("Offset");
    case AddressColumn: return tr("Address");
    case EncodingColumn: return tr("Encoding");
    case TextColumn: return tr("Text");
    case TableColumn: return tr("Table");
    default: break;
    }
    return {};
}

void TextRunModel::setRows(std::vector<Row> rows, const std::string& tableName)
{
    beginResetModel();
    rows_ = std::move(rows);
    tableName_ = tableName;
    // The first row speaks for all, so the rows of one call must be of one kind; an empty list
    // counts as not relative.
    relative_ = !rows_.empty() && rows_.front().run.letters.has_value();
    endResetModel();
}

void TextRunModel::clear() { setRows({}, {}); }

TextRunFilter::TextRunFilter(TextRunModel& model, QObject* parent) : QSortFilterProxyModel(parent), model_(model)
{
    setSourceModel(&model_);
    setSortRole(TextRunModel::SortRole);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

bool TextRunFilter::setFilter(const QString& text, bool regularExpression)
{
    QRegularExpression expression;
    if (regularExpression) {
        expression = QRegularExpression(text, QRegularExpression::CaseInsensitiveOption
                                                  | QRegularExpression::UseUnicodePropertiesOption);
        if (!expression.isValid())
            return false;
    }
    text_ = text;
    // An empty pattern is no filter: filterAcceptsRow lets every row through before it looks at
    // regular_.
    regular_ = regularExpression && !text.isEmpty();
    expression_ = expression;
    invalidateRowsFilter();
    return true;
}

bool TextRunFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    if (text_.isEmpty())
        return true;
    // One matching cell is enough. The Text cell holds U+21B5 where the run has a line break, so a
    // search for the line break itself finds nothing there.
    for (const QString& cell : model_.row(sourceRow).cells) {
        if (regular_ ? expression_.match(cell).hasMatch() : cell.contains(text_, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// A row number outside the shown list gives -1, which row() can't take, so records() needs numbers
// from 0 to rowCount() - 1.
int TextRunFilter::modelRow(int shownRow) const { return mapToSource(index(shownRow, 0)).row(); }

std::vector<std::vector<std::string>> TextRunFilter::records(const std::vector<int>& shownRows) const
{
    std::vector<std::vector<std::string>> records{core::RunTitles(model_.relative())};
    for (const int shown : shownRows)
        records.push_back(core::RunCells(model_.row(modelRow(shown)).run, model_.tableName(), model_.relative()));
    return records;
}

std::vector<std::vector<std::string>> TextRunFilter::allRecords() const
{
    // With three rows shown this holds 0, 1, 2, and records() returns four entries: the titles,
    // then the rows in the order shown.
    std::vector<int> shown(static_cast<std::size_t>(rowCount()));
    for (int i = 0; i < rowCount(); ++i)
        shown[static_cast<std::size_t>(i)] = i;
    return records(shown);
}
