#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/TestFolder.h"
#include "common/Utf8.h"
#include "data/Csv_reader.h"
#include "data/Import_csv.h"
#include "data/Import_lista.h"
#include "data/Import_vcard.h"
#include "data/Ksiazka_tel.h"
#include "data/Outlookcontacts.h"

namespace {

using data::CsvColumn;
using data::CsvTable;
using data::ImportCsv;
using data::Kontakt;
using data::KsiazkaTel;
using data::Numer;
using Rows = std::vector<std::vector<std::string>>;

const std::filesystem::path kData = ROVIZOV_TEST_DATA;

// A string literal with the zero bytes in it.
template <std::size_t N>
std::string raw(const char (&literal)[N])
{
    return std::string(literal, N - 1);
}

// A UTF-8 text as UTF-16 bytes.
std::string utf16(std::string_view utf8, bool bigEndian)
{
    std::string out;
    const auto unit = [&](char32_t u) {
        const char high = static_cast<char>(u >> 8);
        const char low = static_cast<char>(u & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    };
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = common::utf8::next(utf8, pos);
        if (cp >= 0x10000) {
            unit(0xD800 + ((cp - 0x10000) >> 10));
            unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            unit(cp);
        }
    }
    return out;
}

// The table's rows, each up to its last non-empty cell.
Rows rowsOf(const CsvTable& t)
{
    Rows rows(t.rowCount());
    for (std::size_t r = 0; r < t.rowCount(); ++r) {
        for (std::size_t c = 0; c < t.columnCount(); ++c) {
            rows[r].push_back(t.cell(r, c));
        }
        while (!rows[r].empty() && rows[r].back().empty()) {
            rows[r].pop_back();
        }
    }
    return rows;
}

TEST(CsvReader, Parsing)
{
    struct Case {
        const char* name;
        std::string text;
        Rows rows;
    };
    const Case cases[] = {
        {"quoting as the import window describes it", "a;\"b;c\";\"d\"\"e\"\n", {{"a", "b;c", "d\"e"}}},
        {"missing final line break", "a;b\nc", {{"a", "b"}, {"c"}}},
        {"blanks, tabs and CR trimmed", " a \t;\tb\r\n c\r\n", {{"a", "b"}, {"c"}}},
        {"quoted keeps blanks, drops the CR after it", "\" a \"\r\n", {{" a "}}},
        {"line break inside quotes", "\"x\ny\";z\n", {{"x\ny", "z"}}},
        // A line without text takes no row; a line's empty cells at its end take no column.
        {"empty fields and short lines", ";;\nq;;\n\"\"\n;b\n\r\n", {{"q"}, {"", "b"}}},
        {"quote inside an unquoted field", "ab\"c;d\n", {{"ab\"c", "d"}}},
        {"text after a closing quote joins", "\"ab\"cd;e\n", {{"abcd", "e"}}},
        {"blank after a closing quote is kept inside", "\"Big\" Company;x\n", {{"Big Company", "x"}}},
        {"blanks after a closing quote dropped at the end", "\"abc\" \t;d\r\n", {{"abc", "d"}}},
        {"unterminated quote runs to the end", "a;\"b;c\nd", {{"a", "b;c\nd"}}},
        {"unterminated quote keeps no final line break", "a;\"b\r\n", {{"a", "b"}}},
        {"separator before the end of the file", "a;", {{"a"}}},
        {"Windows-1250 text", "\xA3\xF3\x64\xBF;\x9C\n", {{"Łódż", "ś"}}},
        {"UTF-8 text behind a byte-order mark", "\xEF\xBB\xBFŁódź;\"Żak\"\r\n", {{"Łódź", "Żak"}}},
        {"UTF-8 text without a mark", "Ścisło;ąę\n", {{"Ścisło", "ąę"}}},
        {"empty file", "", {}},
        {"lone quote", "\"", {}},
        {"quoted line break at the end", "\"a\nb\"", {{"a\nb"}}},
        {"UTF-16 with its mark, as spreadsheets save it",
         utf16("\uFEFFImię;Telefon\r\nŁukasz;601\r\n", false),
         {{"Imię", "Telefon"}, {"Łukasz", "601"}}},
        {"UTF-16, big-endian", utf16("\uFEFFŻak;\"a;b\"\n", true), {{"Żak", "a;b"}}},
        {"UTF-16 without a mark", utf16("Jan;601\r\nEwa;602\r\n", false), {{"Jan", "601"}, {"Ewa", "602"}}},
        {"UTF-16 surrogate pair and a lone one",
         utf16("\uFEFFa😀;b", false) + raw("\x00\xD8"),
         {{"a😀", "b\uFFFD"}}},
        {"a byte-order mark on Windows-1250 text", "\xEF\xBB\xBFJan;\xA3\n", {{"Jan", "Ł"}}},
        {"zero bytes are no characters",
         raw("J\0an;\0;\"6\x00"
             "01\"\n\0\n"),
         {{"Jan", "", "601"}}},
    };
    for (const Case& c : cases) {
        const data::CsvRead read = data::parseCsv(c.text);
        ASSERT_TRUE(read.ok()) << c.name;
        EXPECT_EQ(rowsOf(read.table), c.rows) << c.name;
        std::size_t widest = 0;
        for (const auto& r : c.rows) {
            widest = std::max(widest, r.size());
        }
        EXPECT_EQ(read.table.columnCount(), widest) << c.name;
    }
}

TEST(CsvReader, RefusesUtf32)
{
    const data::CsvRead utf32 = data::parseCsv(raw("\xFF\xFE\0\0J\0\0\0"));
    EXPECT_EQ(utf32.status, data::CsvRead::Status::UnsupportedEncoding);
    EXPECT_EQ(utf32.table.rowCount(), 0u);
}

TEST(CsvReader, AtMostSoManyColumns)
{
    std::string line;
    for (std::size_t c = 0; c <= CsvTable::kMaxColumns; ++c) {
        line += "k" + std::to_string(c) + ";";
    }
    const data::CsvRead read = data::parseCsv(line + "\nx\n");
    ASSERT_EQ(read.table.rowCount(), 2u);
    EXPECT_EQ(read.table.columnCount(), CsvTable::kMaxColumns);
    EXPECT_EQ(read.table.cell(0, CsvTable::kMaxColumns - 1), "k255");
    EXPECT_EQ(read.table.cell(0, CsvTable::kMaxColumns), "");
    EXPECT_EQ(read.table.cell(1, 0), "x");
}

TEST(CsvReader, SpreadsheetExportWithSemicolonsAndCrLf)
{
    const data::CsvRead read = data::readCsvFile(kData / "kontakty_arkusz.csv");
    ASSERT_TRUE(read.ok());
    const Rows rows = rowsOf(read.table);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(read.table.columnCount(), 7u);
    EXPECT_EQ(rows[0][1], "Imię");
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Kowalski", "Jan", "Przedsiębiorstwo \"Alfa\" Sp. z o.o.",
                                                 "22 123 45 67", "601 234 567", "jan.kowalski@alfa.pl"}));
    EXPECT_EQ(rows[2][4], "602 345 678");
    EXPECT_EQ(rows[2][6], "klientka; VIP");
    EXPECT_EQ(rows[6][6], "linia 1\r\nlinia 2");
    EXPECT_EQ(read.table.cell(1, 6), "");
    EXPECT_EQ(read.table.cell(7, 0), "");
    EXPECT_EQ(data::readCsvFile(kData / "brak.csv").status, data::CsvRead::Status::Unreadable);
}

