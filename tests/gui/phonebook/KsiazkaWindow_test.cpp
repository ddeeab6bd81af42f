// The phone book window as a user works it.
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "PhoneBookFixture.h"
#include "data/forms/ContactGrid.h"
#include "data/forms/ContactSearch.h"
#include "data/forms/Unitdanekontaktu.h"
#include "data/forms/Unitksiazka.h"
#include "data/forms/Unitksiazkaszukanienumer.h"
#include "data/forms/Unitnotatkakontaktu.h"

namespace phonebooktest {
namespace {

using data::forms::TFormKsiazka;

// Fixture with the phone book window open over the fixture's four contacts; the hooks record
// dialled numbers, opened addresses and requests to put the display at rest.
class KsiazkaWindow : public PhoneBookFixture {
protected:
    KsiazkaWindow()
    {
        window.openWindow();
        // Runs events posted while opening before the test looks at the grid.
        QApplication::processEvents();
    }
    ~KsiazkaWindow() override { window.hide(); }

    QTableView* grid() const { return window.Search->DrawGridKsiazka; }
    std::vector<std::string> lastNames() const { return column(grid(), 1); }
    // Selects the row with this last name in the grid's current order. The ASSERT only ends this
    // helper; the test goes on.
    void select(const std::string& lastName)
    {
        const std::vector<std::string> names = lastNames();
        const auto it = std::find(names.begin(), names.end(), lastName);
        ASSERT_NE(it, names.end()) << lastName;
        window.Search->DrawGridKsiazka->selectRowAt(static_cast<int>(it - names.begin()));
    }

