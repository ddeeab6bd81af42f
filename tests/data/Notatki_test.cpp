#include "data/Notatki.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "RecordBytes.h"
#include "common/TestFolder.h"

namespace {

using data::Notatka;
using data::Notatki;
using testing_support::fld;
using testing_support::fld32;
using testing_support::le32;
using testing_support::rec;
using testing_support::TestFolder;

TEST(NotatkiFile, WritesLocalNotesOnly)
{
    TestFolder dir;
    Notatki notes;
    notes.set(3, 0, false, "Dzwonić po 15:00\r\nŻona: Ewa");
    notes.set(0, 9, false, "");          // kept, written without text
    notes.set(0, 9, true, "z serwera");  // global: never written
    ASSERT_TRUE(notes.save(dir / "notatki.not"));
    EXPECT_EQ(dir.read("notatki.not"), rec() + fld32(1, 3) + fld32(4, 0) +
                                           fld(2, "Dzwoni\xE6 po 15:00\r\n\xAFona: Ewa") + rec() +
                                           fld32(1, 0) + fld32(4, 9));

    Notatki again;
    ASSERT_TRUE(again.load(dir / "notatki.not"));
    EXPECT_EQ(again.snapshot(),
              (std::vector<Notatka>{{3, 0, false, "Dzwonić po 15:00\r\nŻona: Ewa"}, {0, 9, false, ""}}));
    EXPECT_EQ(again.fileName(), dir / "notatki.not");
}

TEST(NotatkiFile, MalformedAndEdgeFiles)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        std::vector<Notatka> notes;
    };
    const std::string text700(700, 't');
    const Case cases[] = {
        {"empty file", "", true, {}},
        {"700 characters", rec() + fld32(1, 1) + fld(2, text700), true, {{1, 0, false, text700}}},
        {"701 characters", rec() + fld32(1, 1) + rec() + fld(2, text700 + "x"), false, {{1, 0, false, ""}}},
        {"field before the first note", fld32(1, 1) + rec(), false, {}},
        {"key longer than 4 bytes", rec() + fld(4, "12345"), false, {}},
        {"two texts: the last wins",
         rec() + fld32(1, 2) + fld(2, "pierwsza") + fld(2, "druga"),
         true,
         {{2, 0, false, "druga"}}},
        {"unknown tag 3 skipped", rec() + fld(3, "xx") + fld32(4, 7), true, {{0, 7, false, ""}}},
        {"text cut short at the end",
         rec() + fld32(4, 3) + le32(2) + le32(50) + "abc",
         true,
         {{0, 3, false, "abc"}}},
        // Notes of no contact (both keys 0) can never be shown: not kept.
        {"notes of no contact", rec() + fld(2, "sierota") + rec() + rec(), true, {}},
    };
    TestFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(dir.write("f", c.bytes));
        Notatki notes;
        EXPECT_EQ(notes.load(dir / "f"), c.ok);
        EXPECT_EQ(notes.snapshot(), c.notes);
        EXPECT_EQ(notes.takeDamagedFiles().size(), c.ok ? 0u : 1u);
    }
}

TEST(NotatkiFile, GlobalNotesStayOnlyWhenTheFileCannotBeRead)
{
    TestFolder dir;
    ASSERT_TRUE(dir.write("n", rec() + fld32(1, 4) + fld(2, "lokalna")));
    Notatki notes;
    notes.set(1, 0, false, "stara lokalna");
    notes.set(0, 8, true, "globalna");
    EXPECT_FALSE(notes.load(dir / "missing"));
    EXPECT_EQ(notes.snapshot(), (std::vector<Notatka>{{0, 8, true, "globalna"}}));
    EXPECT_TRUE(notes.load(dir / "n"));
    EXPECT_EQ(notes.snapshot(), (std::vector<Notatka>{{4, 0, false, "lokalna"}}));
}

TEST(NotatkiFile, FailedSaveKeepsTheOldFile)
{
    TestFolder dir;
    const std::string name(250, 'n');
    std::ofstream(dir / name) << "old";
    Notatki notes;
    notes.set(1, 0, false, "x");
    EXPECT_FALSE(notes.save(dir / name));
    EXPECT_EQ(dir.read(name), "old");
}

TEST(Notatki, MatchRule)
{
    Notatki notes;
    notes.set(5, 0, false, "lokalna kontaktu 5");
    notes.set(0, 5, false, "lokalna globalnego 5");
    notes.set(0, 5, true, "globalna 5");
    // (localId, globalId, isGlobal) -> text found, "" for none
    const struct {
        std::int32_t localId, globalId;
        bool isGlobal;
        const char* text;
    } cases[] = {
        {5, 0, false, "lokalna kontaktu 5"},
        {0, 5, false, "lokalna globalnego 5"},
        {0, 5, true, "globalna 5"},
        {5, 5, false, "lokalna kontaktu 5"},  // both match: the first in list order
        {5, 0, true, ""},                     // a local contact has no global note
        {0, 0, false, ""},                    // zero keys never match
        {7, 7, false, ""},
    };
    for (const auto& c : cases) {
        const auto found = notes.find(c.localId, c.globalId, c.isGlobal);
        EXPECT_EQ(found ? found->text : "", c.text) << c.localId << "/" << c.globalId << "/" << c.isGlobal;
        EXPECT_EQ(notes.exists(c.localId, c.globalId, c.isGlobal), found.has_value());
    }
}

TEST(Notatki, SetReplacesRemoveTakesTheFirstMatch)
{
    Notatki notes;
    notes.set(1, 0, false, "a");
    notes.set(2, 0, false, "b");
    notes.set(1, 0, false, "a2");
    EXPECT_EQ(notes.count(), 2);
    EXPECT_EQ(notes.find(1, 0, false)->text, "a2");
    EXPECT_FALSE(notes.remove(3, 0, false));
    EXPECT_EQ(notes.count(), 2);
    EXPECT_TRUE(notes.remove(1, 0, false));
    EXPECT_EQ(notes.snapshot(), (std::vector<Notatka>{{2, 0, false, "b"}}));

    notes.set(0, 4, true, std::string(800, 'x'));  // cut so that a saved copy loads again
    EXPECT_EQ(notes.find(0, 4, true)->text.size(), Notatka::kTextMax);
    notes.removeLocalNotes();
    EXPECT_EQ(notes.count(), 1);
}

}  // namespace
