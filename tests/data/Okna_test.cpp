// The rules of the phone book's windows, without the windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TestFolder.h"
#include "data/DaneKontaktuDialog.h"
#include "data/GlobalBookLink.h"
#include "data/KsiazkaDialog.h"
#include "data/KsiazkaSzukanieDialog.h"
#include "data/Ksiazka_tel.h"
#include "data/NotatkaKontaktuDialog.h"
#include "data/NotatkaPopup.h"
#include "data/Notatki.h"
#include "platform/Clock.h"

namespace {

using data::DaneKontaktuDialog;
using data::Kontakt;
using data::KsiazkaDialog;
using data::KsiazkaTel;
using data::Numer;
using testing_support::TestFolder;

Kontakt person(std::string first, std::string last, std::vector<Numer> numbers, std::string company = {})
{
    Kontakt c;
    c.firstName = std::move(first);
    c.lastName = std::move(last);
    c.company = std::move(company);
    c.numbers = std::move(numbers);
    return c;
}

Kontakt global(std::int32_t id, std::string last, std::vector<Numer> numbers)
{
    Kontakt c = person("", std::move(last), std::move(numbers));
    c.globalId = id;
    return c;
}

// The global book as the windows see it: whether it is usable, and what they sent.
class FakeLink final : public data::GlobalBookLink {
public:
    bool up = true;
    std::vector<std::string> sent;

    bool usable() const override { return up; }
    void sendAddContact(const Kontakt& c) override { sent.push_back("add " + c.lastName); }
    void sendEditContact(std::int32_t id, const Kontakt& c) override
    {
        sent.push_back("edit " + std::to_string(id) + " " + c.lastName);
    }
    void sendDeleteContact(std::int32_t id) override { sent.push_back("delete " + std::to_string(id)); }
    void sendSetNote(std::int32_t id, std::string_view text) override
    {
        sent.push_back("note " + std::to_string(id) + " " + std::to_string(text.size()));
    }
    void requestList() override { sent.push_back("list"); }
};

std::vector<std::string> lastNames(const data::KsiazkaWidok& view)
{
    std::vector<std::string> out;
    for (int row = 0; row < view.count(); ++row) {
        out.push_back(view.entry(row)->lastName);
    }
    return out;
}

TEST(DaneKontaktuDialog, NumberChecks)
{
    struct Case {
        const char* number;
        const char* description;
        bool accepted;
        const char* text;
    };
    const Case cases[] = {
        {"30", "wewnętrzny", false, "Numer wewnętrzny może być z zakresu 10 do 25"},
        {"25", "wewnętrzny", true, ""},
        {"30", "rovizov", true, ""},
        {"", "wewnętrzny", false, "Numer wewnętrzny może być z zakresu 10 do 25"},
        {"", "dom", false, "Proszę wprowadzić numer oraz wybrać opis dla tego numeru"},
        {"601", "", false, "Proszę wprowadzić numer oraz wybrać opis dla tego numeru"},
    };
    for (const Case& c : cases) {
        DaneKontaktuDialog w;
        const data::Sprawdzenie refusal = w.addNumber(c.number, c.description);
        EXPECT_EQ(!refusal, c.accepted) << c.number << " " << c.description;
        if (refusal) {
            EXPECT_EQ(refusal->text, c.text);
            EXPECT_EQ(refusal->caption, "Dodawanie numeru");
            EXPECT_TRUE(w.numbers().empty());
        } else {
            EXPECT_EQ(w.numbers(), (std::vector<Numer>{{c.number, c.description}}));
        }
    }
}

TEST(DaneKontaktuDialog, ListEditsAndOk)
{
    DaneKontaktuDialog w;
    for (int i = 0; i < 15; ++i) {
        EXPECT_TRUE(w.canAdd());
        EXPECT_FALSE(w.addNumber(std::to_string(100 + i), "dom"));
    }
    EXPECT_FALSE(w.canAdd());  // "Dodaj" disabled with fifteen numbers
    EXPECT_EQ(w.numbers().size(), 15u);

    w.clear();
    ASSERT_FALSE(w.addNumber("12", "wewnętrzny"));
    ASSERT_FALSE(w.addNumber("601", "komórkowy"));
    ASSERT_TRUE(w.startEdit(0));
    const data::Sprawdzenie refused = w.changeNumber("30");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->caption, "Edycja numeru");
    EXPECT_TRUE(w.changeNumber(""));  // an emptied slot would hide the numbers after it
    EXPECT_FALSE(w.changeNumber("14"));
    EXPECT_EQ(w.editIndex(), -1);
    EXPECT_EQ(w.numbers()[0], (Numer{"14", "wewnętrzny"}));  // the description stays

