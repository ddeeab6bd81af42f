#include "data/Ksiazka_tel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "RecordBytes.h"
#include "common/TestFolder.h"
#include "data/Caller_name.h"
#include "data/Ksiazka_widok.h"

namespace {

using data::Kontakt;
using data::KsiazkaTel;
using data::Numer;
using testing_support::fld;
using testing_support::fld32;
using testing_support::le32;
using testing_support::rec;
using testing_support::TestFolder;

Kontakt person(std::string first, std::string last, std::string company = {}, std::vector<Numer> numbers = {})
{
    Kontakt c;
    c.firstName = std::move(first);
    c.lastName = std::move(last);
    c.company = std::move(company);
    c.numbers = std::move(numbers);
    return c;
}

Kontakt global(std::int32_t id, std::string last, std::vector<Numer> numbers = {})
{
    Kontakt c = person("", std::move(last), {}, std::move(numbers));
    c.globalId = id;
    return c;
}

std::vector<std::string> lastNamesInView(const KsiazkaTel& book)
{
    std::vector<std::string> out;
    for (int row = 0; row < book.viewCount(); ++row) {
        out.push_back(book.viewEntry(row)->lastName);
    }
    return out;
}

TEST(KsiazkaTelFile, WritesTheDocumentedLayout)
{
    TestFolder dir;
    KsiazkaTel book;
    ASSERT_EQ(book.addLocal(person("Jan", "", "", {{"12", ""}})), KsiazkaTel::AddResult::Added);
    Kontakt lukasz = person("Łukasz", "Żółć", "Alfa", {{"601", "komórkowy"}});
    lukasz.email = "l@x.pl";
    lukasz.setNumber(2, "22", "wewnętrzny");  // slot 1 left empty: written compacted
    ASSERT_EQ(book.addLocal(lukasz), KsiazkaTel::AddResult::Added);
    book.addGlobal(global(7, "Serwerowy", {{"500", "dom"}}));  // never written

    ASSERT_TRUE(book.save(dir / "ks_tel.kt"));

    const std::string expected = fld32(7, 2) +                                         //
                                 rec() + fld32(8, 1) + fld(1, "Jan") + fld(5, "12") +  //
                                 rec() + fld32(8, 2) + fld(1, "\xA3ukasz") + fld(2, "\xAF\xF3\xB3\xE6") +
                                 fld(3, "Alfa") + fld(4, "l@x.pl") + fld(5, "601") + fld(6, "kom\xF3rkowy") +
                                 fld(5, "22") + fld(6, "wewn\xEAtrzny");
    EXPECT_EQ(dir.read("ks_tel.kt"), expected);
}

TEST(KsiazkaTelFile, RoundTripKeepsContactsAndIdsContinue)
{
    TestFolder dir;
    KsiazkaTel book;
    Kontakt a =
        person("Źdźbło", "Ąęśćńół", "Spółka „Żuraw”", {{"0221234567", "praca"}, {"15", "wewnętrzny"}});
    a.email = "zuraw@example.pl";
    book.addLocal(a);
    book.addLocal(person("Ola", "Nowak", "", {{"600700800", "komórkowy"}}));
    ASSERT_TRUE(book.save(dir / "book"));

    KsiazkaTel again;
    ASSERT_TRUE(again.load(dir / "book"));
    ASSERT_EQ(again.count(), 2);
    EXPECT_EQ(again.nextId(), 2);
    Kontakt back = *again.viewEntry(0);
    EXPECT_EQ(back.localId, 1);
    EXPECT_EQ(back.firstName, "Źdźbło");
    EXPECT_EQ(back.lastName, "Ąęśćńół");
    EXPECT_EQ(back.company, "Spółka „Żuraw”");
    EXPECT_EQ(back.email, "zuraw@example.pl");
    EXPECT_EQ(back.numbers, (std::vector<Numer>{{"0221234567", "praca"}, {"15", "wewnętrzny"}}));
    EXPECT_TRUE(back.hasInternal);
    EXPECT_TRUE(back.hasExternal);

    again.addLocal(person("Nowy", "Kontakt", "", {{"1", ""}}));
    EXPECT_EQ(again.viewEntry(2)->localId, 3);
}

TEST(KsiazkaTelFile, MalformedAndEdgeFiles)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        int count;
        std::int32_t nextId;
        std::string lastFirstName;  // first name of the last contact read
        std::vector<Numer> lastNumbers;
    };
    const std::string a21(21, 'a');
    std::string sixteen = rec();
    for (int i = 0; i < 16; ++i) {
        sixteen += fld(5, std::to_string(100 + i));
    }
    std::vector<Numer> fifteen;
    for (int i = 0; i < 15; ++i) {
        fifteen.push_back({std::to_string(100 + i), ""});
    }
    const Case cases[] = {
        {"empty file", "", true, 0, 0, "", {}},
        {"only nextId", fld32(7, 41), true, 0, 41, "", {}},
        // Records with nothing in them are not kept, whatever id they carry.
        {"bare record starts", rec() + rec() + fld32(7, 9) + rec(), true, 0, 9, "", {}},
        {"an id alone", rec() + fld32(8, 4) + rec() + fld(5, "") + fld(6, "dom"), true, 0, 0, "", {}},
        {"field before the first record", fld(1, "Jan"), false, 0, 0, "", {}},
        {"first name too long",
         rec() + fld(1, "Anna") + rec() + fld(1, std::string(22, 'b')),
         false,
         1,
         0,
         "Anna",
         {}},
        {"known tag with a huge length",
         rec() + fld(1, "Ola") + le32(1) + le32(0x80000000u),
         false,
         1,
         0,
         "Ola",
         {}},
        {"text filling its whole field", rec() + fld(1, a21), true, 1, 0, std::string(20, 'a'), {}},
        {"value cut short at the end", rec() + le32(1) + le32(10) + "Jan", true, 1, 0, "Jan", {}},
        {"length cut short at the end", rec() + fld(1, "Ewa") + le32(2) + "\x05", true, 1, 0, "Ewa", {}},
        {"unknown tags skipped",
         rec() + fld(99, "xyz") + fld(1, "Ola") + le32(98) + le32(0xFFFFFFFFu),
         true,
         1,
         0,
         "Ola",
         {}},
        // Lengths of this file are signed: an unknown field of "negative" length skips
        // nothing, and the contact after it is still read.
        {"unknown tag with a negative length",
         rec() + le32(98) + le32(0x80000000u) + fld(1, "Ola") + fld(5, "601"),
         true,
         1,
         0,
         "Ola",
         {{"601", ""}}},
        {"zero byte ends a text", rec() + fld(1, std::string("Ja\0n", 4)), true, 1, 0, "Ja", {}},
        {"more than 15 numbers", sixteen + fld(6, "lost"), true, 1, 0, "", fifteen},
        {"description before any number",
         rec() + fld(6, "dom") + fld(5, "123"),
         true,
         1,
         0,
         "",
         {{"123", ""}}},
        {"description of the last number",
         rec() + fld(5, "1") + fld(5, "2") + fld(6, "dom"),
         true,
         1,
         0,
         "",
         {{"1", ""}, {"2", "dom"}}},
    };
    TestFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(dir.write("f", c.bytes));
        KsiazkaTel book;
        EXPECT_EQ(book.load(dir / "f"), c.ok);
        EXPECT_EQ(book.takeDamagedFiles().size(), c.ok ? 0u : 1u);
        ASSERT_EQ(book.count(), c.count);
        EXPECT_EQ(book.nextId(), c.nextId);
        if (c.count > 0) {
            const Kontakt last = *book.viewEntry(c.count - 1);
            EXPECT_EQ(last.firstName, c.lastFirstName);
            EXPECT_EQ(last.numbers, c.lastNumbers);
            EXPECT_EQ(last.globalId, 0);
        }
    }
}

