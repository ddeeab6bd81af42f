#include "pbx/forms/DeviceListModel.h"

namespace pbx::forms {

int DeviceListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(list_.count(), 1);
}

int DeviceListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant DeviceListModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row >= list_.count()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignVCenter | (index.column() == 0 ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (index.column()) {
        case 0:
            return row + 1;
        case 1:
            return QString::fromStdString(list_.name(row));
        default:
            return QString::fromStdString(list_.address(row));
    }
}

QVariant DeviceListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    static const char* const kHeaders[] = {"L.p.", "Nazwa centrali", "IP centrali"};
    return section >= 0 && section < 3 ? QString::fromUtf8(kHeaders[section]) : QVariant();
}

void DeviceListModel::reload()
{
    beginResetModel();
    endResetModel();
}

}  // namespace pbx::forms