    EXPECT_EQ(w.moveDown(0), 1);
    EXPECT_EQ(w.moveDown(1), 1);  // not past the end
    EXPECT_EQ(w.moveUp(1), 0);
    EXPECT_EQ(w.moveUp(0), 0);
    EXPECT_EQ(w.numbers()[0].number, "14");

    EXPECT_EQ(w.ok()->text, "Imię lub nazwisko musi być podane");
    w.lastName = "Nowak";
    EXPECT_FALSE(w.ok());
    w.removeNumber(0);
    w.removeNumber(0);
    EXPECT_EQ(w.ok()->text, "Przynajmniej jeden numer telefonu musi być podany");
    EXPECT_EQ(w.ok()->icon, data::KomunikatIcon::Error);

    Kontakt c = person("Jan", "Kowalski", {{"601", "komórkowy"}, {"12", "wewnętrzny"}}, "Alfa");
    w.fill(c);
    const Kontakt read = w.read();
    EXPECT_EQ(read.numbers, c.numbers);
    EXPECT_EQ(read.company, "Alfa");
    EXPECT_TRUE(read.hasInternal && read.hasExternal);
}

class PhoneBookWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        book.addLocal(person("Jan", "Kowalski", {{"601", "komórkowy"}}));
        book.addLocal(person("Anna", "Nowak", {{"602", "dom"}, {"12", "wewnętrzny"}}));
        book.addGlobal(global(7, "Globalny", {{"603", "praca"}}));
        book.sort();
        book.setVisibleRows(4);
        ASSERT_TRUE(book.save(files.phoneBook));
        window.show();
    }
    int rowOf(const std::string& lastName) const
    {
        const std::vector<std::string> names = lastNames(window.view());
        const auto it = std::find(names.begin(), names.end(), lastName);
        return it == names.end() ? -1 : static_cast<int>(it - names.begin());
    }

    TestFolder folder;
    KsiazkaDialog::Files files{folder / "ks_tel.kt", folder / "notatki.not"};
    KsiazkaTel book;
    data::Notatki notes;
    FakeLink link;
    platform::FakeClock clock;
    KsiazkaDialog window{book, notes, link, files, clock};
};

TEST_F(PhoneBookWindow, AddLocalDuplicateAndGlobal)
{
    DaneKontaktuDialog contact;
    link.up = false;
    window.prepareAdd(contact);
    EXPECT_FALSE(contact.bookChoiceEnabled);
    contact.firstName = "Jan";
    contact.lastName = "Kowalski";
    ASSERT_FALSE(contact.addNumber("700", "dom"));
    EXPECT_EQ(window.add(contact), KsiazkaDialog::AddOutcome::Reopen);  // the same names: again
    contact.firstName = "Adam";
    EXPECT_EQ(window.add(contact), KsiazkaDialog::AddOutcome::Added);
    EXPECT_EQ(lastNames(window.view()),
              (std::vector<std::string>{"Globalny", "Kowalski", "Kowalski", "Nowak"}));

    link.up = true;
    window.prepareAdd(contact);
    EXPECT_TRUE(contact.bookChoiceEnabled);
    EXPECT_EQ(contact.book, DaneKontaktuDialog::Book::Local);
    contact.lastName = "Zdalny";
    ASSERT_FALSE(contact.addNumber("800", "praca"));
    contact.book = DaneKontaktuDialog::Book::Global;
    link.up = false;  // the link went down while the window was open
    EXPECT_EQ(window.add(contact), KsiazkaDialog::AddOutcome::LinkLost);
    link.up = true;
    EXPECT_EQ(window.add(contact), KsiazkaDialog::AddOutcome::Sent);
    EXPECT_EQ(link.sent, (std::vector<std::string>{"add Zdalny"}));
    EXPECT_EQ(book.count(), 4);  // it comes back from the server
}