    // `idle` is the answer to the window's "is the display at rest" query, and `madeIdle` counts
    // calls to the hook that puts it at rest.
    bool idle = true;
    int madeIdle = 0;
    std::vector<std::string> dialled;
    std::vector<QUrl> opened;
    // The opener returns true, so a click on an e-mail address counts as handled.
    TFormKsiazka window{book,
                        notes,
                        link,
                        {bookFile(), notesFile()},
                        clock,
                        {[this] { return idle; }, [this] { ++madeIdle; },
                         [this](const std::string& n) { dialled.push_back(n); },
                         [this](const QUrl& u) {
                             opened.push_back(u);
                             return true;
                         }}};
};

TEST_F(KsiazkaWindow, SortedGridWithItsMarkAndExtensionsInBlue)
{
    EXPECT_EQ(lastNames(), (std::vector<std::string>{"Kowalewska", "Kowalski", "Nowakowski", "Zięba"}));
    // Column 0 numbers the rows in display order.
    EXPECT_EQ(column(grid(), 0), (std::vector<std::string>{"1", "2", "3", "4"}));
    // Only the first row, Kowalewska, has a blue last name; the second row has no foreground
    // colour set.
    EXPECT_EQ(grid()->model()->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
    EXPECT_FALSE(grid()->model()->index(1, 1).data(Qt::ForegroundRole).isValid());
    QHeaderView* header = grid()->horizontalHeader();
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);

    // A first click sorts this column ascending and a second click on the same column reverses it.
    emit header->sectionClicked(2);  // "Imię"
    EXPECT_EQ(column(grid(), 2), (std::vector<std::string>{"Anna", "Ewa", "Jan", "Piotr"}));
    EXPECT_EQ(header->sortIndicatorSection(), 2);
    emit header->sectionClicked(2);
    EXPECT_EQ(column(grid(), 2), (std::vector<std::string>{"Piotr", "Jan", "Ewa", "Anna"}));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    emit header->sectionClicked(4);  // "E-mail" does not sort
    EXPECT_EQ(header->sortIndicatorSection(), 2);
}

TEST_F(KsiazkaWindow, SearchWaitsForItsDelayOrEnterAndLeavesThePanelAlone)
{
    QLineEdit* edit = window.Search->EditWyszukiwanie;
    // Typing only starts the 100 ms timer; the list is filtered when it fires or when Return is
    // pressed.
    QTest::keyClicks(edit, QStringLiteral("kow"));
    EXPECT_TRUE(window.Search->TimerWyszukiwanie->isActive());
    EXPECT_EQ(window.Search->TimerWyszukiwanie->interval(), 100);
    EXPECT_EQ(lastNames().size(), 4u);  // not before the delay
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(window.Search->TimerWyszukiwanie->isActive());
    EXPECT_EQ(lastNames(), (std::vector<std::string>{"Kowalewska", "Kowalski"}));
    EXPECT_EQ(book.viewCount(), 4);  // the face's panel keeps its view
    // The search filters only this window's grid, not the book itself.
    EXPECT_FALSE(book.hasFilter());
    edit->clear();
    // Enter with an empty field brings back all four rows.
    QTest::keyClick(edit, Qt::Key_Enter);
    EXPECT_EQ(lastNames().size(), 4u);
}

TEST_F(KsiazkaWindow, TypeAheadInTheGrid)
{
    grid()->setFocus();
    // Starts from row 3 (Zięba), so the jump to a match is visible.
    window.Search->DrawGridKsiazka->selectRowAt(3);
    QTest::keyClicks(grid(), QStringLiteral("kowals"));
    EXPECT_EQ(window.Search->selectedRow(), 1);  // Kowalski
    QTest::keyClick(grid(), Qt::Key_Backspace);
    EXPECT_EQ(window.Search->selectedRow(), 0);  // "kowal": Kowalewska comes first
}

TEST_F(KsiazkaWindow, CancelBringsADeletedContactBackAndOkKeepsTheDeletion)
{
    // Deleting asks for confirmation, answered here with Yes.
    select("Nowakowski");
    window.ButtonUsun->click();
    EXPECT_EQ(boxText(), "Czy na pewno usunąć wybrany kontakt");
    ASSERT_TRUE(answer(ui::kit::BoxResult::Yes));
    EXPECT_EQ(lastNames(), (std::vector<std::string>{"Kowalewska", "Kowalski", "Zięba"}));

    // Cancel restores the contact and sends "list" over the link to ask for the global contacts
    // again.
    window.ButtonAnuluj->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(link.sent, (std::vector<std::string>{"list"}));
    window.openWindow();
    EXPECT_EQ(lastNames().size(), 4u);

    select("Nowakowski");
    window.ButtonUsun->click();
    ASSERT_TRUE(answer(ui::kit::BoxResult::Yes));
    // `ButtonZamknij` keeps the deletion and writes the book file, which now holds three contacts.
    window.ButtonZamknij->click();
    EXPECT_FALSE(window.isVisible());
    window.openWindow();
    EXPECT_EQ(lastNames().size(), 3u);
    data::KsiazkaTel reread;
    reread.load(bookFile());
    EXPECT_EQ(reread.count(), 3);
}

TEST_F(KsiazkaWindow, NoSelectionIsExplained)
{
    grid()->clearSelection();
    window.ButtonEdytuj->click();
    EXPECT_EQ(boxText(), "Wybierz kontakt do edycji");
    closeBoxes();
    window.ButtonNotatka->click();
    EXPECT_EQ(boxText(), "Wybierz kontakt dla notatki");
}

TEST_F(KsiazkaWindow, AddingADuplicateOpensTheContactWindowAgain)
{
    // The contact window object is taken before the click; the same object is shown.
    data::forms::TFormDaneKontaktu* contact = window.contactWindow();
    window.ButtonDodajGlobalna->click();
    ASSERT_TRUE(contact->isVisible());
    // The link is down by default in this fixture, so the global choice is disabled and local is
    // preselected.
    EXPECT_FALSE(contact->RGLokalna->isEnabled());  // the global book cannot take it now
    EXPECT_TRUE(contact->RBLokalna->isChecked());
    QTest::keyClicks(contact->EditImie, QStringLiteral("Jan"));
    QTest::keyClicks(contact->EditNazwisko, QStringLiteral("Kowalski"));
    QTest::keyClicks(contact->EditFirma, QStringLiteral("Alfa"));
    QTest::keyClicks(contact->EditNumer, QStringLiteral("60a5-"));
    // Letters and '-' are dropped as they are typed.
    EXPECT_EQ(contact->EditNumer->text(), QStringLiteral("605"));  // digits only
    contact->CBOpis->setCurrentIndex(4);                           // "praca"
    contact->ButtonDodaj->click();
    EXPECT_EQ(contact->DrawGridNumery->rowCount(), 1);
    // Matching the existing Jan Kowalski of Alfa, the entry is not added. The window is shown
    // again with everything typed still in place.
    contact->ButtonOk->click();
    EXPECT_TRUE(contact->isVisible());  // again, without a message
    EXPECT_TRUE(guitest::openBoxes().empty());
    EXPECT_EQ(contact->EditNazwisko->text(), QStringLiteral("Kowalski"));
    EXPECT_EQ(contact->DrawGridNumery->rowCount(), 1);

    // With a different first name the contact is accepted and a second Kowalski appears in the
    // list.
    contact->EditImie->setText(QStringLiteral("Janina"));
    contact->ButtonOk->click();
    EXPECT_FALSE(contact->isVisible());
    EXPECT_EQ(lastNames(),
              (std::vector<std::string>{"Kowalewska", "Kowalski", "Kowalski", "Nowakowski", "Zięba"}));
}

TEST_F(KsiazkaWindow, DialsTheOnlyNumberOrAsksWhichOne)
{
    select("Kowalski");
    // Kowalski has one number, so choosing the row dials it at once and hides the window.
    emit window.Search->DrawGridKsiazka->chosen(window.Search->selectedRow());  // a double-click
    EXPECT_EQ(dialled, (std::vector<std::string>{"601 234 567"}));
    EXPECT_FALSE(window.isVisible());

    window.openWindow();
    idle = false;  // a double-click while the display shows something else does nothing
    select("Kowalski");
    emit window.Search->DrawGridKsiazka->chosen(window.Search->selectedRow());
    EXPECT_EQ(dialled.size(), 1u);

    // Zięba has two numbers, so a chooser lists both; row 1 holds "604".
    select("Zięba");
    window.ButtonDial->click();  // "Zadzwoń" puts the display to rest first
    EXPECT_EQ(madeIdle, 1);
    data::forms::TFormKsiazkaSzukanieNumer* chooser = window.numberChooser();
    ASSERT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->DrawGrid->rowCount(), 2);
    chooser->DrawGrid->selectRow(1);
    chooser->ButtonOk->click();
    EXPECT_EQ(dialled, (std::vector<std::string>{"601 234 567", "604"}));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(KsiazkaWindow, AClickOnAnEmailOpensIt)
{
    select("Kowalski");
    // Column 4 of Kowalski's row holds his e-mail address; a click there opens it as a mailto
    // address.
    const QRect cell = grid()->visualRect(grid()->model()->index(1, 4));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("mailto:jan@alfa.pl"));
    // Kowalewska's e-mail cell is empty, so a click there opens nothing.
    const QRect empty = grid()->visualRect(grid()->model()->index(0, 4));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, empty.center());
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(KsiazkaWindow, AGlobalEditNeedsAUsableLink)
{
    data::Kontakt g = person("Grzegorz", "Globalny", {{"605", "praca"}});
    g.globalId = 31;
    book.addGlobal(g);
    // The grid is refreshed by hand after the book was changed directly.
    window.bookChanged();
    select("Globalny");
    window.ButtonEdytuj->click();
    data::forms::TFormDaneKontaktu* contact = window.contactWindow();
    ASSERT_TRUE(contact->isVisible());
    EXPECT_FALSE(contact->RGLokalna->isEnabled());
    EXPECT_TRUE(contact->RBGlobalna->isChecked());
    contact->EditNazwisko->setText(QStringLiteral("Zmieniony"));
    contact->ButtonOk->click();
    // With the link down, a global edit is refused with a message and nothing is sent.
    EXPECT_EQ(boxText(), "Połączenie z książką globalną zostało przerwane");
    EXPECT_TRUE(link.sent.empty());
    closeBoxes();

    // With the link up, the same edit is sent as "edit <global id> <last name>".
    link.up = true;
    window.ButtonEdytuj->click();
    contact->EditNazwisko->setText(QStringLiteral("Zmieniony"));
    contact->ButtonOk->click();
    EXPECT_EQ(link.sent, (std::vector<std::string>{"edit 31 Zmieniony"}));
}

TEST_F(KsiazkaWindow, NotesOfALocalContact)
{
    select("Kowalski");
    window.ButtonNotatka->click();
    data::forms::TFormNotatkaKontaktu* note = window.noteWindow();
    ASSERT_TRUE(note->isVisible());
    // A local contact has no global note, so that field is disabled.
    EXPECT_FALSE(note->MemoNotatkaGlobalna->isEnabled());
    EXPECT_EQ(note->EditNazwisko->text(), QStringLiteral("Kowalski"));
    guitest::typeText(note->MemoNotatkaLokalna, QStringLiteral("Dzwonić rano"));
    // A Return in the note becomes "\r\n" in the stored text, as the reread shows.
    QTest::keyClick(note->MemoNotatkaLokalna, Qt::Key_Return);
    QTest::keyClicks(note->MemoNotatkaLokalna, QStringLiteral("po 9"));
    note->ButtonOk->click();
    const std::int32_t id = book.identify("601 234 567", false)->contact.localId;
    data::Notatki reread;
    ASSERT_TRUE(reread.load(notesFile()));
    EXPECT_EQ(reread.find(id, 0, false)->text, "Dzwonić rano\r\npo 9");
    // A local note is only written to the notes file; nothing goes over the link.
    EXPECT_TRUE(link.sent.empty());
}

}  // namespace
}  // namespace phonebooktest
