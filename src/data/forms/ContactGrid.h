#pragma once
// The grids of the phone book's windows: whole rows selected, striped and framed by the grid
// cell painter, letters typed into it handed on for type-ahead, Enter and a double-click on a
// row handed on as a choice, and optionally one column whose non-empty cells are links (the
// hand cursor over them, a click opens them).
#include <QTableView>
#include <functional>

namespace data::forms {

class ContactGrid : public QTableView {
    Q_OBJECT
public:
    explicit ContactGrid(QWidget* parent = nullptr);

    // Column widths from the left; the last column takes what is left.
    void setColumnWidths(std::initializer_list<int> widths);
    // The column whose non-empty cells are links.
    void setLinkColumn(int column) { linkColumn_ = column; }
    // The selected row, -1 for none.
    int selectedRow() const;
    void selectRowAt(int row);

signals:
    // A letter, digit or other character typed in the grid; 0x08 for Backspace.
    void typed(char32_t key);
    // Enter or a double-click on a data row.
    void chosen(int row);
    void linkClicked(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool onLink(const QModelIndex& index) const;

    int linkColumn_ = -1;
};

}  // namespace data::forms