TEST(KsiazkaTelFile, GlobalContactsStayOnlyWhenTheFileCannotBeRead)
{
    TestFolder dir;
    ASSERT_TRUE(dir.write("book", rec() + fld(1, "Lokalny") + fld(5, "123")));
    KsiazkaTel book;
    book.addLocal(person("Stary", "", "", {{"1", ""}}));
    book.addGlobal(global(5, "Globalny"));

    EXPECT_FALSE(book.load(dir / "missing"));
    EXPECT_EQ(lastNamesInView(book), std::vector<std::string>{"Globalny"});

    EXPECT_TRUE(book.load(dir / "book"));
    ASSERT_EQ(book.count(), 1);
    EXPECT_EQ(book.viewEntry(0)->firstName, "Lokalny");
}

TEST(KsiazkaTelFile, FailedSaveReturnsFalseAndKeepsTheOldFile)
{
    TestFolder dir;
    const std::string name(250, 'k');  // leaves no room for the temporary file's name
    ASSERT_TRUE(std::filesystem::exists(dir.path()));
    std::ofstream(dir / name) << "old";
    KsiazkaTel book;
    book.addLocal(person("Jan", "", "", {{"1", ""}}));
    EXPECT_FALSE(book.save(dir / name));
    EXPECT_EQ(dir.read(name), "old");
    EXPECT_FALSE(book.save(dir / "missing-folder" / "ks_tel.kt"));
}