class BuildContacts : public ::testing::Test {
protected:
    // Columns: last name, first name, company, work number, mobile, e-mail, notes.
    ImportCsv mapped()
    {
        ImportCsv csv(data::readCsvFile(kData / "kontakty_arkusz.csv").table);
        csv.toggleRow(0);  // the header line
        csv.setColumnType(0, CsvColumn::LastName);
        csv.setColumnType(1, CsvColumn::FirstName);
        csv.setColumnType(2, CsvColumn::Company);
        csv.setColumnType(3, CsvColumn::Work);
        csv.setColumnType(4, CsvColumn::Mobile);
        csv.setColumnType(5, CsvColumn::Email);
        return csv;
    }
    KsiazkaTel list;
};

TEST_F(BuildContacts, RowsWithANameAndANumberBecomeContacts)
{
    const ImportCsv csv = mapped();
    EXPECT_EQ(csv.header(3), "Praca");
    EXPECT_EQ(csv.header(6), "");
    const ImportCsv::Result r = csv.buildContacts(list);
    EXPECT_FALSE(r.noNameColumn);
    EXPECT_EQ(r.imported, 4);  // no number: Bez Numeru; no name: Tylko Firma
    ASSERT_EQ(list.count(), 4);
    const Kontakt jan = *list.viewEntry(0);
    EXPECT_EQ(jan.firstName, "Jan");
    EXPECT_EQ(jan.lastName, "Kowalski");
    EXPECT_EQ(jan.company, "Przedsiębiorstwo \"Alfa\" Sp. z o.o.");
    EXPECT_EQ(jan.email, "jan.kowalski@alfa.pl");
    EXPECT_EQ(jan.numbers, (std::vector<Numer>{{"22 123 45 67", "Praca"}, {"601 234 567", "Komórkowy"}}));
    EXPECT_EQ(list.viewEntry(1)->numbers, (std::vector<Numer>{{"602 345 678", "Komórkowy"}}));
    EXPECT_EQ(list.viewEntry(2)->numbers, (std::vector<Numer>{{"15", "Praca"}}));
    EXPECT_TRUE(list.viewEntry(2)->hasInternal);
    EXPECT_EQ(ImportCsv::reportText(r.imported), "Zaimportowano 4 nowych wpisów do ksiązki.");

    // The same rows again: all duplicates in the list, still counted.
    EXPECT_EQ(csv.buildContacts(list).imported, 4);
    EXPECT_EQ(list.count(), 4);
}

