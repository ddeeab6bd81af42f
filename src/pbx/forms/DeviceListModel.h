#pragma once
// The exchanges found on the network, read straight from the device list (no copy): number,
// name and address per row. While the list is empty one blank row stands in for it.
#include <QAbstractTableModel>

#include "pbx/Lista_urzadzen.h"

namespace pbx::forms {

class DeviceListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DeviceListModel(const Lista_urzadzen& list, QObject* parent = nullptr)
        : QAbstractTableModel(parent), list_(list)
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The list changed: every row is read again.
    void reload();
    const Lista_urzadzen& list() const { return list_; }

private:
    const Lista_urzadzen& list_;
};

}  // namespace pbx::forms