TEST(KsiazkaTel, AddLocalRefusesSameNamesAndCompany)
{
    KsiazkaTel book;
    EXPECT_EQ(book.addLocal(person("Jan", "Kowalski", "Alfa", {{"1", ""}})), KsiazkaTel::AddResult::Added);
    EXPECT_EQ(book.addLocal(person("Jan", "Kowalski", "Alfa", {{"999", "dom"}})),
              KsiazkaTel::AddResult::Duplicate);
    EXPECT_EQ(book.addLocal(person("jan", "Kowalski", "Alfa")), KsiazkaTel::AddResult::Added);  // case counts
    EXPECT_EQ(book.addLocal(person("Jan", "Kowalski", "Beta")), KsiazkaTel::AddResult::Added);
    EXPECT_EQ(book.count(), 3);
    EXPECT_EQ(book.nextId(), 3);
    // A duplicate stays one after its twin is removed and the list changes around it.
    book.removeEntry(0);
    EXPECT_EQ(book.addLocal(person("Jan", "Kowalski", "Alfa")), KsiazkaTel::AddResult::Added);
    EXPECT_EQ(book.addLocal(person("Jan", "Kowalski", "Beta")), KsiazkaTel::AddResult::Duplicate);
    EXPECT_EQ(book.viewEntry(2)->localId, 4);  // ids are never reused
}

TEST(KsiazkaTel, TextsAreCutToTheirFields)
{
    KsiazkaTel book;
    Kontakt c = person(std::string(25, 'x'), "Ó" + std::string(40, 'y'), std::string(70, 'z'));
    for (int i = 0; i < 17; ++i) {
        c.numbers.push_back({std::string(40, '5'), "opis"});
    }
    book.addLocal(c);
    const Kontakt back = *book.viewEntry(0);
    EXPECT_EQ(back.firstName, std::string(20, 'x'));
    EXPECT_EQ(back.lastName, "Ó" + std::string(29, 'y'));
    EXPECT_EQ(back.company.size(), 60u);
    EXPECT_EQ(back.numbers.size(), 15u);
    EXPECT_EQ(back.numbers[0].number.size(), 31u);
}

TEST(KsiazkaTel, InternalNumberRule)
{
    for (const char* n : {"12", "012", "+12", "12a", " 12", "10", "25", "\t0000000000000000025"}) {
        EXPECT_TRUE(data::isInternalNumber(n)) << n;
    }
    for (const char* n : {"1234", "9", "-12", "", "26", "a12", "+", "99999999999999999999912", "22 123 45 67",
                          "12-345-67-89", "12a3"}) {
        EXPECT_FALSE(data::isInternalNumber(n)) << n;
    }
}

