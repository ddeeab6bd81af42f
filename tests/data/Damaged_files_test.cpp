// A stored file that fails to load, or loads only in part, is copied beside itself before the
// program can save over it, and the program hears of it once.
#include <gtest/gtest.h>

#include <string>

#include "RecordBytes.h"
#include "common/DamagedCopy.h"
#include "common/TestFolder.h"
#include "data/Historia_rozmow.h"
#include "data/Ksiazka_tel.h"
#include "data/Notatki.h"

namespace {

using data::DamagedFile;
using data::HistoriaRozmow;
using data::Kontakt;
using data::KsiazkaTel;
using data::Notatki;
using testing_support::fld;
using testing_support::fld32;
using testing_support::rec;
using testing_support::TestFolder;

// Two contacts, a first name too long for its field (the load stops there), then a third
// contact that the load never reaches.
std::string bookCutHalfway()
{
    return fld32(7, 3) + rec() + fld32(8, 1) + fld(1, "Jan") + fld(5, "601") + rec() + fld32(8, 2) +
           fld(1, std::string(40, 'x')) + rec() + fld32(8, 3) + fld(1, "Ewa") + fld(5, "602");
}

TEST(DamagedFiles, APhoneBookThatLoadsInPartOutlivesTheNextSave)
{
    TestFolder dir;
    const std::string damaged = bookCutHalfway();
    ASSERT_TRUE(dir.write("ks_tel.kt", damaged));
    KsiazkaTel book;
    EXPECT_FALSE(book.load(dir / "ks_tel.kt"));
    EXPECT_EQ(book.count(), 1);  // what came before the fault

    const std::vector<DamagedFile> found = book.takeDamagedFiles();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].file, dir / "ks_tel.kt");
    EXPECT_TRUE(found[0].copy.filename().string().starts_with("ks_tel.kt.damaged-"));
    EXPECT_EQ(found[0].copy.parent_path(), dir.path());

    Kontakt c;
    c.lastName = "Nowy";
    c.numbers = {{"603", ""}};
    book.addLocal(c);
    ASSERT_TRUE(book.save(dir / "ks_tel.kt"));
    EXPECT_EQ(common::readFile(found[0].copy).data, damaged);  // Ewa is still there
    EXPECT_TRUE(book.takeDamagedFiles().empty());              // told once

    // The same damaged bytes again (the window closed without OK, or the next start): the
    // copy exists and the user has heard of it.
    ASSERT_TRUE(dir.write("ks_tel.kt", damaged));
    EXPECT_FALSE(book.load(dir / "ks_tel.kt"));
    EXPECT_TRUE(book.takeDamagedFiles().empty());
    EXPECT_EQ(common::damagedCopiesOf(dir / "ks_tel.kt").size(), 1u);
}

TEST(DamagedFiles, EveryRecordFile)
{
    // (file, bytes, load) -> copies kept; a clean file and a missing one make none.
    struct Case {
        const char* name;
        const char* file;
        std::string bytes;
        std::size_t copies;
    };
    const Case cases[] = {
        {"history cut by a long number", "_pol_odebrane.his",
         rec() + fld(2, "1") + rec() + fld(2, std::string(40, '9')), 1},
        {"history field before any entry", "_pol_wykonane.his", fld(2, "601") + rec() + fld(2, "602"), 1},
        {"clean history", "_pol_nieodebrane.his", rec() + fld(2, "601"), 0},
        {"notes with a text too long", "notatki.not", rec() + fld32(1, 1) + fld(2, std::string(701, 'n')), 1},
        {"clean notes", "inne.not", rec() + fld32(1, 1) + fld(2, "tekst"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder dir;
        ASSERT_TRUE(dir.write(c.file, c.bytes));
        std::vector<DamagedFile> found;
        if (std::string_view(c.file).ends_with(".his")) {
            HistoriaRozmow list;
            list.load(dir.path(), "", std::string_view(c.file).substr(1));
            found = list.takeDamagedFiles();
        } else {
            Notatki notes;
            notes.load(dir / c.file);
            found = notes.takeDamagedFiles();
        }
        ASSERT_EQ(found.size(), c.copies);
        if (c.copies != 0) {
            EXPECT_EQ(common::readFile(found[0].copy).data, c.bytes);
        }
        EXPECT_EQ(common::damagedCopiesOf(dir / c.file).size(), c.copies);
    }
}

TEST(DamagedFiles, AFileThatCannotBeReadIsReportedWithoutACopy)
{
    TestFolder dir;
    std::filesystem::create_directory(dir / "_pol_odebrane.his");  // there, but no file
    HistoriaRozmow list;
    EXPECT_FALSE(list.load(dir.path(), "", HistoriaRozmow::kReceivedFile));
    const std::vector<DamagedFile> found = list.takeDamagedFiles();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].copy.empty());

    EXPECT_FALSE(list.load(dir.path(), "", HistoriaRozmow::kMissedFile));  // missing: first run
    EXPECT_TRUE(list.takeDamagedFiles().empty());
}

}  // namespace
