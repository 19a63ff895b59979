/*
 * Offers a line store as a flat list, converting a line when a view asks for it. rows_ is the
 * count the views know of; it changes only between the begin and end calls, so newer lines stay
 * hidden until Publish or Reset.
 */
#include "ui/widgets/StringListModel.h"

#include "core/strings/LineStore.h"
#include "ui/qt/TextCodec.h"

StringListModel::StringListModel(const core::LineStore& lines, QObject* parent)
    : QAbstractListModel(parent), lines_(lines)
{
}

int StringListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant StringListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return ToQt(lines_.Line(static_cast<std::size_t>(index.row())));
    default: return {};
    }
}

Qt::ItemFlags StringListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

void StringListModel::Reset()
{
    beginResetModel();
    rows_ = static_cast<int>(lines_.Count());
    endResetModel();
}

bool StringListModel::Publish()
{
    const int rows = static_cast<int>(lines_.Count());
    if (rows <= rows_)
        return false;
    // The last row is inclusive: going from 10 to 14 lines announces rows 10 to 13.
    beginInsertRows(QModelIndex(), rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
    return true;
}