TEST(KsiazkaTel, FlagsFollowTheNumbers)
{
    KsiazkaTel book;
    Kontakt c = person("A", "", "", {{"", ""}, {"15", ""}});
    book.addLocal(c);
    EXPECT_TRUE(book.viewEntry(0)->hasInternal);
    EXPECT_FALSE(book.viewEntry(0)->hasExternal);
    c.localId = 1;
    c.numbers = {{"601", ""}};
    EXPECT_EQ(book.update(c), KsiazkaTel::UpdateResult::Updated);
    EXPECT_FALSE(book.viewEntry(0)->hasInternal);
    EXPECT_TRUE(book.viewEntry(0)->hasExternal);
}

TEST(KsiazkaTel, FilterUsesPolishCaseMappingAndRestriction)
{
    KsiazkaTel book;
    book.addLocal(person("Jan", "Kowalski", "", {{"12", ""}}));
    book.addLocal(person("Anna", "KOWALEWSKA", "", {{"601", ""}}));
    book.addLocal(person("Piotr", "Nowakowski", "", {{"13", ""}}));
    book.addLocal(person("Łucja", "Żak", "ŁÓDZKIE ZAKŁADY", {{"602", ""}}));
    book.addLocal(person("Kowal", "Zieliński", "", {{"14", ""}}));

    book.filter("kow");
    EXPECT_EQ(lastNamesInView(book), (std::vector<std::string>{"Kowalski", "KOWALEWSKA", "Zieliński"}));
    book.filter("łódz");
    EXPECT_EQ(lastNamesInView(book), std::vector<std::string>{"Żak"});
    book.filter("ŁU");
    EXPECT_EQ(lastNamesInView(book), std::vector<std::string>{"Żak"});
    EXPECT_TRUE(book.hasFilter());

    book.showInternalOnly();
    EXPECT_FALSE(book.hasFilter());
    EXPECT_EQ(book.viewCount(), 3);
    book.filter("kow");
    EXPECT_EQ(lastNamesInView(book), (std::vector<std::string>{"Kowalski", "Zieliński"}));
    book.showExternalOnly();
    EXPECT_EQ(lastNamesInView(book), (std::vector<std::string>{"KOWALEWSKA", "Żak"}));

    book.filter("");
    EXPECT_EQ(book.viewCount(), 2);  // the restriction stays
    EXPECT_EQ(book.showAll(), 5);
    EXPECT_FALSE(book.isExternalOnly());
}

// Typing narrows the rows shown instead of scanning the list again; the result must be what a
// filter from scratch gives, also in a window's own view and after the book changed.
TEST(KsiazkaTel, FilterLetterByLetterEqualsAFreshFilter)
{
    KsiazkaTel book;
    for (const char* name :
         {"Kowal", "KOWALEWSKA", "Kozak", "Nowakowski", "Kowalczyk", "Łoś", "Łowicki", "Ko"}) {
        book.addLocal(person(name, name, "", {{"601", "dom"}}));
    }
    book.addLocal(person("A", "Kowalski", "", {{"12", "wewnętrzny"}}));
    KsiazkaTel fresh;
    for (int row = 0; row < book.count(); ++row) {
        fresh.addLocal(*book.viewEntry(row));
    }
    data::KsiazkaWidok window(book);
    window.showInternalOnly();
    for (const char* text :
         {"k", "ko", "kow", "kowa", "kowal", "kowalc", "kowa", "ło", "łow", "", "K", "KoW"}) {
        book.filter(text);
        window.filter(text);
        fresh.showAll();
        fresh.filter(text);
        EXPECT_EQ(lastNamesInView(book), lastNamesInView(fresh)) << text;
        data::KsiazkaWidok freshWindow(book);
        freshWindow.showInternalOnly();
        freshWindow.filter(text);
        EXPECT_EQ(window.count(), freshWindow.count()) << text;
    }
    window.filter("kow");
    book.addLocal(person("B", "Kowalewski", "", {{"13", "wewnętrzny"}}));  // while the window shows "kow"
    window.filter("kowa");
    EXPECT_EQ(window.count(), 2);
}

