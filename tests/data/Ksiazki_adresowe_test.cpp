// Contacts from the address books people already use, and back out to them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Cp1250.h"
#include "common/TestFolder.h"
#include "common/Utf8.h"
#include "data/Eksport.h"
#include "data/Import_csv.h"
#include "data/Import_vcard.h"
#include "data/Ksiazka_tel.h"

namespace {

using data::CsvColumn;
using data::CsvEncoding;
using data::ImportCsv;
using data::Kontakt;
using data::KsiazkaTel;
using data::Numer;

// What a test expects of a contact.
struct Expected {
    std::string first;
    std::string last;
    std::string company;
    std::string email;
    std::vector<Numer> numbers;
    friend bool operator==(const Expected&, const Expected&) = default;
};

void PrintTo(const Expected& e, std::ostream* os)
{
    *os << "{" << e.first << "|" << e.last << "|" << e.company << "|" << e.email << "|";
    for (const Numer& n : e.numbers) {
        *os << n.number << "(" << n.description << ") ";
    }
    *os << "}";
}

Expected expectedOf(const Kontakt& c)
{
    return {c.firstName, c.lastName, c.company, c.email, c.numbers};
}

std::vector<Expected> listOf(const KsiazkaTel& list)
{
    std::vector<Expected> out;
    for (int row = 0; row < list.viewCount(); ++row) {
        out.push_back(expectedOf(*list.viewEntry(row)));
    }
    return out;
}

std::string cp1250(std::string_view utf8)
{
    return common::cp1250::fromUtf8(utf8);
}

std::string utf16le(std::string_view utf8)
{
    std::string out = "\xFF\xFE";
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = common::utf8::next(utf8, pos);
        out += static_cast<char>(cp & 0xFF);
        out += static_cast<char>((cp >> 8) & 0xFF);
    }
    return out;
}

// The desktop mail program's export: commas, every field quoted, the system's code page, a
// note over several lines with commas in it.
std::string outlookCsv()
{
    return cp1250(
        "\"Title\",\"First Name\",\"Middle Name\",\"Last Name\",\"Suffix\",\"Company\",\"Department\","
        "\"Job Title\",\"Business Street\",\"Business City\",\"Business Postal Code\",\"Business Fax\","
        "\"Business Phone\",\"Business Phone 2\",\"Home Phone\",\"Mobile Phone\",\"Other Phone\",\"Pager\","
        "\"E-mail Address\",\"E-mail Display Name\",\"E-mail 2 Address\",\"Notes\"\r\n"
        "\"\",\"Grzegorz\",\"\",\"Brzęczyszczykiewicz\",\"\",\"Łódzkie Zakłady, S.A.\",\"Zakupy\","
        "\"Kierownik\",\"ul. Piotrkowska 1\",\"Łódź\",\"90-001\",\"+48 42 111 22 34\",\"+48 42 111 22 33\","
        "\"\",\"\",\"+48 601 100 200\",\"\",\"\",\"g.brzeczyszczykiewicz@lzz.pl\","
        "\"Grzegorz B. (g.brzeczyszczykiewicz@lzz.pl)\",\"gb@poczta.pl\",\"Dzwonić rano,\r\nnie w "
        "piątki\"\r\n"
        "\"\",\"Agnieszka\",\"\",\"Wiśniewska\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
        "\"22 654 32 10\",\"512 345 678\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
        "\"\",\"Bez\",\"\",\"Numeru\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
        "\"bez@numeru.pl\",\"\",\"\",\"\"\r\n");
}

// The web address book's export: commas, UTF-8, typed numbers, " ::: " lists.
std::string googleCsv()
{
    return "Name,Given Name,Additional Name,Family Name,Yomi Name,Given Name Yomi,Additional Name Yomi,"
           "Family Name Yomi,Name Prefix,Name Suffix,Initials,Nickname,Short Name,Maiden Name,Birthday,"
           "Gender,Location,Billing Information,Directory Server,Mileage,Occupation,Hobby,Sensitivity,"
           "Priority,Subject,Notes,Language,Photo,Group Membership,E-mail 1 - Type,E-mail 1 - Value,"
           "E-mail 2 - Type,E-mail 2 - Value,Phone 1 - Type,Phone 1 - Value,Phone 2 - Type,Phone 2 - Value,"
           "Phone 3 - Type,Phone 3 - Value,Organization 1 - Type,Organization 1 - Name,Organization 1 - "
           "Title\n"
           "Małgorzata Żółć,Małgorzata,,Żółć,,,,,,,,,,,,,,,,,,,,,,,,,* myContacts,* "
           "Home,gosia@example.pl,Work,"
           "m.zolc@firma.pl,Mobile,+48 600 700 800 ::: +48 600 700 801,Work Fax,22 100 20 30,Asystentka,"
           "22 100 20 31,,Firma Sp. z o.o.,Prezes\n"
           "Tomasz Kot,Tomasz,,Kot,,,,,,,,,,,,,,,,,,,,,,,,,* myContacts,,,,,* Main,\"+48 (22) "
           "555-12-12\",,,,,"
           ",,\n"
           "Sam Adres,Sam,,Adres,,,,,,,,,,,,,,,,,,,,,,,,,* myContacts,* Home,sam@adres.pl,,,,,,,,,,,\n";
}

