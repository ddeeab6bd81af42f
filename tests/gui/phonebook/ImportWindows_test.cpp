// Import from files and export, as a user works the windows.
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>

#include "PhoneBookFixture.h"
#include "data/Import_vcard.h"
#include "data/forms/Uniteksport.h"
#include "data/forms/Unitimport.h"
#include "data/forms/Unitimportcsv.h"

namespace phonebooktest {
namespace {

using data::forms::TFormImport;
using data::forms::TFormImportCSV;

// Fixture with the import window open; the file chooser is replaced so every import button reads
// whatever path `file` holds at the time.
class ImportWindows : public PhoneBookFixture {
protected:
    ImportWindows()
    {
        window.setFileChooser([this](QWidget*, const QString&, const QString&) { return file; });
        window.openWindow();
    }
    // Hides the window so it does not stay visible after the test.
    ~ImportWindows() override { window.hide(); }

    // A file of the web address book's export.
    void writeCsv()
    {
        // The header row, a contact with two numbers joined by " ::: " in one cell, a duplicate of
        // the fixture's Jan Kowalski of Alfa, and a contact with no number.
        ASSERT_TRUE(
            folder.write("google.csv",
                         "Name,Given Name,Family Name,Organization 1 - Name,Phone 1 - Type,Phone 1 - Value\n"
                         "Ola Lis,Ola,Lis,Gamma,Mobile,+48 605 000 001 ::: +48 605 000 002\n"
                         "Jan Kowalski,Jan,Kowalski,Alfa,Work,22 999 00 00\n"
                         "Bez Numeru,Bez,Numeru,,,\n"));
        file = QString::fromStdString((folder / "google.csv").string());
    }

