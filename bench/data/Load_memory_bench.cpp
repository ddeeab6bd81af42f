// Loading hostile files: what every reader holds at its peak, against the file's size. Files of
// records with nothing in them (bare tags, empty lines) must cost nothing beyond their own
// bytes; content costs what its records take in memory, so files of the smallest possible
// records show the most a byte can cost. The counters give the peak in MB and per byte of the
// file ("x_file"); the goal is at most 4 x the file + 16 MB ("within_goal").
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>

#include "Generated_contacts.h"
#include "common/AllocationCounter.h"
#include "common/FileIo.h"
#include "data/Csv_reader.h"
#include "data/Historia_rozmow.h"
#include "data/Import_vcard.h"
#include "data/Ksiazka_tel.h"
#include "data/Notatki.h"
#include "data/RecordBytes.h"

namespace {

using testing_support::fld;
using testing_support::fld32;
using testing_support::PeakScope;
using testing_support::rec;
using testing_support::repeated;

constexpr std::size_t kMB = 1024 * 1024;
constexpr std::size_t kHostileSize = 32 * kMB;

std::filesystem::path benchFolder()
{
    static const std::filesystem::path folder = [] {
        auto p = std::filesystem::temp_directory_path() / "rovizov-bench-memory";
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}

using Loader = std::function<void(const std::filesystem::path&)>;

// Loads the file once per iteration into a fresh store and reports the peak of the last one.
void measure(benchmark::State& state, const std::string& name, const std::string& bytes, const Loader& load)
{
    const std::filesystem::path file = benchFolder() / name;
    common::writeFileAtomic(file, bytes);
    std::size_t peak = 0;
    for (auto _ : state) {
        const PeakScope scope;
        load(file);
        peak = scope.growth();
    }
    std::filesystem::remove(file);
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / kMB;
    state.counters["peak_MB"] = static_cast<double>(peak) / kMB;
    state.counters["x_file"] = static_cast<double>(peak) / static_cast<double>(bytes.size());
    state.counters["within_goal"] = peak <= 4 * bytes.size() + 16 * kMB ? 1 : 0;
}

void loadBook(const std::filesystem::path& file)
{
    data::KsiazkaTel book;
    benchmark::DoNotOptimize(book.load(file));
}

void loadHistory(const std::filesystem::path& file)
{
    data::HistoriaRozmow list;
    benchmark::DoNotOptimize(list.load(file.parent_path(), "", file.filename().string().substr(1)));
}

void loadNotes(const std::filesystem::path& file)
{
    data::Notatki notes;
    benchmark::DoNotOptimize(notes.load(file));
}

void loadCsv(const std::filesystem::path& file)
{
    benchmark::DoNotOptimize(data::readCsvFile(file));
}

void loadVcard(const std::filesystem::path& file)
{
    data::KsiazkaTel list;
    benchmark::DoNotOptimize(data::ImportVcard::importInto(file, list));
}

void BM_BookBareTags(benchmark::State& state)
{
    measure(state, "bare.kt", repeated(rec(), kHostileSize), loadBook);
}

void BM_BookIdsOnly(benchmark::State& state)
{
    measure(state, "ids.kt", repeated(rec() + fld32(8, 7), kHostileSize), loadBook);
}

// The smallest contact with something in it: a one-letter first name.
void BM_BookOneLetterContacts(benchmark::State& state)
{
    measure(state, "letters.kt", repeated(rec() + fld(1, "a"), kHostileSize), loadBook);
}

// 100,000 generated contacts as a company book holds them.
void BM_BookGenerated(benchmark::State& state)
{
    data::KsiazkaTel book;
    for (const data::Kontakt& c : bench_data::contacts(100000)) {
        book.addLocal(c);
    }
    measure(state, "generated.kt", book.toBytes(), loadBook);
}

void BM_HistoryBareTags(benchmark::State& state)
{
    measure(state, "_bare.his", repeated(rec(), kHostileSize), loadHistory);
}

// The smallest entry with something in it: a one-digit number.
void BM_HistoryOneDigitCalls(benchmark::State& state)
{
    measure(state, "_digits.his", repeated(rec() + fld(2, "1"), kHostileSize), loadHistory);
}

void BM_HistoryGenerated(benchmark::State& state)
{
    data::HistoriaRozmow list;
    bench_data::Generator g(3);
    for (int i = 0; i < 100000; ++i) {
        list.add(g.landline(), g.firstName(), g.lastName(), "praca");
    }
    measure(state, "_generated.his", list.toBytes(), loadHistory);
}

void BM_NotesBareTags(benchmark::State& state)
{
    measure(state, "bare.not", repeated(rec(), kHostileSize), loadNotes);
}

void BM_CsvEmptyLines(benchmark::State& state)
{
    measure(state, "empty.csv", repeated("\n", kHostileSize), loadCsv);
}

void BM_CsvEmptyCells(benchmark::State& state)
{
    measure(state, "cells.csv", "a" + repeated(";", kHostileSize) + "b\n", loadCsv);
}

void BM_CsvOneLetterLines(benchmark::State& state)
{
    measure(state, "letters.csv", repeated("a\n", kHostileSize), loadCsv);
}

void BM_VcardEmptyLines(benchmark::State& state)
{
    measure(state, "empty.vcf", "BEGIN:VCARD\n" + repeated("\n", kHostileSize) + "END:VCARD\n", loadVcard);
}

void BM_VcardEmptyCards(benchmark::State& state)
{
    measure(state, "cards.vcf", repeated("BEGIN:VCARD\nEND:VCARD\n", kHostileSize), loadVcard);
}

void BM_VcardShortProperties(benchmark::State& state)
{
    measure(state, "props.vcf", "BEGIN:VCARD\n" + repeated("X:\n", kHostileSize) + "END:VCARD\n", loadVcard);
}

BENCHMARK(BM_BookBareTags)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BookIdsOnly)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BookOneLetterContacts)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BookGenerated)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HistoryBareTags)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HistoryOneDigitCalls)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HistoryGenerated)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_NotesBareTags)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CsvEmptyLines)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CsvEmptyCells)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CsvOneLetterLines)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_VcardEmptyLines)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_VcardEmptyCards)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_VcardShortProperties)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