// A Polish spreadsheet saved as CSV: ";" and Windows-1250, commas inside unquoted cells.
std::string spreadsheetCsv()
{
    return cp1250(
        "Imię;Nazwisko;Firma;Telefon;Komórka;E-mail\r\n"
        "Jerzy;Świątek;Sklep \"Pod Lipą\", Kraków;12 411 22 33;601 222 333;jerzy@lipa.pl\r\n"
        "Halina;Kęsik;;;603 444 555;\r\n"
        ";;Firma bez nazwiska;22 000 00 00;;\r\n");
}

// A spreadsheet's "Unicode text": UTF-16 with a mark, tabs between the cells.
std::string unicodeText()
{
    return utf16le(
        "Imię\tNazwisko\tTelefon komórkowy\tTelefon służbowy\r\n"
        "Ewa\tŁukasik\t604 555 666\t22 333 44 55\r\n"
        "Ćwik\t\t605 000 111\t\r\n");
}

TEST(AddressBookImport, CsvFilesAsTheyComeFromAddressBooks)
{
    struct Case {
        const char* name;
        std::string bytes;
        char separator;
        CsvEncoding encoding;
        std::vector<Expected> contacts;
    };
    const Case cases[] = {
        {"mail program",
         outlookCsv(),
         ',',
         CsvEncoding::Windows1250,
         {{"Grzegorz",
           "Brzęczyszczykiewicz",
           "Łódzkie Zakłady, S.A.",
           "g.brzeczyszczykiewicz@lzz.pl",
           {{"+48 42 111 22 34", "Fax"}, {"+48 42 111 22 33", "Praca"}, {"+48 601 100 200", "Komórkowy"}}},
          {"Agnieszka", "Wiśniewska", "", "", {{"22 654 32 10", "Dom"}, {"512 345 678", "Komórkowy"}}}}},
        {"web address book",
         googleCsv(),
         ',',
         CsvEncoding::Utf8,
         {{"Małgorzata",
           "Żółć",
           "Firma Sp. z o.o.",
           "gosia@example.pl",
           {{"+48 600 700 800", "Komórkowy"},
            {"+48 600 700 801", "Komórkowy"},
            {"22 100 20 30", "Fax"},
            {"22 100 20 31", "Asystentka"}}},
          {"Tomasz", "Kot", "", "", {{"+48 (22) 555-12-12", "Rovizov"}}}}},
        {"Polish spreadsheet",
         spreadsheetCsv(),
         ';',
         CsvEncoding::Windows1250,
         {{"Jerzy",
           "Świątek",
           "Sklep \"Pod Lipą\", Kraków",
           "jerzy@lipa.pl",
           {{"12 411 22 33", "Rovizov"}, {"601 222 333", "Komórkowy"}}},
          {"Halina", "Kęsik", "", "", {{"603 444 555", "Komórkowy"}}}}},
        {"UTF-16 text with tabs",
         unicodeText(),
         '\t',
         CsvEncoding::Utf16,
         {{"Ewa", "Łukasik", "", "", {{"604 555 666", "Komórkowy"}, {"22 333 44 55", "Praca"}}},
          {"Ćwik", "", "", "", {{"605 000 111", "Komórkowy"}}}}},
    };
    for (const Case& c : cases) {
        const ImportCsv csv(c.bytes);
        ASSERT_EQ(csv.status(), data::CsvRead::Status::Ok) << c.name;
        EXPECT_EQ(csv.separator(), c.separator) << c.name;
        EXPECT_EQ(csv.encoding(), c.encoding) << c.name;
        EXPECT_TRUE(csv.headerRecognised()) << c.name;
        EXPECT_FALSE(csv.isIncluded(0)) << c.name;
        KsiazkaTel list;
        const ImportCsv::Result r = csv.buildContacts(list);
        EXPECT_FALSE(r.noNameColumn) << c.name;
        EXPECT_EQ(listOf(list), c.contacts) << c.name;
    }
}

