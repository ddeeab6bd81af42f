#include "data/forms/KsiazkaModel.h"

#include <QColor>

#include "data/KsiazkaDialog.h"
#include "data/forms/FormText.h"

namespace data::forms {

KsiazkaModel::KsiazkaModel(const KsiazkaWidok& view, QObject* parent)
    : QAbstractTableModel(parent), view_(view), rows_(view.count())
{
}

int KsiazkaModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int KsiazkaModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(KsiazkaDialog::kColumns.size());
}

QVariant KsiazkaModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ForegroundRole)) {
        return {};
    }
    const std::optional<Kontakt> c = view_.entry(index.row());
    if (!c) {
        return {};
    }
    if (role == Qt::ForegroundRole) {
        return c->hasInternal ? QVariant(QColor(0, 0, 255)) : QVariant();
    }
    if (index.column() == 0) {
        return index.row() + 1;
    }
    return qs(KsiazkaDialog::cellText(*c, index.column()));
}

QVariant KsiazkaModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= static_cast<int>(KsiazkaDialog::kColumns.size())) {
        return {};
    }
    return qs(KsiazkaDialog::kColumns[static_cast<std::size_t>(section)].title);
}

void KsiazkaModel::reload()
{
    beginResetModel();
    rows_ = view_.count();
    endResetModel();
}

std::optional<Kontakt> KsiazkaModel::contactAt(int row) const
{
    return row >= 0 && row < rows_ ? view_.entry(row) : std::nullopt;
}

}  // namespace data::forms
