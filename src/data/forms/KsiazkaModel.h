#pragma once
// The phone book grid's rows, read straight from a window's view of the book (no copy of the
// list): the row number, last name, first name, company and e-mail; contacts with an
// extension in blue. The row count is taken when the view is reloaded, so that the grid
// hears of every change through a reset.
#include <QAbstractTableModel>
#include <optional>

#include "data/Kontakt.h"
#include "data/Ksiazka_widok.h"

namespace data::forms {

class KsiazkaModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit KsiazkaModel(const KsiazkaWidok& view, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The view's rows changed: every row is read again.
    void reload();
    std::optional<Kontakt> contactAt(int row) const;

private:
    const KsiazkaWidok& view_;
    int rows_ = 0;
};

}  // namespace data::forms
