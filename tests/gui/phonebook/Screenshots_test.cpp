// Pictures of the phone book's windows as a user sees them, written to
// <build>/screenshots/phonebook for people to look at. The checks only make sure each
// picture was written.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "PhoneBookFixture.h"
#include "data/forms/ContactGrid.h"
#include "data/forms/ContactSearch.h"
#include "data/forms/Unitdanekontaktu.h"
#include "data/forms/Uniteksport.h"
#include "data/forms/Unitimport.h"
#include "data/forms/Unitimportcsv.h"
#include "data/forms/Unitksiazka.h"
#include "data/forms/Unitksiazkaszukanie.h"
#include "data/forms/Unitksiazkaszukanienumer.h"
#include "data/forms/Unitnotatka.h"
#include "data/forms/Unitnotatkakontaktu.h"

namespace phonebooktest {
namespace {

class Screenshots : public PhoneBookFixture {
protected:
    Screenshots()
    {
        QDir().mkpath(QStringLiteral(ROVIZOV_SCREENSHOTS));
        book.addLocal(person("Stanisław", "Wiśniewski", {{"13", "wewnętrzny"}}, "Dział Handlowy"));
        book.addLocal(
            person("Małgorzata", "Dąbrowska", {{"600 700 800", "komórkowy"}}, "", "m.dabrowska@example.pl"));
        book.addLocal(person("", "", {{"22 444 55 66", "praca"}}, "Hurtownia Elektryczna Sp. z o.o."));
        book.addLocal(
            person("Krzysztof", "Lewandowski", {{"17", "wewnętrzny"}, {"601 111 222", "komórkowy"}}));
        data::Kontakt g = person("Barbara", "Wójcik", {{"22 333 44 55", "praca"}}, "Biuro Rachunkowe");
        g.globalId = 12;
        book.addGlobal(g);
        book.sort();
    }

    void shoot(QWidget* w, const char* name)
    {
        w->show();
        QApplication::processEvents();
        const QString file =
            QStringLiteral(ROVIZOV_SCREENSHOTS "/") + QString::fromUtf8(name) + QStringLiteral(".png");
        EXPECT_TRUE(w->grab().save(file)) << name;
    }
};

TEST_F(Screenshots, EveryWindow)
{
    data::forms::TFormKsiazka window(book, notes, link, {bookFile(), notesFile()}, clock, {});
    window.openWindow();
    window.Search->DrawGridKsiazka->selectRowAt(2);
    shoot(&window, "ksiazka");
    window.Search->EditWyszukiwanie->setText(QStringLiteral("ko"));
    window.Search->applySearch();
    shoot(&window, "ksiazka_szukanie");

    data::forms::TFormDaneKontaktu contact;
    contact.rules().fill(
        person("Krzysztof", "Lewandowski",
               {{"17", "wewnętrzny"}, {"601 111 222", "komórkowy"}, {"22 100 20 30", "praca"}},
               "Dział Techniczny", "k.lewandowski@example.pl"));
    contact.rules().bookChoiceEnabled = true;
    contact.openWindow();
    shoot(&contact, "dane_kontaktu");

    data::forms::TFormKsiazkaSzukanie picker(book, clock);
    picker.openFor(data::Ograniczenie::Internal);
    shoot(&picker, "szukanie_wewnetrzne");
    data::forms::TFormKsiazkaSzukanieNumer chooser;
    chooser.openFor(person("Ewa", "Zięba", {{"22 111 22 33", "praca"}, {"604", "komórkowy"}}),
                    data::Ograniczenie::All);
    shoot(&chooser, "wybierz_numer");

    data::forms::TFormNotatkaKontaktu note;
    data::Kontakt g = person("Barbara", "Wójcik", {{"22 333 44 55", "praca"}}, "Biuro Rachunkowe");
    g.globalId = 12;
    notes.set(0, 12, true, "Księgowość: faktury do 10. dnia miesiąca.\r\nKontakt także mailowo.");
    notes.set(0, 12, false, "Pytać o panią Barbarę.");
    note.rules().open(g, notes);
    note.openWindow();
    shoot(&note, "notatka_kontaktu");

    data::forms::TFormNotatka popup(QStringLiteral(ROVIZOV_IMAGES));
    popup.showNote({"Barbara Wójcik, Biuro Rachunkowe", "Pytać o panią Barbarę.",
                    "Księgowość: faktury do 10. dnia miesiąca. Kontakt także mailowo, zwłaszcza w sprawach "
                    "pilnych, które nie mogą czekać do następnego dnia roboczego."},
                   QRect(900, 200, 400, 300));
    shoot(&popup, "notatka");

    data::forms::TFormImport import(book, bookFile());
    ASSERT_TRUE(folder.write("kontakty.csv",
                             "Imię;Nazwisko;Firma;Telefon;Komórka;E-mail\r\n"
                             "Jerzy;Świątek;Sklep Pod Lipą;12 411 22 33;601 222 333;jerzy@lipa.pl\r\n"
                             "Halina;Kęsik;;;603 444 555;\r\n"
                             "Zofia;Nowicka;Apteka;22 600 11 00;;apteka@example.pl\r\n"));
    import.setFileChooser(
        [&](QWidget*, const QString&, const QString&) { return QString::fromStdString((folder / "kontakty.csv").string());
});
import.openWindow();
import.ButtonImportCSV->click();
shoot(import.csvWindow(), "import_csv");
import.csvWindow()->ButtonOk->click();
closeBoxes();
shoot(&import, "import");

data::forms::TFormEksport exporter(book);
exporter.openWindow();
shoot(&exporter, "eksport");
}  // namespace

}  // namespace phonebooktest
}  // namespace phonebooktest
