#include "data/Historia_rozmow.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "RecordBytes.h"
#include "common/TestFolder.h"
#include "data/Caller_name.h"

namespace {

using common::CallTime;
using data::CallerName;
using data::HistoriaRozmow;
using data::Rozmowa;
using testing_support::fld;
using testing_support::le32;
using testing_support::rec;
using testing_support::TestFolder;

// A clock for the entries' stamps that the test moves by hand.
struct FakeNow {
    CallTime t{2024, 3, 5, 13, 9, 30, 15, 250};
    HistoriaRozmow::Now fn()
    {
        return [this] { return t; };
    }
};

std::string timeBytes(const CallTime& t)
{
    return common::encodeCallTime(t);
}

TEST(HistoriaRozmowFile, WritesTheDocumentedLayout)
{
    TestFolder dir;
    FakeNow now;
    HistoriaRozmow list(now.fn());
    ASSERT_FALSE(list.load(dir.path(), "Biuro", HistoriaRozmow::kMissedFile));
    list.add("601234567", "", "", "");
    list.addMissed("", {});
    list.add("12", "Łukasz", "Żółć", "wewnętrzny");
    ASSERT_TRUE(list.save(dir.path(), "Biuro"));

    const std::string t = fld(1, timeBytes(now.t));
    EXPECT_EQ(dir.read("Biuro_pol_nieodebrane.his"), rec() + t + fld(2, "601234567") +           //
                                                         rec() + t + fld(5, "Numer nieznany") +  //
                                                         rec() + t + fld(2, "12") + fld(3, "\xA3ukasz") +
                                                         fld(4, "\xAF\xF3\xB3\xE6") +
                                                         fld(5, "wewn\xEAtrzny"));

    HistoriaRozmow again;
    ASSERT_TRUE(again.load(dir.path(), "Biuro", HistoriaRozmow::kMissedFile));
    EXPECT_EQ(again.entries(), list.entries());
    EXPECT_EQ(again.entries()[2].time, now.t);
}

TEST(HistoriaRozmowFile, FileNamePerExchange)
{
    EXPECT_EQ(HistoriaRozmow::pbxPrefix("Centrala biuro"), "Centrala");
    EXPECT_EQ(HistoriaRozmow::pbxPrefix("ABCDEFGHIJKLMNOPQRS"), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(HistoriaRozmow::pbxPrefix(""), "");
    EXPECT_EQ(HistoriaRozmow::pbxPrefix("../../etc"), ".._.._etc");  // a name from the network
    EXPECT_EQ(HistoriaRozmow::fileNameFor("", "pol_odebrane.his"), "_pol_odebrane.his");

    // The prefix of each save is the one current then.
    TestFolder dir;
    HistoriaRozmow list;
    list.load(dir.path(), "Stara", HistoriaRozmow::kDialledFile);
    list.add("1", "", "", "");
    ASSERT_TRUE(list.save(dir.path(), "Nowa"));
    EXPECT_EQ(dir.listing(), "Nowa_pol_wykonane.his;");
    HistoriaRozmow unnamed;
    EXPECT_FALSE(unnamed.save(dir.path(), "Nowa"));
}

TEST(HistoriaRozmowFile, MalformedAndEdgeFiles)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        std::vector<Rozmowa> entries;
    };
    const CallTime t{2023, 12, 0, 31, 23, 59, 59, 999};
    const Case cases[] = {
        {"empty file", "", true, {}},
        // An entry with no time and no text says nothing and costs nothing.
        {"bare record starts", rec() + rec() + rec(), true, {}},
        {"field before the first entry", fld(2, "123") + rec(), false, {}},
        {"number over its limit",
         rec() + fld(2, "1") + rec() + fld(2, std::string(33, '9')),
         false,
         {{{}, "", "", "1", ""}}},
        {"time over its limit",
         rec() + fld(2, "1") + rec() + fld(1, timeBytes(t) + "x"),
         false,
         {{{}, "", "", "1", ""}}},
        {"a time alone is kept", rec() + fld(1, timeBytes(t)), true, {{t, "", "", "", ""}}},
        {"short time", rec() + fld(1, "\xE8\x07"), true, {{{2024, 0, 0, 0, 0, 0, 0, 0}, "", "", "", ""}}},
        {"number filling its field",
         rec() + fld(2, std::string(32, '7')),
         true,
         {{{}, "", "", std::string(31, '7'), ""}}},
        {"unknown tag skipped",
         rec() + fld(1, timeBytes(t)) + fld(77, "??") + fld(3, "Ola"),
         true,
         {{t, "Ola", "", "", ""}}},
        {"value cut short", rec() + le32(4) + le32(30) + "Kow", true, {{{}, "", "Kow", "", ""}}},
    };
    TestFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(dir.write("_h", c.bytes));
        HistoriaRozmow list;
        EXPECT_EQ(list.load(dir.path(), "", "h"), c.ok);
        EXPECT_EQ(list.entries(), c.entries);
        // A file that loads only in part is kept beside itself before the next call saves.
        EXPECT_EQ(list.takeDamagedFiles().size(), c.ok ? 0u : 1u);
    }
}

TEST(HistoriaRozmowFile, FailedSaveKeepsTheOldFile)
{
    TestFolder dir;
    const std::string base(248, 'h');  // no room left for the temporary file's name
    std::ofstream(dir / ("P_" + base)) << "old";
    HistoriaRozmow list;
    list.load(dir.path(), "P", base);
    list.add("1", "", "", "");
    EXPECT_FALSE(list.save(dir.path(), "P"));
    EXPECT_EQ(dir.read("P_" + base), "old");
}

