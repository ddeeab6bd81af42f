// Caller identification that survives how a number was written.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/TestFolder.h"
#include "data/Konfiguracja.h"
#include "data/Ksiazka_tel.h"
#include "data/Numer_normalny.h"
#include "data/Ustawienia_numerow.h"

namespace {

using data::Kontakt;
using data::KsiazkaTel;
using data::Numer;
using testing_support::TestFolder;

Kontakt person(std::string last, std::vector<Numer> numbers)
{
    Kontakt c;
    c.lastName = std::move(last);
    c.numbers = std::move(numbers);
    return c;
}

TEST(NormalNumber, Forms)
{
    struct Case {
        const char* number;
        const char* country;
        const char* normal;
    };
    const Case cases[] = {
        {"601234567", "48", "601234567"},
        {"+48 601 234 567", "48", "601234567"},
        {"  +48-601-234-567", "48", "601234567"},
        {"0048601234567", "48", "601234567"},
        {"0601234567", "48", "601234567"},  // the access digit
        {"(22) 123-45-67", "48", "221234567"},
        {"022 123 45 67", "48", "221234567"},  // the old trunk prefix
        {"+48 (0) 22 123 45 67", "48", "221234567"},
        {"+49 30 1234567", "48", "+49301234567"},  // another country keeps its code
        {"0049301234567", "48", "+49301234567"},
        {"+48 601 234 567", "49", "+48601234567"},  // the home country is a setting
        {"+48 601 234 567", "", "+48601234567"},
        {"601 234 567 w. 12", "48", "60123456712"},  // only digits count
        {"12", "48", ""},                            // extensions are compared as written
        {"012", "48", ""},
        {"555", "48", "555"},
        {"0555", "48", "555"},
        {"+", "48", ""},
        {"", "48", ""},
        {"tel.", "48", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(data::normalNumber(c.number, c.country), c.normal) << c.number << " / " << c.country;
    }
}

// Which contact identifies a caller, numbers stored as people write them.
TEST(CallerIdentification, MatchingTable)
{
    KsiazkaTel book;
    book.addLocal(person("Import", {{"+48 601 234 567", "Komórkowy"}}));
    book.addLocal(person("Biuro", {{"22 123 45 67", "praca"}, {"12", "wewnętrzny"}}));
    book.addLocal(person("Berlin", {{"+49 30 1234567", "praca"}}));
    book.addLocal(person("Krótki", {{"0555", "dom"}}));
    book.addLocal(person("Stary", {{"0048 601 999 888", "dom"}}));
    struct Case {
        const char* incoming;
        bool cityCall;
        const char* lastName;  // "" none
        const char* description;
    };
    const Case cases[] = {
        {"601234567", true, "Import", "Komórkowy"},
        {"0601234567", true, "Import", "Komórkowy"},
        {"+48601234567", true, "Import", "Komórkowy"},
        {"0048601234567", true, "Import", "Komórkowy"},
        {"221234567", true, "Biuro", "praca"},
        {"0221234567", true, "Biuro", "praca"},
        {"12", false, "Biuro", "wewnętrzny"},  // an extension, as written
        {"12", true, "", ""},                  // a short caller ID over a city line
        {"012", true, "", ""},                 // is not taken for extension 12 either
        {"0049301234567", true, "Berlin", "praca"},
        {"301234567", true, "", ""},  // the same digits in another country
        {"555", true, "Krótki", "dom"},
        {"0555", true, "Krótki", "dom"},
        {"601999888", true, "Stary", "dom"},
        {"601234568", true, "", ""},
        {"", true, "", ""},
    };
    for (const Case& c : cases) {
        const auto match = book.identify(c.incoming, c.cityCall);
        EXPECT_EQ(match ? match->contact.lastName : "", c.lastName) << c.incoming;
        EXPECT_EQ(match ? match->description : "", c.description) << c.incoming;
    }
    EXPECT_EQ(book.contactLabel("0601234567", true), "Import");
}

TEST(CallerIdentification, FirstInListOrderWinsAndTheCountryCodeCounts)
{
    KsiazkaTel book;
    book.addLocal(person("Pierwszy", {{"+48 601 234 567", "praca"}}));
    book.addLocal(person("Drugi", {{"601234567", "dom"}}));
    // The exactly written number stands later in the list: the first contact still wins.
    EXPECT_EQ(book.identify("601234567", true)->contact.lastName, "Pierwszy");
    book.sort();  // by last name: Drugi, Pierwszy
    EXPECT_EQ(book.identify("601234567", true)->contact.lastName, "Drugi");
    EXPECT_EQ(book.identify("+48601234567", true)->contact.lastName, "Drugi");

    // With another home country, "+48 ..." is a foreign number.
    book.setHomeCountryCode("49");
    EXPECT_EQ(book.identify("+48601234567", true)->contact.lastName, "Pierwszy");
    EXPECT_EQ(book.identify("0601234567", true)->contact.lastName, "Drugi");
    book.addLocal(person("Nowy", {{"+49 171 555 66 77", "komórkowy"}}));
    EXPECT_EQ(book.identify("01715556677", true)->contact.lastName, "Nowy");
}

// The indexes follow additions, edits and removals without being made again; they must find
// what indexes made from scratch find.
TEST(CallerIdentification, IndexesFollowEveryChange)
{
    std::mt19937 rng(1250);
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const char* forms[] = {"+48 60%d 00%d 00%d", "060%d00%d00%d", "60%d-00%d-00%d", "1%d", "0%d%d%d"};
    const auto number = [&] {
        char text[32];
        std::snprintf(text, sizeof text, forms[pick(5)], pick(3), pick(3), pick(3));
        return std::string(text);
    };
    KsiazkaTel book;
    std::vector<std::string> queries;
    for (int i = 0; i < 300; ++i) {
        queries.push_back(number());
    }
    for (int step = 0; step < 400; ++step) {
        Kontakt c = person("N" + std::to_string(pick(60)), {{number(), "dom"}, {number(), "praca"}});
        const int op = pick(6);
        if (op <= 1) {
            book.addLocal(c);
        } else if (op == 2) {
            c.globalId = 1 + pick(20);
            book.addGlobal(c);
        } else if (op == 3 && book.count() > 0) {
            c.localId = book.viewEntry(pick(book.count()))->localId;
            c.lastName = "U" + std::to_string(step);  // an edit never makes a duplicate here
            book.update(c);
        } else if (op == 4 && book.count() > 0) {
            book.removeEntry(pick(book.count()));
        } else if (op == 5) {
            book.removeGlobal(1 + pick(20));
            if (pick(8) == 0) {
                book.setSortMode(1 + pick(3));
            }
        }
        book.showAll();
        (void)book.identify(queries[0], true);  // the indexes exist from here on

        KsiazkaTel fresh;
        for (int row = 0; row < book.viewCount(); ++row) {
            const Kontakt e = *book.viewEntry(row);
            e.isGlobal() ? fresh.addGlobal(e) : (void)fresh.addLocal(e);
        }
        const std::string& q = queries[static_cast<std::size_t>(pick(static_cast<int>(queries.size())))];
        for (const bool city : {true, false}) {
            const auto a = book.identify(q, city);
            const auto b = fresh.identify(q, city);
            ASSERT_EQ(a.has_value(), b.has_value()) << "step " << step << " " << q;
            if (a) {
                EXPECT_EQ(a->contact.numbers, b->contact.numbers) << "step " << step << " " << q;
                EXPECT_EQ(a->description, b->description) << "step " << step << " " << q;
            }
        }
    }
}

TEST(UstawieniaNumerow, StoredBesideTheExchangeFileWhichStaysAsItIs)
{
    TestFolder folder;
    data::Konfiguracja config(folder.path());
    config.setPbxName("BIURO");
    ASSERT_TRUE(config.save());
    const std::string exchangeFile = folder.read(config.pbxFilePath().filename().string());
    ASSERT_EQ(exchangeFile.size(), 14207u);

    data::UstawieniaNumerow settings(folder.path());
    EXPECT_TRUE(settings.load());  // no file yet: the default
    EXPECT_EQ(settings.homeCountryCode(), "48");
    for (const char* refused : {"", "0", "1234", "4a", "+"}) {
        EXPECT_FALSE(settings.setHomeCountryCode(refused)) << refused;
    }
    EXPECT_TRUE(settings.setHomeCountryCode(" +420 "));
    EXPECT_EQ(settings.homeCountryCode(), "420");
    ASSERT_TRUE(settings.save());

    data::UstawieniaNumerow again(folder.path());
    EXPECT_TRUE(again.load());
    EXPECT_EQ(again.homeCountryCode(), "420");
    EXPECT_EQ(folder.read(config.pbxFilePath().filename().string()), exchangeFile);

    // A damaged file keeps the default and is reported.
    ASSERT_TRUE(
        folder.write(std::string(data::UstawieniaNumerow::kFileName), std::string("\x01\0\0\0\x05", 5)));
    data::UstawieniaNumerow damaged(folder.path());
    EXPECT_FALSE(damaged.load());
    EXPECT_EQ(damaged.homeCountryCode(), "48");
    EXPECT_EQ(damaged.takeDamagedFiles().size(), 1u);
}

}  // namespace
