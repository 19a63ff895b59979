#pragma once

#include "core/collection/CollectionRow.h"
#include "texts/CollectionTexts.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// The Collection table: a row per file of a scan, in the order the scan
// lists them, each cell's text worked out once when its row changes (so
// that painting, sorting and filtering 20,000 rows only read texts).
class CollectionModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // What sorts a column: the size, the revision, the players and the
    // time of the last write by their numbers.
    static constexpr int SortRole = Qt::UserRole;

    explicit CollectionModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Empties the table for a new scan.
    void Clear();
    // Takes the rows a scan handed on (by their index in the scan), the
    // changes of neighbouring rows told to the views as one.
    void Take(std::vector<std::pair<std::size_t, core::CollectionRow>> rows);
    // Looks every hashed row up again, after the databases changed.
    void Identify(const core::DumpIndex* index);

    const core::CollectionRow& Row(int row) const { return rows_[static_cast<std::size_t>(row)].row; }
    // Every row, in the scan's order.
    std::vector<core::CollectionRow> Rows() const;
    const QString& Cell(int row, int column) const
    {
        return rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)];
    }

private:
    struct Entry {
        core::CollectionRow row;
        std::array<QString, texts::AllColumnCount> cells;
    };
    static void Describe(Entry& entry);
    void TellChanged(std::vector<std::size_t> rows);

    std::vector<Entry> rows_;
};

// The table as shown: filtered by a text that any cell may hold (whatever
// its case), and sorted by a column.
class CollectionFilterModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit CollectionFilterModel(CollectionModel& model, QObject* parent = nullptr);

    void SetFilter(const QString& text);
    const QString& Filter() const { return filter_; }

    // The row of the model that a shown row stands for.
    int ModelRow(int shownRow) const;
    // The titles and then the shown rows, in the order shown, as the CSV
    // export writes them (with folderColumn, a table of several folders,
    // each row's folder first, as ls --csv has it).
    std::vector<std::vector<std::string>> ExportRecords(bool folderColumn = false) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    CollectionModel& model_;
    QString filter_;
};
