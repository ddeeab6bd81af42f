#include "ui/kit/GridCellPainter.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QPainter>
#include <QPalette>
#include <QTableView>

namespace ui::kit {

GridCellLook gridCellLook(const GridCell& cell, const QPalette& palette)
{
    GridCellLook look;
    const QColor window = palette.color(QPalette::Base);
    look.fill = (cell.rowCount < 2 || cell.row % 2 == 1) ? window : QColor(0xEE, 0xEE, 0xEE);
    look.text = palette.color(QPalette::ButtonText);
    if (!cell.gridFocused && cell.selected) {
        look.text = palette.color(QPalette::Disabled, QPalette::Text);
    }
    if (!cell.selected) {
        return look;
    }
    if (cell.wholeRowSelection) {
        look.fill = cell.gridFocused ? QColor(119, 153, 238) : QColor(0xDD, 0xDD, 0xDD);
        look.frame = cell.gridFocused ? QColor(119, 153, 153) : QColor(0x88, 0x88, 0x88);
    } else {
        look.fill =
            cell.gridFocused ? QColor(0xDD, 0xDD, 0xDD) : palette.color(QPalette::Inactive, QPalette::Window);
        look.frame =
            cell.gridFocused ? QColor(0x88, 0x88, 0x88) : palette.color(QPalette::Inactive, QPalette::Mid);
    }
    return look;
}

QColor paintGridCell(QPainter& painter, const QRect& rect, const GridCell& cell, const QPalette& palette)
{
    const GridCellLook look = gridCellLook(cell, palette);
    painter.save();
    painter.fillRect(rect, look.fill);
    if (!cell.selected) {
        painter.setPen(palette.color(QPalette::Light).darker(115));
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        painter.drawLine(rect.bottomRight(), rect.topRight());
    } else {
        painter.setPen(look.frame);
        if (cell.wholeRowSelection) {
            // One frame around the row: top and bottom in every cell, the ends in the first and
            // last column.
            painter.drawLine(rect.topLeft(), rect.topRight());
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
            if (cell.firstColumn) {
                painter.drawLine(rect.topLeft(), rect.bottomLeft());
            }
            if (cell.lastColumn) {
                painter.drawLine(rect.topRight(), rect.bottomRight());
            }
        } else {
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
        }
    }
    painter.restore();
    return look.text;
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    GridCell cell;
    cell.row = index.row() + 1;
    cell.rowCount = index.model()->rowCount(index.parent()) + 1;
    cell.selected = (option.state & QStyle::State_Selected) != 0;
    cell.gridFocused = view != nullptr && view->hasFocus();
    cell.wholeRowSelection = view != nullptr && view->selectionBehavior() == QAbstractItemView::SelectRows;
    const int columns = index.model()->columnCount(index.parent());
    cell.firstColumn = index.column() == 0;
    cell.lastColumn = index.column() == columns - 1;
    if (const auto* table = qobject_cast<const QTableView*>(view)) {
        cell.lastColumn =
            index.column() == table->horizontalHeader()->logicalIndexAt(table->viewport()->width() - 1) ||
            cell.lastColumn;
    }
    QColor text = paintGridCell(*painter, option.rect, cell, option.palette);
    // A row's own colour (the phone book's contacts with an extension are blue), except where
    // the selection's colours are drawn.
    if (const QVariant own = index.data(Qt::ForegroundRole); own.isValid() && !cell.selected) {
        text = own.canConvert<QBrush>() ? own.value<QBrush>().color() : own.value<QColor>();
    }

    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    opt.state &= ~QStyle::State_Selected;  // the selection is drawn above
    opt.state &= ~QStyle::State_HasFocus;
    opt.backgroundBrush = Qt::NoBrush;
    opt.palette.setColor(QPalette::Text, text);
    opt.rect = option.rect.adjusted(2, 0, -2, 0);
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : nullptr;
    if (style != nullptr) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }
}

}  // namespace ui::kit
