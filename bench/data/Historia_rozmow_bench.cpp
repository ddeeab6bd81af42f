// Call lists far longer than any office keeps: 100,000 entries to load, 10,000 to save
// after each call.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Generated_contacts.h"
#include "data/Historia_rozmow.h"

namespace {

void fill(data::HistoriaRozmow& list, std::size_t n)
{
    bench_data::Generator g(3);
    for (std::size_t i = 0; i < n; ++i) {
        if (g.pick(4) == 0) {
            list.add(g.mobile(), "", "", "");
        } else {
            list.add(g.landline(), g.firstName(), g.lastName(), "praca");
        }
    }
}

void BM_HistoryLoad(benchmark::State& state)
{
    const auto folder = std::filesystem::temp_directory_path();
    data::HistoriaRozmow list;
    list.load(folder, "Bench", "load.his");
    fill(list, 100000);
    list.save(folder, "Bench");
    data::HistoriaRozmow loaded;
    for (auto _ : state) {
        benchmark::DoNotOptimize(loaded.load(folder, "Bench", "load.his"));
    }
    state.counters["entries"] = loaded.count();
    std::filesystem::remove(folder / "Bench_load.his");
}

void BM_HistoryAddAndSave(benchmark::State& state)
{
    const auto folder = std::filesystem::temp_directory_path();
    data::HistoriaRozmow list;
    list.load(folder, "Bench", "add.his");
    fill(list, 10000);
    for (auto _ : state) {
        list.add("601234567", "Jan", "Kowalski", "komórkowy");
        benchmark::DoNotOptimize(list.save(folder, "Bench"));
    }
    std::filesystem::remove(folder / "Bench_add.his");
}

BENCHMARK(BM_HistoryLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryAddAndSave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