TEST(AddressBookImport, TheUserCanStillChangeWhatWasFoundOut)
{
    ImportCsv csv(spreadsheetCsv());
    ASSERT_EQ(csv.columnType(4), CsvColumn::Mobile);
    EXPECT_EQ(csv.header(0), "Imię");
    csv.setColumnType(4, CsvColumn::None);
    csv.toggleRow(1);  // Jerzy left out
    KsiazkaTel list;
    EXPECT_EQ(csv.buildContacts(list).imported, 0);  // Halina has no number left
    EXPECT_EQ(list.count(), 0);

    // Read as UTF-8 and with commas, the same bytes give other cells; the header row is not
    // recognised then, and nothing is mapped.
    csv.reread({',', CsvEncoding::Utf8});
    EXPECT_EQ(csv.separator(), ',');
    EXPECT_EQ(csv.encoding(), CsvEncoding::Utf8);
    EXPECT_FALSE(csv.headerRecognised());
    EXPECT_TRUE(csv.isIncluded(0));
    EXPECT_EQ(csv.cell(0, 0), "Imi?;Nazwisko;Firma;Telefon;Kom?rka;E-mail");
    csv.reread({});
    EXPECT_TRUE(csv.headerRecognised());
    EXPECT_EQ(csv.cell(1, 1), "Świątek");

    // A file of data alone: no header row, nothing mapped.
    const ImportCsv plain(std::string("Jan;Kowalski;601\nAnna;Nowak;602\n"));
    EXPECT_FALSE(plain.headerRecognised());
    EXPECT_EQ(plain.columnType(0), CsvColumn::None);
}

TEST(AddressBookImport, SeparatorDetection)
{
    struct Case {
        const char* text;
        char separator;
    };
    const Case cases[] = {
        {"a;b;c\n1;2;3\n", ';'},
        {"a,b,c\n1,2,3\n", ','},
        {"a\tb\n1\t2\n", '\t'},
        {"Imię;Nazwisko;Firma\nJan;Kowalski;Alfa, Beta i S-ka\n", ';'},  // commas in a cell
        {"\"a;b\",c,d\n\"e;f\",g,h\n", ','},                             // quoted separators
        {"one column\nonly\n", ';'},
        {"", ';'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(data::detectSeparator(c.text), c.separator) << c.text;
    }
}

TEST(AddressBookImport, VcardFilesOfEveryVersion)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Expected> contacts;
    };
    const Case cases[] = {
        {"2.1 from a phone",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=C5=BBak;Pawe=C5=82;;;\r\n"
         "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Pawe=C5=82 =C5=BBak\r\n"
         "TEL;CELL;PREF:+48601000001\r\nTEL;HOME:+48221000001\r\nEND:VCARD\r\n",
         {{"Paweł", "Żak", "", "", {{"+48601000001", "Komórkowy"}, {"+48221000001", "Dom"}}}}},
        {"3.0 from a mail program",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Kowalczyk;Iwona;;;\r\nFN:Iwona Kowalczyk\r\n"
         "ORG:Urząd Gminy\\, Wydział Spraw;\r\nEMAIL;TYPE=INTERNET,PREF:iwona@gmina.pl\r\n"
         "TEL;TYPE=WORK,VOICE:22 700 00 01\r\nTEL;TYPE=WORK,FAX:22 700 00 02\r\nEND:VCARD\r\n"
         "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bez Numeru\r\nEND:VCARD\r\n",
         {{"Iwona",
           "Kowalczyk",
           "Urząd Gminy, Wydział Spraw",
           "iwona@gmina.pl",
           {{"22 700 00 01", "Praca"}, {"22 700 00 02", "Fax"}}}}},
        {"4.0 from a web address book",
         "BEGIN:VCARD\nVERSION:4.0\nFN:Robert Lis\nN:Lis;Robert;;;\n"
         "TEL;VALUE=uri;TYPE=\"cell,voice\":tel:+48-602-000-003\nTEL;VALUE=uri;TYPE=other:tel:+48-22-000-03\n"
         "END:VCARD\n",
         {{"Robert", "Lis", "", "", {{"+48-602-000-003", "Komórkowy"}, {"+48-22-000-03", "Inny"}}}}},
    };
    for (const Case& c : cases) {
        std::vector<Expected> got;
        for (const Kontakt& k : data::ImportVcard::parse(c.bytes)) {
            got.push_back(expectedOf(k));
        }
        EXPECT_EQ(got, c.contacts) << c.name;
    }
}