TEST_F(BuildContacts, NameColumns)
{
    ImportCsv csv = mapped();
    csv.setColumnType(1, CsvColumn::None);  // last names alone are enough
    EXPECT_EQ(csv.buildContacts(list).imported, 4);
    EXPECT_EQ(list.viewEntry(0)->firstName, "");

    csv.setColumnType(0, CsvColumn::FirstName);
    csv.setColumnType(0, CsvColumn::None);  // taken back: no longer a name column
    const ImportCsv::Result none = csv.buildContacts(list);
    EXPECT_TRUE(none.noNameColumn);
    EXPECT_EQ(none.imported, 0);
}

TEST_F(BuildContacts, ExcludedRowsAndTheEmptyReport)
{
    ImportCsv csv = mapped();
    for (std::size_t r = 1; r < csv.rowCount(); ++r) {
        csv.toggleRow(r);
    }
    EXPECT_FALSE(csv.isIncluded(3));
    const ImportCsv::Result r = csv.buildContacts(list);
    EXPECT_EQ(r.imported, 0);
    EXPECT_EQ(ImportCsv::reportText(r.imported),
              "Nie zaimportowano żadnego kontaktu. Brak numerów telefonów w wybranych pozycach.");
    csv.toggleRow(99);  // outside the table: nothing
}

TEST(ImportCsvLimits, AtMostFifteenNumbers)
{
    std::string line = "Jan";
    for (int i = 0; i < 17; ++i) {
        line += ";" + std::to_string(100 + i);
    }
    ImportCsv csv(data::parseCsv(line).table);
    csv.setColumnType(0, CsvColumn::FirstName);
    for (std::size_t c = 1; c <= 17; ++c) {
        csv.setColumnType(c, CsvColumn::Other);
    }
    KsiazkaTel list;
    EXPECT_EQ(csv.buildContacts(list).imported, 1);
    const Kontakt k = *list.viewEntry(0);
    ASSERT_EQ(k.numbers.size(), 15u);
    EXPECT_EQ(k.numbers[14], (Numer{"114", "Inny"}));
}

// A cell that holds only a zero byte is empty: it neither names the contact nor gives it a
// number.
TEST(ImportCsvLimits, ZeroBytesGiveNoNameAndNoNumber)
{
    ImportCsv csv(data::parseCsv(raw("\0;601\nJan;\0\nEwa;\x00"
                                     "602\n"))
                      .table);
    csv.setColumnType(0, CsvColumn::FirstName);
    csv.setColumnType(1, CsvColumn::Mobile);
    KsiazkaTel list;
    EXPECT_EQ(csv.buildContacts(list).imported, 1);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.viewEntry(0)->firstName, "Ewa");
    EXPECT_EQ(list.viewEntry(0)->numbers, (std::vector<Numer>{{"602", "Komórkowy"}}));
}

