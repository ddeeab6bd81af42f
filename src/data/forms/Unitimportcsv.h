#pragma once
// "Import z pliku CSV": the file's table, the separator and encoding it was read with (the
// user may choose others), which rows are left out (a click on a row's number) and what each
// column holds (a click on its header opens the menu of column types). OK builds the
// contacts into the import list and reports how many.
#include <QAbstractTableModel>
#include <QDialog>
#include <memory>

#include "data/Import_csv.h"

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;

namespace data::forms {

class CsvTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CsvTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setTable(ImportCsv* csv);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void headersChanged(Qt::Orientation orientation, int section);

private:
    ImportCsv* csv_ = nullptr;
};

class TFormImportCSV : public QDialog {
    Q_OBJECT
public:
    explicit TFormImportCSV(QWidget* parent = nullptr);
    ~TFormImportCSV() override;

    // Opens the window over the file's bytes; OK adds the contacts to `importList`. A file in
    // an encoding that cannot be read is not shown (its status says why).
    CsvRead::Status openFor(std::string fileBytes, KsiazkaTel& importList);
    ImportCsv* csv() const { return csv_.get(); }

    // A header click: the column types' menu for `column` (data columns from 0).
    void chooseColumnType(int column, CsvColumn type);
    void toggleRow(int row);

    QLabel* LabelHint;
    QComboBox* CBSeparator;
    QComboBox* CBKodowanie;
    QTableView* DrawGrid;
    QMenu* PopupMenuImport;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

signals:
    // The report's box, for tests.
    void reported(const QString& text);

private:
    void ButtonOkClick();
    void reread();
    void showChoices();

    std::unique_ptr<ImportCsv> csv_;
    KsiazkaTel* importList_ = nullptr;
    CsvTableModel* model_;
    int menuColumn_ = -1;
};

}  // namespace data::forms