TEST(KsiazkaTel, FilterResetsSelection)
{
    KsiazkaTel book;
    for (const char* n : {"A", "B", "C"}) {
        book.addLocal(person(n, n));
    }
    book.setVisibleRows(4);
    book.entryAt(2);
    book.setCursorRow(2);
    book.filter("");
    EXPECT_EQ(book.selectedRow(), 0);
    EXPECT_EQ(book.cursorRow(), 0);
}

class FindByNumber : public ::testing::Test {
protected:
    void SetUp() override
    {
        book.addLocal(person("Adam", "A", "", {{"12", "wewnętrzny"}, {"555", "dom"}}));
        book.addLocal(person("Bożena", "B", "", {{"0555", "praca"}, {"0999", "dom"}}));
        Kontakt gap = person("Cezary", "C");
        gap.setNumber(1, "777", "praca");  // slot 0 empty: never found
        book.addLocal(gap);
        book.addLocal(person("Dorota", "D", "", {{"601123456", "komórkowy"}, {"12", "praca"}}));
        book.addLocal(person("Ewa", "E", "", {{"55", "inny"}}));
    }
    KsiazkaTel book;
};

TEST_F(FindByNumber, MatchRules)
{
    struct Case {
        const char* number;
        bool skipShort;
        int row;
        const char* description;
    };
    const Case cases[] = {
        {"12", false, 0, "wewnętrzny"},
        {"12", true, -1, ""},       // a short caller ID over a city line is no extension
        {"555", false, 0, "dom"},   // first row wins over B's 0555
        {"0555", false, 0, "dom"},  // the access digit: 0555 finds 555 (slot 1 of row 0)
        {"999", false, -1, ""},     // a stored 0999 is not found for 999
        {"0999", true, 1, "dom"},
        {"777", false, -1, ""},
        {"0601123456", true, 3, "komórkowy"},
        {"601123456", false, 3, "komórkowy"},
        {"55", false, 4, "inny"},
        {"055", false, -1, ""},  // the rest without "0" must have 3 characters
        {"", false, -1, ""},
        {"6011234567", false, -1, ""},
    };
    for (const Case& c : cases) {
        std::string description = "untouched";
        EXPECT_EQ(book.findByNumber(c.number, &description, c.skipShort), c.row) << c.number;
        if (c.row >= 0) {
            EXPECT_EQ(description, c.description) << c.number;
        } else {
            EXPECT_EQ(description, "untouched") << c.number;
        }
    }
    EXPECT_EQ(book.findByNumber("555", nullptr, false), 0);
}

TEST_F(FindByNumber, SearchesTheViewInItsOrder)
{
    book.filter("Dor");
    std::string description;
    EXPECT_EQ(book.findByNumber("12", &description, false), 0);
    EXPECT_EQ(description, "praca");
    EXPECT_EQ(book.findByNumber("555", &description, false), -1);

    book.showAll();
    book.setSortMode(2);  // ascending first names
    book.setSortMode(2);  // descending: Ewa, Dorota, Cezary, Bożena, Adam
    EXPECT_EQ(book.findByNumber("12", &description, false), 1);
    EXPECT_EQ(description, "praca");
    EXPECT_EQ(book.findByNumber("0555", &description, false), 3);  // B's exact 0555 now comes first
    EXPECT_EQ(description, "praca");

    // The index follows removals and additions.
    book.removeEntry(1);  // Dorota
    EXPECT_EQ(book.findByNumber("601123456", nullptr, false), -1);
    book.addGlobal(global(9, "Globalny", {{"601123456", "komórkowy"}}));
    EXPECT_EQ(book.findByNumber("601123456", nullptr, false), 4);
}