TEST(ImportLista, AddsEveryEntryOnceAndSkipsDuplicates)
{
    KsiazkaTel list;
    Kontakt a;
    a.lastName = "Kowalski";
    a.numbers = {{"601", "Komórkowy"}};
    list.addLocal(a);
    a.lastName = "Nowak";
    list.addLocal(a);
    KsiazkaTel book;
    a.lastName = "Kowalski";
    book.addLocal(a);  // already in the book
    EXPECT_EQ(data::ImportLista::addAll(list, book), 1);
    EXPECT_EQ(data::ImportLista::addAll(list, book), 0);  // the second press adds nothing
    EXPECT_EQ(book.count(), 2);
    EXPECT_EQ(book.viewEntry(1)->localId, 2);
}

TEST(Outlookcontacts, FieldMappingAndFailureHere)
{
    const std::map<std::string, std::string, std::less<>> item = {{"FirstName", "Jan"},
                                                                  {"LastName", "Kowalski"},
                                                                  {"MobileTelephoneNumber", "601"},
                                                                  {"HomeFaxNumber", "22 1"}};
    const Kontakt c = data::Outlookcontacts::contactFrom([&](std::string_view p) {
        const auto it = item.find(p);
        return it == item.end() ? std::string() : it->second;
    });
    EXPECT_EQ(c.firstName, "Jan");
    EXPECT_EQ(c.numbers, (std::vector<Numer>{{"601", "Komórkowy"}, {"22 1", "Fax"}}));

    KsiazkaTel list;
    list.addLocal(c);
    EXPECT_FALSE(data::Outlookcontacts::importInto(list));
    EXPECT_EQ(list.count(), 0);
}

TEST(ImportVcard, Version3File)
{
    KsiazkaTel list;
    const auto r = data::ImportVcard::importInto(kData / "kontakty_v3.vcf", list);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->cards, 3);
    EXPECT_EQ(r->imported, 2);  // Adam has no number
    ASSERT_EQ(list.count(), 2);
    const Kontakt ewa = *list.viewEntry(0);
    EXPECT_EQ(ewa.firstName, "Ewa");
    EXPECT_EQ(ewa.lastName, "Kowalska");
    EXPECT_EQ(ewa.company, "Biuro Projektowe, Kraków");
    EXPECT_EQ(ewa.email, "ewa.kowalska@biuro-projektowe.pl");
    EXPECT_EQ(ewa.numbers, (std::vector<Numer>{{"+48 601 222 333", "Komórkowy"},
                                               {"12 345 67 89", "Praca"},
                                               {"12 987 65 43", "Dom"},
                                               {"12 345 67 90", "Fax"},
                                               {"16", "Rovizov"}}));
    const Kontakt piotr = *list.viewEntry(1);
    EXPECT_EQ(piotr.lastName, "Nowak");
    EXPECT_EQ(piotr.email, "p.nowak@example.com");
    EXPECT_EQ(piotr.numbers, (std::vector<Numer>{{"22 555 66 77", "Rovizov"}}));
}

TEST(ImportVcard, Version4File)
{
    KsiazkaTel list;
    const auto r = data::ImportVcard::importInto(kData / "kontakty_v4.vcf", list);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->imported, 2);
    const Kontakt zofia = *list.viewEntry(0);
    EXPECT_EQ(zofia.firstName, "Zofia");
    EXPECT_EQ(zofia.lastName, "Żak-Wróblewska");
    EXPECT_EQ(zofia.company, "Szpital Miejski");
    EXPECT_EQ(zofia.numbers, (std::vector<Numer>{{"+48-603-444-555", "Komórkowy"},
                                                 {"+48-22-600-70-80", "Praca"},
                                                 {"+48-22-111-22-33", "Dom"},
                                                 {"+48-22-999-00-11", "Inny"}}));
    const Kontakt hotel = *list.viewEntry(1);  // no N: the name comes from FN
    EXPECT_EQ(hotel.firstName, "Recepcja Hotelu Pod");
    EXPECT_EQ(hotel.lastName, "Różą");
    EXPECT_EQ(hotel.company, "Hotel Pod Różą");
    EXPECT_FALSE(data::ImportVcard::importInto(kData / "brak.vcf", list).has_value());
}

