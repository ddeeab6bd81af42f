#pragma once
// The look every list grid of the program shares: rows striped white and light grey, a thin
// light line under and right of each cell, and a framed selection that spans the row in grids
// that select whole rows. The grid's own text is drawn over it.
#include <QColor>
#include <QRect>
#include <QStyledItemDelegate>

class QPainter;
class QPalette;

namespace ui::kit {

struct GridCell {
    int row = 0;       // the data row, counted from 1 as in a grid with one header row
    int rowCount = 0;  // rows of the grid, the header included
    bool selected = false;
    bool gridFocused = false;
    bool wholeRowSelection = false;
    bool firstColumn = false;  // first and last visible data column of a whole-row frame
    bool lastColumn = false;
};

// What the painter chose, for the text drawn over it and for tests.
struct GridCellLook {
    QColor fill;
    QColor text;
    QColor frame;  // invalid: no frame
};

GridCellLook gridCellLook(const GridCell& cell, const QPalette& palette);
// Fills and frames `rect` for `cell`; returns the text colour.
QColor paintGridCell(QPainter& painter, const QRect& rect, const GridCell& cell, const QPalette& palette);

// The painter as a delegate for a QTableView whose header rows are its QHeaderView. A cell's
// Qt::ForegroundRole colours its text while it is not selected.
class GridCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace ui::kit
