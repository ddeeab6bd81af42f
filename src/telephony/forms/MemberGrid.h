#pragma once
// The list of a conference's members as both conference windows show it: "L.p.", "Nazwisko",
// "Imię", "Opis", "Numer telefonu", one row per member, extensions written in blue, in the
// program's grid look. It reads the members in place.
#include <QAbstractTableModel>
#include <QTableView>

#include "telephony/ConferenceMembers.h"

namespace telephony::forms {

class MemberModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 5;

    using QAbstractTableModel::QAbstractTableModel;

    // The list to show (it must outlive the model or be replaced); nullptr shows nothing.
    void setMembers(const ConferenceMembers* members);
    // The list changed: every row is read again.
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const ConferenceMembers* members_ = nullptr;
};

class MemberGrid final : public QTableView {
    Q_OBJECT
public:
    explicit MemberGrid(QWidget* parent);

    MemberModel& members() { return *model_; }
    // The selected row, or -1.
    int selectedRow() const;

private:
    MemberModel* model_;
};

}  // namespace telephony::forms