// vCard 2.1 as phones export it: behind a byte-order mark, names in quoted-printable with
// a charset, soft line breaks inside a name and inside a character.
TEST(ImportVcard, Version21File)
{
    KsiazkaTel list;
    const auto r = data::ImportVcard::importInto(kData / "kontakty_v21.vcf", list);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->cards, 3);
    ASSERT_EQ(list.count(), 3);
    const Kontakt stanislaw = *list.viewEntry(0);
    EXPECT_EQ(stanislaw.firstName, "Stanisław");
    EXPECT_EQ(stanislaw.lastName, "Żółkiewski");
    EXPECT_EQ(stanislaw.company, "Przedsiębiorstwo Handlowe Łódź");
    EXPECT_EQ(stanislaw.email, "s.zolkiewski@example.pl");
    EXPECT_EQ(stanislaw.numbers,
              (std::vector<Numer>{{"+48601222333", "Komórkowy"}, {"22 123 45 67", "Praca"}}));
    const Kontakt lucja = *list.viewEntry(1);  // ISO-8859-2: Ś and Ł are not where Windows-1250 has them
    EXPECT_EQ(lucja.firstName, "Łucja");
    EXPECT_EQ(lucja.lastName, "Śliwa");
    const Kontakt adam = *list.viewEntry(2);  // Windows-1250, the name from FN
    EXPECT_EQ(adam.firstName, "Adam");
    EXPECT_EQ(adam.lastName, "Świętosławski");
    EXPECT_EQ(adam.numbers, (std::vector<Numer>{{"12 345 67 89", "Dom"}}));
}

TEST(ImportVcard, OddInput)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lastNames;
    };
    const Case cases[] = {
        {"Windows-1250 only", "BEGIN:VCARD\nN:\xA3\xF3\x64\xBF;A\nTEL:1\nEND:VCARD\n", {"Łódż"}},
        {"card left open", "BEGIN:VCARD\nN:A;B\nTEL:1\n", {}},
        {"END without BEGIN", "N:A;B\nTEL:1\nEND:VCARD\n", {}},
        {"lower-case names, no final line break",
         "begin:vcard\nn:Lis;Ewa\ntel;type=cell:2\nend:vcard",
         {"Lis"}},
        {"colon inside a quoted parameter", "BEGIN:VCARD\nN:A;B\nTEL;X=\"a:b\":3\nEND:VCARD\n", {"A"}},
        {"line without colon", "BEGIN:VCARD\nGARBAGE\nN:A;B\nTEL:3\nEND:VCARD\n", {"A"}},
        {"byte-order mark before the first card",
         "\xEF\xBB\xBF"
         "BEGIN:VCARD\nN:A;B\nTEL:1\nEND:VCARD\n",
         {"A"}},
        {"UTF-16 with its mark",
         utf16("\uFEFFBEGIN:VCARD\r\nN:Żak;Ewa\r\nTEL:1\r\nEND:VCARD\r\n", false),
         {"Żak"}},
        {"8-bit value with its charset",
         "BEGIN:VCARD\nN;CHARSET=ISO-8859-2:\xA6mia\xB3y;Jan\nTEL:1\nEND:VCARD\n",
         {"Śmiały"}},
        {"quoted-printable without a charset",
         "BEGIN:VCARD\nN;QUOTED-PRINTABLE:=A3=F3d=BF;A\nTEL:1\nEND:VCARD\n",
         {"Łódż"}},
        {"broken quoted-printable kept as it is",
         "BEGIN:VCARD\nN;ENCODING=QUOTED-PRINTABLE:A=ZZ=4;B\nTEL:1\nEND:VCARD\n",
         {"A=ZZ=4"}},
        {"soft line break that ends the file", "BEGIN:VCARD\nN;QUOTED-PRINTABLE:A=", {}},
        {"UTF-32 refused", raw("\xFF\xFE\0\0") + utf16("BEGIN:VCARD\nN:A\nTEL:1\nEND:VCARD\n", false), {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const Kontakt& k : data::ImportVcard::parse(c.text)) {
            got.push_back(k.lastName);
        }
        EXPECT_EQ(got, c.lastNames) << c.name;
    }
}

}  // namespace