TEST_F(PhoneBookWindow, GlobalEditIsSentOnlyOverAUsableLink)
{
    DaneKontaktuDialog contact;
    ASSERT_FALSE(window.prepareEdit(rowOf("Globalny"), contact));
    EXPECT_FALSE(contact.bookChoiceEnabled);
    EXPECT_EQ(contact.book, DaneKontaktuDialog::Book::Global);
    contact.lastName = "Zmieniony";

    // The global book switched off (or refused, or down): nothing waits in the send buffer.
    link.up = false;
    const data::Sprawdzenie refused = window.edit(contact);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->caption, "Brak połączenia");
    EXPECT_EQ(refused->text, "Połączenie z książką globalną zostało przerwane");
    EXPECT_TRUE(link.sent.empty());

    link.up = true;
    ASSERT_FALSE(window.prepareEdit(rowOf("Globalny"), contact));
    contact.lastName = "Zmieniony";
    EXPECT_FALSE(window.edit(contact));
    EXPECT_EQ(link.sent, (std::vector<std::string>{"edit 7 Zmieniony"}));
    EXPECT_EQ(rowOf("Zmieniony"), -1);  // the local copy waits for the server

    ASSERT_FALSE(window.prepareEdit(rowOf("Nowak"), contact));
    contact.company = "Beta";
    EXPECT_FALSE(window.edit(contact));
    EXPECT_EQ(window.view().entry(rowOf("Nowak"))->company, "Beta");
}

TEST_F(PhoneBookWindow, CancelBringsDeletedContactsBackAndAsksForTheGlobalList)
{
    EXPECT_EQ(window.prepareDelete(rowOf("Kowalski")).text, "Czy na pewno usunąć wybrany kontakt");
    window.confirmDelete();
    EXPECT_EQ(rowOf("Kowalski"), -1);
    EXPECT_EQ(window.prepareDelete(rowOf("Globalny")).icon, data::KomunikatIcon::Question);
    window.confirmDelete();
    EXPECT_EQ(link.sent, (std::vector<std::string>{"delete 7"}));
    EXPECT_NE(rowOf("Globalny"), -1);  // until the server confirms

    window.closed();  // without OK
    EXPECT_NE(rowOf("Kowalski"), -1);
    EXPECT_EQ(rowOf("Globalny"), -1);  // they come again with the list
    EXPECT_EQ(link.sent.back(), "list");
}

TEST_F(PhoneBookWindow, OkSavesAndAFailedSaveKeepsTheWindowOpen)
{
    window.prepareDelete(rowOf("Nowak"));
    window.confirmDelete();
    ASSERT_FALSE(window.ok());
    window.closed();
    EXPECT_EQ(rowOf("Nowak"), -1);  // saved: nothing is read again
    KsiazkaTel reread;
    reread.load(files.phoneBook);
    EXPECT_EQ(reread.count(), 1);

    KsiazkaDialog nowhere(book, notes, link, {folder / "brak" / "ks_tel.kt", files.notes}, clock);
    const data::Sprawdzenie failed = nowhere.ok();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->text, "Nie udało się zapisać książki kontaktowej");
    EXPECT_EQ(failed->caption, "Błąd");
}