// Caller identification does not depend on what the phone book window shows.
TEST_F(FindByNumber, CallerIdentificationSearchesTheWholeBook)
{
    book.addLocal(person("Jan", "Kowalski", "", {{"601000111", "komórkowy"}}));
    book.setVisibleRows(4);
    book.filter("kow");
    book.entryAt(0);
    ASSERT_EQ(book.viewCount(), 1);

    const data::CallerName adam = data::callerName(book, "12", false);
    EXPECT_EQ(adam.firstName, "Adam");  // list order, as with no filter
    EXPECT_EQ(adam.description, "wewnętrzny");
    EXPECT_EQ(data::callerName(book, "0601123456", true).firstName, "Dorota");
    EXPECT_EQ(book.contactLabel("0999", true), "Bożena B (dom)");
    EXPECT_EQ(data::callerName(book, "777", false).lastName, "");

    book.showInternalOnly();
    EXPECT_EQ(book.contactLabel("601000111", true), "Jan Kowalski (kom.)");

    // The window's view and selection stay as they were.
    book.showAll();
    book.filter("kow");
    (void)data::callerName(book, "555", false);
    EXPECT_EQ(lastNamesInView(book), std::vector<std::string>{"Kowalski"});
    EXPECT_EQ(book.selectedRow(), 0);
}

TEST(KsiazkaTel, ContactLabel)
{
    KsiazkaTel labels;
    labels.addLocal(person("Jan", "Kowalski", "Alfa", {{"601", "komórkowy"}, {"602", "Komórkowy"}}));
    labels.addLocal(person("", "", "Beta", {{"700", ""}}));
    labels.addLocal(person("Ola", "", "", {{"800", "praca"}}));
    labels.addLocal(person("", "Nowak", "Gamma", {{"900", "rovizov"}}));
    EXPECT_EQ(labels.contactLabel("601", false), "Jan Kowalski (kom.), Alfa");
    EXPECT_EQ(labels.contactLabel("602", false), "Jan Kowalski, Alfa");  // no short form: no brackets
    EXPECT_EQ(labels.contactLabel("700", false), "Beta");
    EXPECT_EQ(labels.contactLabel("0800", true), "Ola (praca)");
    EXPECT_EQ(labels.contactLabel("900", false), "Nowak (tel.), Gamma");
    EXPECT_EQ(labels.contactLabel("123", false), "123");
}

TEST(KsiazkaTel, NumberTypeShortForms)
{
    const std::pair<const char*, const char*> table[] = {
        {"rovizov", "tel."},   {"wewnętrzny", "wewn."},
        {"komórkowy", "kom."}, {"dom", "dom"},
        {"praca", "praca"},    {"fax", "fax"},
        {"inny", "inny"},      {"Komórkowy", ""},
        {"Dom", ""},           {"", ""},
    };
    for (const auto& [description, shortForm] : table) {
        EXPECT_EQ(KsiazkaTel::numberTypeShort(description), shortForm) << description;
    }
}

TEST(KsiazkaTel, TypeAheadMatchesEitherCaseOfEachTypedLetter)
{
    KsiazkaTel book;
    book.addLocal(person("Zofia", "slowik"));
    book.addLocal(person("Ścibor", "Śliwa"));
    book.addLocal(person("Ala", "ŚLĘZAK"));
    EXPECT_EQ(book.findLastNamePrefix("s"), 0);
    EXPECT_EQ(book.findLastNamePrefix("ś"), 1);
    EXPECT_EQ(book.findLastNamePrefix("Śl"), 1);
    EXPECT_EQ(book.findLastNamePrefix("śLĘ"), 2);
    EXPECT_EQ(book.findLastNamePrefix("ślę"), 2);
    EXPECT_EQ(book.findLastNamePrefix("śliwak"), -1);
    EXPECT_EQ(book.findLastNamePrefix(""), -1);
    EXPECT_EQ(book.findFirstNamePrefix("ŚC"), 1);
    book.filter("ś");
    EXPECT_EQ(book.findLastNamePrefix("ślę"), 1);  // rows of the view
}

