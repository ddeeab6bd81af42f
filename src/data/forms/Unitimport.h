#pragma once
// "Importowanie kontaktów": contacts collected from the desktop mail program, a CSV file or
// a vCard file into the import list (a phone book of the window's own), shown in a grid, and
// added to the phone book with "Dodaj kontakty", which saves the book and closes with OK.
#include <QAbstractTableModel>
#include <QDialog>
#include <filesystem>
#include <functional>

#include "data/Ksiazka_tel.h"

class QPushButton;
class QTableView;

namespace data::forms {

class TFormImportCSV;

class ImportListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    ImportListModel(const KsiazkaTel& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void reload();

private:
    const KsiazkaTel& list_;
    int rows_ = 0;
};

class TFormImport : public QDialog {
    Q_OBJECT
public:
    // Which file to read: a file dialog unless a test says otherwise. Empty: none chosen.
    using FileChooser =
        std::function<QString(QWidget* parent, const QString& caption, const QString& filter)>;

    TFormImport(KsiazkaTel& book, std::filesystem::path phoneBookFile, QWidget* parent = nullptr);
    ~TFormImport() override;

    void openWindow();
    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    void setPhoneBookFile(std::filesystem::path file) { phoneBookFile_ = std::move(file); }
    const KsiazkaTel& importList() const { return importList_; }
    TFormImportCSV* csvWindow() const { return csvWindow_; }

    QPushButton* ButtonImportMsOutlook;
    QPushButton* ButtonImportCSV;
    QPushButton* ButtonImportVcard;
    QTableView* DrawGridKsiazka;
    QPushButton* ButtonDodaj;
    QPushButton* ButtonAnuluj;

private:
    void ButtonImportMsOutlookClick();
    void ButtonImportCSVClick();
    void ButtonImportVcardClick();
    void ButtonDodajClick();

    KsiazkaTel& book_;
    std::filesystem::path phoneBookFile_;
    KsiazkaTel importList_;
    ImportListModel* model_;
    TFormImportCSV* csvWindow_;
    FileChooser chooseFile_;
};

}  // namespace data::forms