// A book of the cases that break writers: Polish letters, separators and quotes in texts,
// fifteen numbers, a long company, a global contact.
KsiazkaTel& exportBook()
{
    static KsiazkaTel book;
    if (book.count() == 0) {
        Kontakt a;
        a.firstName = "Zażółć";
        a.lastName = "Gęślą-Jaźń";
        a.company = "Alfa; Beta, \"Gamma\" i Wspólnicy Spółka Komandytowa z siedzibą w Łodzi";
        a.email = "zazolc@example.pl";
        a.numbers = {{"601 234 567", "komórkowy"},
                     {"12", "wewnętrzny"},
                     {"+48 22 123 45 67", "praca"},
                     {"22 765 43 21", "fax"},
                     {"600000000", "Mój własny opis"}};
        book.addLocal(a);
        Kontakt full;
        full.lastName = "Piętnaście";
        for (int i = 0; i < 15; ++i) {
            full.numbers.push_back({std::to_string(500000000 + i), i % 2 == 0 ? "dom" : "inny"});
        }
        book.addLocal(full);
        Kontakt g;
        g.globalId = 44;
        g.company = "Tylko Firma";
        g.numbers = {{"22 500 60 70", "rovizov"}};
        book.addGlobal(g);
        book.sort();
    }
    return book;
}

TEST(AddressBookExport, CsvComesBackAsItWent)
{
    const std::vector<Kontakt> all = data::contactsToExport(exportBook(), data::EksportZakres::All);
    ASSERT_EQ(all.size(), 3u);
    ImportCsv csv(data::exportCsv(all));
    EXPECT_EQ(csv.separator(), ',');
    EXPECT_EQ(csv.encoding(), CsvEncoding::Utf8);
    ASSERT_TRUE(csv.headerRecognised());
    KsiazkaTel list;
    EXPECT_EQ(csv.buildContacts(list).imported, 2);  // the global one has no name to import by
    std::vector<Expected> expected;
    for (const Kontakt& c : all) {
        if (!c.firstName.empty() || !c.lastName.empty()) {
            expected.push_back(expectedOf(c));
        }
    }
    EXPECT_EQ(listOf(list), expected);
}

TEST(AddressBookExport, VcardComesBackInTheImportsWords)
{
    const std::vector<Kontakt> local = data::contactsToExport(exportBook(), data::EksportZakres::Local);
    ASSERT_EQ(local.size(), 2u);
    const std::string vcf = data::exportVcard(local);
    for (std::size_t start = 0; start < vcf.size();) {
        const std::size_t end = vcf.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        EXPECT_LE(end - start, 75u) << vcf.substr(start, end - start);  // folded
        start = end + 2;
    }
    const std::vector<Kontakt> back = data::ImportVcard::parse(vcf);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(expectedOf(back[0]),
              (Expected{"Zażółć",
                        "Gęślą-Jaźń",
                        local[0].company,  // cut to 60 characters when it entered the book
                        "zazolc@example.pl",
                        {{"601 234 567", "Komórkowy"},
                         {"12", "Rovizov"},
                         {"+48 22 123 45 67", "Praca"},
                         {"22 765 43 21", "Fax"},
                         {"600000000", "Rovizov"}}}));
    EXPECT_EQ(back[1].numbers.size(), 15u);
    EXPECT_EQ(back[1].numbers[1], (Numer{"500000001", "Inny"}));

    const std::vector<Kontakt> global = data::contactsToExport(exportBook(), data::EksportZakres::Global);
    ASSERT_EQ(global.size(), 1u);
    EXPECT_NE(data::exportVcard(global).find("FN:Tylko Firma\r\n"), std::string::npos);
}

TEST(AddressBookExport, WritesTheFileAndSaysSo)
{
    testing_support::TestFolder folder;
    const data::Komunikat done = data::EksportDialog::write(exportBook(), data::EksportZakres::All,
                                                            data::EksportFormat::Vcard, folder / "k.vcf");
    EXPECT_EQ(done.text, "Zapisano 3 kontakty w pliku k.vcf.");
    EXPECT_EQ(data::ImportVcard::parse(folder.read("k.vcf")).size(), 3u);
    const data::Komunikat failed = data::EksportDialog::write(
        exportBook(), data::EksportZakres::All, data::EksportFormat::Csv, folder / "brak" / "k.csv");
    EXPECT_EQ(failed.icon, data::KomunikatIcon::Error);
    KsiazkaTel empty;
    EXPECT_TRUE(data::EksportDialog::check(empty, data::EksportZakres::All));
    EXPECT_FALSE(data::EksportDialog::check(exportBook(), data::EksportZakres::Global));
}

}  // namespace