TEST(KsiazkaTel, SortModesAndReversal)
{
    KsiazkaTel book;
    book.addLocal(person("Zenon", "Żak", "Beta"));
    book.addLocal(person("Ewa", "Lis", "Alfa"));
    book.addLocal(person("Adam", "Łoś", "Beta"));
    book.addLocal(person("Łucja", "adamska", "Alfa"));
    book.addLocal(person("Bartek", "Zieliński", ""));
    book.addLocal(person("Adam", "Lis", "Alfa"));
    EXPECT_EQ(book.sortMode(), 1);

    const auto order = [&] {
        std::vector<std::string> out;
        for (int row = 0; row < book.viewCount(); ++row) {
            const Kontakt c = *book.viewEntry(row);
            out.push_back(c.lastName + " " + c.firstName);
        }
        return out;
    };
    book.sort();
    EXPECT_EQ(order(), (std::vector<std::string>{"adamska Łucja", "Lis Adam", "Lis Ewa", "Łoś Adam",
                                                 "Zieliński Bartek", "Żak Zenon"}));
    book.setSortMode(1);
    EXPECT_EQ(book.sortMode(), -1);
    EXPECT_EQ(order(), (std::vector<std::string>{"Żak Zenon", "Zieliński Bartek", "Łoś Adam", "Lis Ewa",
                                                 "Lis Adam", "adamska Łucja"}));
    book.setSortMode(1);
    EXPECT_EQ(book.sortMode(), 1);
    EXPECT_EQ(order().front(), "adamska Łucja");
    book.setSortMode(2);
    EXPECT_EQ(book.sortMode(), 2);
    EXPECT_EQ(order(), (std::vector<std::string>{"Lis Adam", "Łoś Adam", "Zieliński Bartek", "Lis Ewa",
                                                 "adamska Łucja", "Żak Zenon"}));
    book.setSortMode(3);
    EXPECT_EQ(order(), (std::vector<std::string>{"Zieliński Bartek", "adamska Łucja", "Lis Adam", "Lis Ewa",
                                                 "Łoś Adam", "Żak Zenon"}));
    book.setSortMode(3);
    EXPECT_EQ(order().front(), "Żak Zenon");

    // A filtered view keeps its entries through a sort, in the new order.
    book.filter("a");
    book.setSortMode(1);
    EXPECT_EQ(order(), (std::vector<std::string>{"adamska Łucja", "Lis Adam", "Lis Ewa", "Łoś Adam"}));
}