TEST_F(PhoneBookWindow, NoSelectionDialAndSort)
{
    DaneKontaktuDialog contact;
    data::NotatkaKontaktuDialog note;
    EXPECT_EQ(window.prepareEdit(-1, contact)->text, "Wybierz kontakt do edycji");
    EXPECT_EQ(window.prepareDelete(-1).text, "Wybierz kontakt do usunięcia");
    EXPECT_FALSE(window.deletePending());
    EXPECT_EQ(window.prepareNotes(-1, note)->text, "Wybierz kontakt dla notatki");
    EXPECT_EQ(window.prepareNotes(-1, note)->caption, "Podpowiedź");

    EXPECT_EQ(window.dial(rowOf("Kowalski")).number, "601");
    const data::DialStep several = window.dial(rowOf("Nowak"));
    EXPECT_EQ(several.kind, data::DialStep::Kind::Chooser);
    EXPECT_EQ(several.contact.lastName, "Nowak");
    EXPECT_EQ(window.dial(99).kind, data::DialStep::Kind::Nothing);

    EXPECT_EQ(window.sortColumn(), 1);
    window.headerClicked(1);
    EXPECT_TRUE(window.sortDescending());
    EXPECT_EQ(lastNames(window.view()), (std::vector<std::string>{"Nowak", "Kowalski", "Globalny"}));
    window.search("no");
    EXPECT_EQ(lastNames(window.view()), (std::vector<std::string>{"Nowak"}));
    window.headerClicked(3);  // the filter stays through a new order
    EXPECT_EQ(window.sortColumn(), 3);
    EXPECT_EQ(lastNames(window.view()), (std::vector<std::string>{"Nowak"}));
}

// The window searches in a view of its own: the face's panel keeps its view, and contacts
// the global book sends appear in the window with its filter.
TEST_F(PhoneBookWindow, OwnViewFollowsTheBookAndLeavesThePanelAlone)
{
    book.filter("kow");
    window.search("g");
    EXPECT_EQ(lastNames(window.view()), (std::vector<std::string>{"Globalny"}));
    EXPECT_EQ(book.viewCount(), 1);
    EXPECT_EQ(book.viewEntry(0)->lastName, "Kowalski");

    {
        const auto lock = book.hold();  // as the worker adds a list
        book.addGlobal(global(8, "Gamma", {{"604", "dom"}}));
        book.addGlobal(global(9, "Zeta", {{"605", "dom"}}));
        book.sort();
        book.refilter();
    }
    EXPECT_EQ(lastNames(window.view()), (std::vector<std::string>{"Gamma", "Globalny"}));
    EXPECT_EQ(window.view().rowOf(global(7, "Globalny", {})), 1);
    book.removeGlobal(8);
    EXPECT_EQ(lastNames(window.view()), (std::vector<std::string>{"Globalny"}));
}

TEST(TypeAhead, LettersInQuickSuccessionAndTheTimeOut)
{
    KsiazkaTel book;
    for (const char* last : {"Adamski", "Kowal", "Kowalski", "Kozak", "Nowak"}) {
        book.addLocal(person(std::string("X") + last, last, {{"1", "dom"}}));
    }
    book.sort();
    platform::FakeClock clock;
    data::KsiazkaWidok view(book);
    view.showAll();
    data::TypeAhead keys(clock);
    EXPECT_EQ(keys.key(U'k', 0, view, 1), 1);
    clock.advance(500);
    EXPECT_EQ(keys.key(U'o', 1, view, 1), 1);
    EXPECT_EQ(keys.key(U'z', 1, view, 1), 3);  // "koz"
    EXPECT_EQ(keys.key(data::TypeAhead::kBackspace, 3, view, 1), 1);
    EXPECT_EQ(keys.key(U'W', 1, view, 1), 1);  // either case of the typed letter
    EXPECT_EQ(keys.text(), "koW");
    clock.advance(3000);
    EXPECT_EQ(keys.key(U'n', 1, view, 1), 4);  // a new search after three seconds
    EXPECT_EQ(keys.key(U'a', 0, view, 1), 0);  // and when the selection moved
    clock.advance(3000);
    EXPECT_EQ(keys.key(U'x', 0, view, 2), 0);  // sorted by first name: first names
    EXPECT_EQ(keys.key(U'q', 0, view, 1), -1);
}