    QString file;
    // Declared after `file`, which the chooser lambda reads; it writes to the fixture's book file.
    TFormImport window{book, bookFile()};
};

TEST_F(ImportWindows, CsvFromTheWebAddressBookNeedsNoMapping)
{
    writeCsv();
    window.ButtonImportCSV->click();
    TFormImportCSV* csv = window.csvWindow();
    ASSERT_TRUE(csv->isVisible());
    // Comma and UTF-8 are detected from the file without the user choosing them.
    EXPECT_EQ(csv->CBSeparator->currentText(), QStringLiteral("przecinek ( , )"));
    EXPECT_EQ(csv->CBKodowanie->currentText(), QStringLiteral("UTF-8"));
    QAbstractItemModel* model = csv->DrawGrid->model();
    // The header row is marked as skipped; the data rows are numbered by their line in the file,
    // starting with 2.
    EXPECT_EQ(model->headerData(0, Qt::Vertical).toString(), QStringLiteral("pomiń"));  // the header row
    EXPECT_EQ(model->headerData(1, Qt::Vertical).toString(), QStringLiteral("2"));
    // Column 0 ("Name") gets no type, "Given Name" maps to first name, and "Phone 1 - Type" maps
    // to the number's description.
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QString());
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Imię"));
    EXPECT_EQ(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Opis numeru"));
    // The grid shows the cell as read; the " ::: " split happens only on import.
    EXPECT_EQ(model->index(1, 5).data().toString(), QStringLiteral("+48 605 000 001 ::: +48 605 000 002"));

    QSignalSpy reported(csv, &TFormImportCSV::reported);
    csv->ButtonOk->click();
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(reported.front().front().toString(),
              QStringLiteral("Zaimportowano 2 nowych wpisów do ksiązki."));
    EXPECT_FALSE(csv->isVisible());
    closeBoxes();
    // The import window's own list, before anything is added to the book.
    ASSERT_EQ(window.DrawGridKsiazka->model()->rowCount(), 2);
    EXPECT_EQ(window.DrawGridKsiazka->model()->index(0, 1).data().toString(), QStringLiteral("Lis"));
    // "Mobile" becomes "Komórkowy", and the " ::: " cell became two numbers, the second shown in
    // column 8.
    EXPECT_EQ(window.DrawGridKsiazka->model()->index(0, 5).data().toString(), QStringLiteral("Komórkowy"));
    EXPECT_EQ(window.DrawGridKsiazka->model()->index(0, 8).data().toString(),
              QStringLiteral("+48 605 000 002"));

    // Adds the imported rows to the book and writes the file, which the reread checks.
    window.ButtonDodaj->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(book.count(), 5);  // Jan Kowalski of Alfa is there already
    data::KsiazkaTel reread;
    reread.load(bookFile());
    EXPECT_EQ(reread.count(), 5);

    // The second time everything is a duplicate.
    window.openWindow();
    window.ButtonDodaj->click();
    EXPECT_EQ(book.count(), 5);
}

TEST_F(ImportWindows, TheUserCanChangeWhatWasFoundOut)
{
    writeCsv();
    window.ButtonImportCSV->click();
    TFormImportCSV* csv = window.csvWindow();
    // `setCurrentIndex` does not emit `activated`, which comes only from a user's choice, so the
    // test emits it to make the window split again.
    csv->CBSeparator->setCurrentIndex(0);  // ";"
    emit csv->CBSeparator->activated(0);
    EXPECT_EQ(csv->DrawGrid->model()->columnCount(), 1);
    // With ";" no header row is found, so the first row is numbered 1 and not skipped.
    EXPECT_EQ(csv->DrawGrid->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
    csv->CBSeparator->setCurrentIndex(1);
    emit csv->CBSeparator->activated(1);
    EXPECT_EQ(csv->DrawGrid->model()->columnCount(), 6);

    // Rows 1 to 3 are all the data rows; row 0 is already skipped as the header.
    for (int row = 1; row < 4; ++row) {
        csv->toggleRow(row);  // every row left out
    }
    QSignalSpy reported(csv, &TFormImportCSV::reported);
    csv->ButtonOk->click();
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(
        reported.front().front().toString(),
        QStringLiteral("Nie zaimportowano żadnego kontaktu. Brak numerów telefonów w wybranych pozycach."));
    closeBoxes();

    // The same CSV window object is shown again.
    window.ButtonImportCSV->click();
    // Columns 1 and 2 (first and last name) are set to no type, which the window refuses before
    // importing.
    csv->chooseColumnType(1, data::CsvColumn::None);
    csv->chooseColumnType(2, data::CsvColumn::None);
    csv->ButtonOk->click();
    EXPECT_EQ(boxText(), "Nie wskazano kolumn Imię lub Nazwisko");
    EXPECT_TRUE(csv->isVisible());
    closeBoxes();
    csv->ButtonCancel->click();
    // After a cancelled CSV import the list is empty, so adding reports that nothing was imported.
    window.ButtonDodaj->click();
    EXPECT_EQ(boxText(), "Nie importowano żadnej pozycji");
}

TEST_F(ImportWindows, VcardFileAndUnreadableFiles)
{
    // Two cards: the second has only a name and no TEL line, so only one is imported.
    ASSERT_TRUE(folder.write("telefon.vcf",
                             "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lis;Ola;;;\r\nTEL;TYPE=CELL:605\r\n"
                             "END:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nFN:Tylko Nazwa\r\nEND:VCARD\r\n"));
    file = QString::fromStdString((folder / "telefon.vcf").string());
    window.ButtonImportVcard->click();
    EXPECT_EQ(boxText(), "Zaimportowano 1 nowych wpisów do ksiązki.");
    closeBoxes();
    EXPECT_EQ(window.DrawGridKsiazka->model()->rowCount(), 1);

    // The file was never written, so opening it fails.
    file = QString::fromStdString((folder / "brak.csv").string());
    window.ButtonImportCSV->click();
    EXPECT_EQ(boxText(), "Błąd podczas otwierania pliku");
    closeBoxes();
    window.ButtonImportMsOutlook->click();  // not on this system
    EXPECT_NE(boxText().find("Microsoft Outlook"), std::string::npos);
}

// Uses the plain fixture, with no import window open.
TEST_F(PhoneBookFixture, ExportWritesTheChosenContacts)
{
    // A global contact with global id 9; choosing "global only" exports just this one.
    data::Kontakt g = person("", "Globalna", {{"700", "praca"}}, "Firma G");
    g.globalId = 9;
    book.addGlobal(g);
    data::forms::TFormEksport window(book);
    QString suggested;
    // The chooser checks the filter, records the suggested name, and returns a path without an
    // extension; the report shows ".vcf" added.
    window.setFileChooser([&](QWidget*, const QString&, const QString& filter, const QString& s) {
        suggested = s;
        EXPECT_EQ(filter, QStringLiteral("Plik vCard (*.vcf)"));
        return QString::fromStdString((folder / "eksport").string());
    });
    window.openWindow();
    window.RBGlobalne->setChecked(true);
    QSignalSpy reported(&window, &data::forms::TFormEksport::reported);
    window.ButtonOk->click();
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(reported.front().front().toString(), QStringLiteral("Zapisano 1 kontakt w pliku eksport.vcf."));
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("kontakty.vcf")));
    // The written file is read back with the vCard importer to check that the company survived.
    const std::vector<data::Kontakt> back = data::ImportVcard::parse(folder.read("eksport.vcf"));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].company, "Firma G");
}

}  // namespace
}  // namespace phonebooktest