TEST(KsiazkaTel, RemoveEntryKeepsTheSelectionInTheList)
{
    KsiazkaTel book;
    for (const char* n : {"A", "B", "C"}) {
        book.addLocal(person(n, n));
    }
    ASSERT_EQ(book.entryAt(2)->lastName, "C");
    book.removeEntry(2);
    EXPECT_EQ(book.selectedRow(), 1);
    EXPECT_EQ(book.entryAt(-1)->lastName, "B");

    // In a filtered view the row names the entry shown there.
    book.addLocal(person("X", "Bis"));
    book.filter("b");
    book.removeEntry(1);
    EXPECT_EQ(lastNamesInView(book), (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(book.hasFilter());

    book.removeEntry(7);  // outside the view: nothing
    EXPECT_EQ(book.count(), 2);
}

TEST(KsiazkaTel, GlobalContactsComeAndGo)
{
    KsiazkaTel book;
    book.addLocal(person("Lokalny", "L"));
    book.addGlobal(global(5, "G5"));
    book.addGlobal(global(6, "G6"));
    book.addGlobal(global(5, "G5bis"));   // the same id twice: two entries
    book.addGlobal(global(0, "Bez id"));  // would pass for a local contact: refused
    EXPECT_EQ(book.count(), 4);
    EXPECT_EQ(book.viewEntry(1)->localId, 0);

    EXPECT_TRUE(book.removeGlobal(5));
    EXPECT_EQ(lastNamesInView(book), (std::vector<std::string>{"L", "G6", "G5bis"}));
    EXPECT_FALSE(book.removeGlobal(0));  // never a local contact
    EXPECT_FALSE(book.removeGlobal(42));

    book.filter("g");
    book.removeGlobals();
    EXPECT_TRUE(book.hasFilter());
    EXPECT_EQ(book.viewCount(), 0);
    EXPECT_EQ(book.showAll(), 1);
}

TEST(KsiazkaTel, UpdateReplacesTheEntryWithThatLocalId)
{
    KsiazkaTel book;
    book.addLocal(person("Jan", "Kowalski", "Alfa", {{"601", "komórkowy"}}));
    book.addGlobal(global(3, "Globalny"));
    Kontakt c = person("Janek", "Kowal", "Beta", {{"15", "wewnętrzny"}});
    c.localId = 1;
    c.globalId = 99;
    EXPECT_EQ(book.update(c), KsiazkaTel::UpdateResult::Updated);
    const Kontakt back = *book.viewEntry(0);
    EXPECT_EQ(back.firstName, "Janek");
    EXPECT_EQ(back.globalId, 0);
    EXPECT_EQ(back.numbers, (std::vector<Numer>{{"15", "wewnętrzny"}}));
    EXPECT_EQ(book.findByNumber("601", nullptr, false), -1);
    EXPECT_EQ(book.findByNumber("15", nullptr, false), 0);

    c.localId = 7;
    EXPECT_EQ(book.update(c), KsiazkaTel::UpdateResult::NotFound);
    c.localId = 0;  // global contacts have localId 0: they are not changed here
    EXPECT_EQ(book.update(c), KsiazkaTel::UpdateResult::NotFound);
    EXPECT_EQ(book.viewEntry(1)->lastName, "Globalny");
}

TEST(KsiazkaTel, PanelSelectionMoves)
{
    KsiazkaTel book;
    book.setVisibleRows(2);
    book.addLocal(person("A", "A"));
    EXPECT_FALSE(book.moveDown());
    EXPECT_EQ(book.cursorRow(), 0);
    book.addLocal(person("B", "B"));
    book.addLocal(person("C", "C"));
    EXPECT_TRUE(book.moveDown());
    EXPECT_TRUE(book.moveDown());
    EXPECT_FALSE(book.moveDown());
    EXPECT_EQ(book.selectedRow(), 2);
    EXPECT_EQ(book.cursorRow(), 1);
    EXPECT_TRUE(book.moveUp());
    EXPECT_EQ(book.cursorRow(), 0);
    EXPECT_TRUE(book.moveUp());
    EXPECT_FALSE(book.moveUp());
    EXPECT_EQ(book.selectedRow(), 0);
}

TEST(KsiazkaTel, SeveralNumbersOfAKind)
{
    KsiazkaTel book;
    book.addLocal(person("A", "A", "", {{"12", ""}, {"601", ""}, {"13", ""}}));
    EXPECT_TRUE(book.hasSeveralNumbers(0));
    EXPECT_TRUE(book.hasSeveralInternal(0));
    EXPECT_FALSE(book.hasSeveralExternal(0));
    EXPECT_FALSE(book.hasSeveralNumbers(1));
}

TEST(KsiazkaTel, WorkerThreadChangesWhileTheGuiReads)
{
    KsiazkaTel book;
    for (int i = 0; i < 50; ++i) {
        book.addLocal(person("Jan", "L" + std::to_string(i), "", {{std::to_string(600 + i), "dom"}}));
    }
    std::thread worker([&] {
        for (int i = 1; i <= 300; ++i) {
            const auto lock = book.hold();
            book.addGlobal(global(i, "G", {{"700", "praca"}}));
            book.sort();
            book.refilter();
            if (i % 3 == 0) {
                book.removeGlobal(i - 1);
            }
        }
    });
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(book.contactLabel("0612", true), "Jan L12 (dom)");
        book.filter(i % 2 == 0 ? "l" : "");
        (void)book.viewEntry(book.viewCount() - 1);
    }
    worker.join();
    EXPECT_EQ(book.count(), 50 + 200);
}

}  // namespace
