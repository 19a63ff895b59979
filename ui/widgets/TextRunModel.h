#pragma once

#include "core/text/TextRun.h"

#include <QAbstractTableModel>
#include <QRegularExpression>
#include <QSortFilterProxyModel>

#include <array>
#include <string>
#include <vector>

// The Text Finder's list: a row per run of text or hit, each cell's text
// made once (on the search's thread, see MakeRows), so that painting,
// sorting and filtering a million rows only read texts.
class TextRunModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { OffsetColumn, AddressColumn, EncodingColumn, TextColumn, TableColumn, ColumnCount };
    // What sorts a column: the offset and the address by their numbers.
    static constexpr int SortRole = Qt::UserRole;

    struct Row {
        core::TextRun run;
        std::array<QString, ColumnCount> cells;
    };
    // The rows of a search's runs; tableName names a table file's encoding.
    static std::vector<Row> MakeRows(std::vector<core::TextRun> runs, const std::string& tableName);

    explicit TextRunModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void setRows(std::vector<Row> rows, const std::string& tableName);
    void clear();

    const Row& row(int index) const { return rows_[static_cast<std::size_t>(index)]; }
    const std::string& tableName() const { return tableName_; }
    // Whether the rows are relative search's hits, which have a table each.
    bool relative() const { return relative_; }

private:
    std::vector<Row> rows_;
    std::string tableName_;
    bool relative_ = false;
};

// The list as shown: the rows whose cells hold the filter's text (in any
// case) or match its regular expression, sorted by a column.
class TextRunFilter : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit TextRunFilter(TextRunModel& model, QObject* parent = nullptr);

    // False (and every row shown) for a regular expression that is none.
    bool setFilter(const QString& text, bool regularExpression);
    // The model's row a shown row stands for.
    int modelRow(int shownRow) const;
    // The titles, then the shown rows in the order shown, as the exports
    // and Copy write them.
    std::vector<std::vector<std::string>> records(const std::vector<int>& shownRows) const;
    std::vector<std::vector<std::string>> allRecords() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    TextRunModel& model_;
    QString text_;
    QRegularExpression expression_;
    bool regular_ = false;
};
