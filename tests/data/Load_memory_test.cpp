// Loading hostile files holds memory in proportion to what the files hold: records with
// nothing in them (bare record starts, empty lines, empty cells) cost nothing, and a 10 MB
// file of them stays within 4 x its size + 16 MB at the peak, the file's own bytes included.
// This program counts every byte taken through operator new (AllocationCounter.cpp).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RecordBytes.h"
#include "common/AllocationCounter.h"
#include "common/TestFolder.h"
#include "data/Csv_reader.h"
#include "data/Historia_rozmow.h"
#include "data/Import_vcard.h"
#include "data/Ksiazka_tel.h"
#include "data/Notatki.h"

namespace {

using testing_support::fld32;
using testing_support::PeakScope;
using testing_support::rec;
using testing_support::repeated;
using testing_support::TestFolder;

constexpr std::size_t kMB = 1024 * 1024;
constexpr std::size_t kFileSize = 10 * kMB;

TEST(LoadMemory, HostileFilesCostWhatTheyHold)
{
    const std::string bareTags = repeated(rec(), kFileSize);
    struct Case {
        const char* name;
        const char* file;
        std::string bytes;
        std::function<void(const std::filesystem::path&)> load;
    };
    const Case cases[] = {
        {"phone book of bare tags", "ks_tel.kt", bareTags,
         [](const auto& p) {
             data::KsiazkaTel book;
             EXPECT_TRUE(book.load(p));
             EXPECT_EQ(book.count(), 0);
         }},
        {"phone book of ids alone", "ids.kt", repeated(rec() + fld32(8, 7), kFileSize),
         [](const auto& p) {
             data::KsiazkaTel book;
             EXPECT_TRUE(book.load(p));
             EXPECT_EQ(book.count(), 0);
         }},
        {"call list of bare tags", "_pol_odebrane.his", bareTags,
         [](const auto& p) {
             data::HistoriaRozmow list;
             EXPECT_TRUE(list.load(p.parent_path(), "", data::HistoriaRozmow::kReceivedFile));
             EXPECT_EQ(list.count(), 0);
         }},
        {"notes of bare tags", "notatki.not", bareTags,
         [](const auto& p) {
             data::Notatki notes;
             EXPECT_TRUE(notes.load(p));
             EXPECT_EQ(notes.count(), 0);
         }},
        {"CSV of empty lines", "puste.csv", repeated("\r\n", kFileSize),
         [](const auto& p) { EXPECT_EQ(data::readCsvFile(p).table.rowCount(), 0u); }},
        {"CSV of empty cells", "komorki.csv", "Jan" + repeated(";", kFileSize) + "601\n",
         [](const auto& p) { EXPECT_EQ(data::readCsvFile(p).table.rowCount(), 1u); }},
        {"vCard of empty lines", "puste.vcf", "BEGIN:VCARD\n" + repeated("\n", kFileSize) + "END:VCARD\n",
         [](const auto& p) {
             data::KsiazkaTel list;
             EXPECT_EQ(data::ImportVcard::importInto(p, list)->cards, 1);
         }},
        {"vCard of empty cards", "karty.vcf", repeated("BEGIN:VCARD\r\nEND:VCARD\r\n", kFileSize),
         [](const auto& p) {
             data::KsiazkaTel list;
             EXPECT_EQ(data::ImportVcard::importInto(p, list)->imported, 0);
         }},
    };
    TestFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(dir.write(c.file, c.bytes));
        std::size_t peak = 0;
        {
            const PeakScope scope;
            c.load(dir / c.file);
            peak = scope.growth();
        }
        EXPECT_LE(peak, 4 * c.bytes.size() + 16 * kMB)
            << peak / kMB << " MB for " << c.bytes.size() / kMB << " MB";
    }
}

}  // namespace
