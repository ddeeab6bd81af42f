#include "telephony/forms/MemberGrid.h"

#include <QColor>
#include <QHeaderView>

#include "telephony/KonferencjaDialog.h"
#include "telephony/forms/CallWindow.h"
#include "ui/kit/GridCellPainter.h"

namespace telephony::forms {

namespace {

const QColor kExtensionColour(0, 0, 255);

// The grid look, with a row's own text colour (an extension's blue) where the model gives one:
// the painter writes in the palette's button text colour.
class MemberCellDelegate final : public ui::kit::GridCellDelegate {
public:
    using GridCellDelegate::GridCellDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QVariant own = index.data(Qt::ForegroundRole);
        if (!own.isValid()) {
            GridCellDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem coloured(option);
        coloured.palette.setColor(QPalette::ButtonText, own.value<QColor>());
        GridCellDelegate::paint(painter, coloured, index);
    }
};

}  // namespace

void MemberModel::setMembers(const ConferenceMembers* members)
{
    beginResetModel();
    members_ = members;
    endResetModel();
}

void MemberModel::reload()
{
    beginResetModel();
    endResetModel();
}

int MemberModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || members_ == nullptr ? 0 : members_->memberCount();
}

int MemberModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant MemberModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || members_ == nullptr || index.row() >= members_->memberCount()) {
        return {};
    }
    const ConferenceMember& m = members_->list()[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            break;
        case Qt::ForegroundRole:
            return KonferencjaDialog::drawnAsExtension(m.number) ? QVariant(kExtensionColour) : QVariant();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (index.column() == 0 ? Qt::AlignHCenter : Qt::AlignLeft));
        default:
            return {};
    }
    switch (index.column()) {
        case 0:
            return index.row() + 1;
        case 1:
            return qs(m.lastName);
        case 2:
            return qs(m.firstName);
        case 3:
            return qs(m.description);
        default:
            return qs(m.number);
    }
}

QVariant MemberModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignCenter);
    }
    return role == Qt::DisplayRole ? QString::fromUtf8(KonferencjaDialog::kColumns[section]) : QVariant();
}

MemberGrid::MemberGrid(QWidget* parent) : QTableView(parent), model_(new MemberModel(this))
{
    setModel(model_);
    setItemDelegate(new MemberCellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWordWrap(false);
    verticalHeader()->hide();
    const int rowHeight = fontMetrics().height() + 4;
    verticalHeader()->setDefaultSectionSize(rowHeight);
    horizontalHeader()->setFixedHeight(rowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    const int widths[] = {36, 120, 100, 90};
    for (int c = 0; c < 4; ++c) {
        setColumnWidth(c, widths[c]);
    }
    horizontalHeader()->setStretchLastSection(true);
}

int MemberGrid::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

}  // namespace telephony::forms
