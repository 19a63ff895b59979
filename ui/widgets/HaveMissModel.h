#pragma once

#include "core/collection/HaveMiss.h"
#include "texts/HaveMissTexts.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <vector>

// The Have / Miss table: every entry of one database, its status and the
// file that holds it or "missing", each cell's text worked out once a
// comparison comes (so that sorting and filtering only read texts).
class HaveMissModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit HaveMissModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Takes a comparison and the rows it was made of.
    void setComparison(core::HaveMiss compared, std::vector<core::CollectionRow> rows);
    void clear();
    const core::HaveMiss& comparison() const { return compared_; }
    const std::vector<core::CollectionRow>& rows() const { return rows_; }
    bool missing(int row) const { return !compared_.entries[static_cast<std::size_t>(row)].Present(); }

private:
    core::HaveMiss compared_;
    std::vector<core::CollectionRow> rows_;
    std::vector<std::array<QString, texts::HaveMissColumnCount>> cells_;
};

// The table as shown: the entries whose cells hold a text (whatever its
// case), only the missing ones where asked, sorted by a column.
class HaveMissView : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit HaveMissView(HaveMissModel& model, QObject* parent = nullptr);
    void setFilter(const QString& text);
    void setMissingOnly(bool only);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    HaveMissModel& model_;
    QString filter_;
    bool missingOnly_ = false;
};