TEST(KontaktPicker, ChoosesByRestrictionAndLeavesThePanelView)
{
    KsiazkaTel book;
    book.addLocal(person("A", "Slot2", {{"601", "komórkowy"}, {"602", "dom"}, {"17", "wewnętrzny"}}));
    book.addLocal(person("B", "Dwa", {{"11", "wewnętrzny"}, {"603", "dom"}, {"12", "wewnętrzny"}}));
    book.addLocal(person("C", "Miejski", {{"604", "dom"}}));
    book.sort();
    book.setVisibleRows(4);
    book.filter("mie");  // what the face's panel shows
    platform::FakeClock clock;
    data::KsiazkaSzukanieDialog picker(book, clock);

    picker.open(data::Ograniczenie::Internal);
    EXPECT_EQ(picker.label(), "Książka telefoniczna - tylko numery wewnętrzne");
    EXPECT_EQ(lastNames(picker.view()), (std::vector<std::string>{"Dwa", "Slot2"}));
    const data::PickStep slot2 = picker.choose(1);
    EXPECT_EQ(slot2.kind, data::PickStep::Kind::Number);
    EXPECT_EQ(slot2.number, "17");
    const data::PickStep two = picker.choose(0);
    ASSERT_EQ(two.kind, data::PickStep::Kind::Chooser);
    data::KsiazkaSzukanieNumerDialog chooser;
    chooser.open(two.contact, picker.restriction());
    EXPECT_EQ(chooser.numbers(), (std::vector<Numer>{{"11", "wewnętrzny"}, {"12", "wewnętrzny"}}));
    EXPECT_EQ(chooser.choose(1), "12");
    EXPECT_EQ(chooser.choose(2), "");

    picker.search("m");
    EXPECT_TRUE(lastNames(picker.view()).empty());  // Miejski has no extension
    EXPECT_FALSE(picker.okEnabled());
    picker.search("");
    EXPECT_EQ(picker.view().count(), 2);  // the restriction stays with an empty search

    picker.open(data::Ograniczenie::External);
    EXPECT_EQ(picker.label(), "Książka telefoniczna - tylko numery miejskie");
    EXPECT_EQ(picker.choose(0).number, "603");

    // The panel's view is as it was.
    EXPECT_FALSE(book.isInternalOnly());
    EXPECT_FALSE(book.isExternalOnly());
    ASSERT_EQ(book.viewCount(), 1);
    EXPECT_EQ(book.viewEntry(0)->lastName, "Miejski");
}

TEST(NotatkaKontaktu, FlagsLimitsAndStorage)
{
    TestFolder folder;
    const auto notesFile = folder / "notatki.not";
    data::Notatki notes;
    FakeLink link;
    data::NotatkaKontaktuDialog w;

    const Kontakt local = [] {
        Kontakt c = person("Jan", "Lokalny", {{"601", "dom"}});
        c.localId = 3;
        return c;
    }();
    notes.set(3, 0, false, "linia 1\r\nlinia 2");
    w.open(local, notes);
    EXPECT_FALSE(w.globalEnabled());
    EXPECT_EQ(data::memoFromNote(w.localNote()), "linia 1\nlinia 2");
    w.confirm("linia 1\nlinia 2", "");  // confirmed without typing
    EXPECT_FALSE(w.localChanged());
    EXPECT_FALSE(w.globalChanged());
    w.confirm("", "ignored for a local contact");
    EXPECT_TRUE(w.localChanged());
    EXPECT_FALSE(w.globalChanged());
    ASSERT_TRUE(w.apply(notes, notesFile, link));
    EXPECT_FALSE(notes.exists(3, 0, false));
    EXPECT_TRUE(link.sent.empty());

    const Kontakt remote = global(9, "Zdalny", {{"603", "dom"}});
    notes.set(0, 9, true, "z serwera");
    w.open(remote, notes);
    EXPECT_TRUE(w.globalEnabled());
    EXPECT_EQ(w.globalNote(), "z serwera");
    // 700 characters in each memo: the file takes 700, the server's message 699.
    const std::string long700(700, 'x');
    w.confirm(long700, long700);
    EXPECT_TRUE(w.localChanged());
    EXPECT_TRUE(w.globalChanged());
    ASSERT_TRUE(w.apply(notes, notesFile, link));
    EXPECT_EQ(link.sent, (std::vector<std::string>{"note 9 699"}));
    EXPECT_EQ(notes.find(0, 9, false)->text.size(), 700u);  // a global contact's local note
    data::Notatki reread;
    ASSERT_TRUE(reread.load(notesFile));
    EXPECT_EQ(reread.find(0, 9, false)->text, long700);

    // CR LF counts two and is never cut in half.
    EXPECT_EQ(data::fitNote(std::string(698, 'a') + "\r\nb", 699), std::string(698, 'a'));
    EXPECT_EQ(data::fitNote("ąę\r\n", 3), "ąę");
    EXPECT_EQ(data::noteFromMemo("a\nb\r\nc\rd"), "a\r\nb\r\nc\r\nd");
}

