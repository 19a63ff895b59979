#pragma once

#include <QAbstractListModel>

namespace core {
class LineStore;
}

// The Strings list as a model: one row per line of a LineStore, read where
// it lies. The store may run ahead of the model while a search appends;
// Publish tells the view about the lines added since the last call, so that
// many lines cost one view update.
class StringListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit StringListModel(const core::LineStore& lines, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The store was emptied (or changed other than by appending).
    void Reset();
    // Announces the lines appended to the store since the last call;
    // returns whether there were any.
    bool Publish();

private:
    const core::LineStore& lines_;
    int rows_ = 0;
};