TEST(HistoriaRozmow, UnknownCallers)
{
    HistoriaRozmow missed;
    HistoriaRozmow received;
    missed.addMissed("", {"Jan", "K", "dom"});
    received.addReceived("", {"Jan", "K", "dom"});
    received.addReceived("601", {"Jan", "Kowalski", "komórkowy"});
    EXPECT_EQ(missed.entries()[0], (Rozmowa{missed.entries()[0].time, "", "", "", "Numer nieznany"}));
    EXPECT_EQ(received.entries()[0], (Rozmowa{received.entries()[0].time, "numer nieznany", "", "", ""}));
    EXPECT_EQ(received.entries()[1].lastName, "Kowalski");
}

TEST(HistoriaRozmow, DialledDigitByDigitIsOneEntry)
{
    FakeNow now;
    HistoriaRozmow dialled(now.fn());
    const CallTime first = now.t;
    dialled.addDialled("1", {});
    now.t.second = 20;
    dialled.addDialled("12", {});
    dialled.addDialled("123", {"Ala", "Nowak", "dom"});
    ASSERT_EQ(dialled.count(), 1);
    EXPECT_EQ(dialled.entries()[0], (Rozmowa{first, "Ala", "Nowak", "123", "dom"}));

    dialled.addDialled("45", {});
    ASSERT_EQ(dialled.count(), 2);
    EXPECT_EQ(dialled.entries()[1].time, now.t);

    // An empty newest number is a prefix of everything.
    dialled.add("", "", "", "");
    dialled.addDialled("9", {});
    EXPECT_EQ(dialled.count(), 3);
    EXPECT_EQ(dialled.entries()[2].number, "9");
}

TEST(HistoriaRozmow, TextsAreCutToTheirFields)
{
    HistoriaRozmow list;
    list.add(std::string(40, '1'), std::string(25, 'a'), "Ż" + std::string(40, 'b'), std::string(40, 'c'));
    const Rozmowa& r = list.entries()[0];
    EXPECT_EQ(r.number.size(), 31u);
    EXPECT_EQ(r.firstName.size(), 20u);
    EXPECT_EQ(r.lastName, "Ż" + std::string(29, 'b'));
    EXPECT_EQ(r.description.size(), 31u);
}

TEST(HistoriaRozmow, SelectionFromTheNewest)
{
    HistoriaRozmow list;
    list.setVisibleRows(2);
    list.add("1", "", "", "");
    EXPECT_FALSE(list.moveDown());
    EXPECT_EQ(list.selectedIndex(), 0);
    list.add("2", "", "", "");
    list.add("3", "", "", "");
    EXPECT_EQ(list.entryFromNewest(0)->number, "3");
    EXPECT_EQ(list.entryFromNewest(2)->number, "1");
    EXPECT_EQ(list.entryFromNewest(-1)->number, "1");  // keeps the selection
    EXPECT_FALSE(list.entryFromNewest(3).has_value());
    EXPECT_FALSE(list.entryFromNewest(-7).has_value());

    list.resetSelection();
    EXPECT_TRUE(list.moveDown());
    EXPECT_TRUE(list.moveDown());
    EXPECT_FALSE(list.moveDown());
    EXPECT_EQ(list.selectedIndex(), 2);
    EXPECT_EQ(list.cursorRow(), 1);
    EXPECT_TRUE(list.moveUp());
    EXPECT_EQ(list.cursorRow(), 0);
    EXPECT_TRUE(list.moveUp());
    EXPECT_FALSE(list.moveUp());

    list.clear();
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_FALSE(list.entryFromNewest(-1).has_value());
}

TEST(HistoriaRozmow, ClearedListsSaveEmptyFiles)
{
    TestFolder dir;
    HistoriaRozmow lists[3];
    const std::string_view names[] = {HistoriaRozmow::kDialledFile, HistoriaRozmow::kMissedFile,
                                      HistoriaRozmow::kReceivedFile};
    for (int i = 0; i < 3; ++i) {
        lists[i].load(dir.path(), "PBX", names[i]);
        lists[i].add("123", "", "", "");
        ASSERT_TRUE(lists[i].save(dir.path(), "PBX"));
        lists[i].clear();
        ASSERT_TRUE(lists[i].save(dir.path(), "PBX"));
        HistoriaRozmow reread;
        EXPECT_TRUE(reread.load(dir.path(), "PBX", names[i]));
        EXPECT_EQ(reread.count(), 0);
    }
}

TEST(CallerName, TakesNamesAndDescriptionFromTheBook)
{
    data::KsiazkaTel book;
    data::Kontakt c;
    c.firstName = "Jan";
    c.lastName = "Kowalski";
    c.numbers = {{"12", "wewnętrzny"}};
    book.addLocal(c);
    const CallerName found = data::callerName(book, "12", false);
    EXPECT_EQ(found.firstName, "Jan");
    EXPECT_EQ(found.lastName, "Kowalski");
    EXPECT_EQ(found.description, "wewnętrzny");
    const CallerName cityLine = data::callerName(book, "12", true);
    EXPECT_TRUE(cityLine.firstName.empty() && cityLine.description.empty());
}

}  // namespace