// Fixed sizes: each character 6 pixels wide (7 in bold), 13 high; wrapped text as if every
// 450 pixels of it made a line.
class FixedMeasurer final : public data::NoteMeasurer {
public:
    data::PopupSize line(std::string_view text, bool bold) const override
    {
        return {static_cast<int>(text.size()) * (bold ? 7 : 6), 13};
    }
    data::PopupSize wrapped(std::string_view text, int width) const override
    {
        const int total = static_cast<int>(text.size()) * 6;
        const int lines = (total + width - 1) / width;
        return {std::min(total, width), lines * 13};
    }
};

TEST(NotatkaPopup, TextsSizeAndPlace)
{
    KsiazkaTel book;
    data::Notatki notes;
    book.addGlobal(global(5, "Zdalny", {{"+48 601 234 567", "dom"}}));
    book.addLocal(person("Jan", "Bez notatki", {{"602", "dom"}}, "Alfa"));
    notes.set(0, 5, true, "tylko globalna");
    const auto texts = data::notePopupFor(book, notes, "0601234567");
    ASSERT_TRUE(texts);
    EXPECT_EQ(*texts, (data::NotePopupTexts{"Zdalny", "", "tylko globalna"}));
    EXPECT_FALSE(data::notePopupFor(book, notes, "602"));  // no note: no popup
    EXPECT_EQ(data::notePopupTitle(person("Jan", "Nowak", {}, "Alfa")), "Jan Nowak, Alfa");
    EXPECT_EQ(data::notePopupTitle(person("", "", {}, "Alfa")), "Alfa");

    const FixedMeasurer m;
    // Title 6 x 7 = 42 wide; the heading "Notatka globalna" 16 x 7 = 112.
    const data::NotePopupLayout onlyGlobal = data::NotePopupLayout::measure(*texts, m);
    EXPECT_EQ(onlyGlobal.width, 112 + 30 + 8);
    EXPECT_EQ(onlyGlobal.height, 13 + 10 + 20 + 13 + 8);
    // A long note wraps at 450 pixels: taller, never wider than that and the margins.
    const data::NotePopupLayout longNote =
        data::NotePopupLayout::measure({"T", std::string(300, 'x'), std::string(100, 'y')}, m);
    EXPECT_EQ(longNote.width, 450 + 30 + 8);
    EXPECT_EQ(longNote.height, 13 + 10 + (4 * 13 + 20) + (2 * 13 + 20) + 8);

    // Beside the phone: 80 pixels into it from its left; kept on the phone's screen.
    const std::vector<data::PopupRect> screens = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    EXPECT_EQ(onlyGlobal.place({600, 300, 812, 435}, screens), (data::PopupRect{530, 300, 150, 64}));
    EXPECT_EQ(onlyGlobal.place({0, 300, 812, 435}, screens).x, 0);
    EXPECT_EQ(onlyGlobal.place({100, 1060, 812, 435}, screens).y, 1080 - 64);
    EXPECT_EQ(onlyGlobal.place({1920, 10, 812, 435}, screens).x, 1920);  // the second screen's edge
    EXPECT_TRUE(onlyGlobal.onCloseMark(150 - 15, 5));
    EXPECT_TRUE(onlyGlobal.onCloseMark(150 - 6, 14));
    EXPECT_FALSE(onlyGlobal.onCloseMark(150 - 16, 5));
    EXPECT_FALSE(onlyGlobal.onCloseMark(150 - 10, 15));
}

}  // namespace
