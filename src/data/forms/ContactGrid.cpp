#include "data/forms/ContactGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/kit/GridCellPainter.h"

namespace data::forms {

ContactGrid::ContactGrid(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new ui::kit::GridCellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setShowGrid(false);
    setMouseTracking(true);
    verticalHeader()->hide();
    const int rowHeight = fontMetrics().height() + 6;
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    horizontalHeader()->setFixedHeight(rowHeight + 2);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(true);
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) {
            emit chosen(index.row());
        }
    });
}

void ContactGrid::setColumnWidths(std::initializer_list<int> widths)
{
    int column = 0;
    for (const int w : widths) {
        setColumnWidth(column++, w);
    }
}

int ContactGrid::selectedRow() const
{
    if (selectionModel() == nullptr) {
        return -1;
    }
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void ContactGrid::selectRowAt(int row)
{
    if (model() == nullptr || row < 0 || row >= model()->rowCount()) {
        clearSelection();
        return;
    }
    const QModelIndex index = model()->index(row, 0);
    setCurrentIndex(index);
    selectRow(row);
    scrollTo(index);
}

void ContactGrid::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && selectedRow() >= 0) {
        emit chosen(selectedRow());
        return;
    }
    if (event->key() == Qt::Key_Backspace && mods == 0) {
        emit typed(0x08);
        return;
    }
    const QString text = event->text();
    if (mods == 0 && !text.isEmpty() && text.front().isPrint() && text.front() != u' ') {
        emit typed(text.toUcs4().front());
        return;
    }
    QTableView::keyPressEvent(event);
}

bool ContactGrid::onLink(const QModelIndex& index) const
{
    return linkColumn_ >= 0 && index.isValid() && index.column() == linkColumn_ &&
           !index.data(Qt::DisplayRole).toString().isEmpty();
}

void ContactGrid::mouseMoveEvent(QMouseEvent* event)
{
    viewport()->setCursor(onLink(indexAt(event->position().toPoint())) ? Qt::PointingHandCursor
                                                                       : Qt::ArrowCursor);
    QTableView::mouseMoveEvent(event);
}

void ContactGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    QTableView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && onLink(index)) {
        emit linkClicked(index.row());
    }
}

void ContactGrid::leaveEvent(QEvent* event)
{
    viewport()->unsetCursor();
    QTableView::leaveEvent(event);
}

}  // namespace data::forms
