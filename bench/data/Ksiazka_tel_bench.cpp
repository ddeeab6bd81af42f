// The phone book at the size of a shared company book: 100,000 generated contacts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Generated_contacts.h"
#include "data/Ksiazka_tel.h"

namespace {

constexpr std::size_t kBig = 100000;

std::filesystem::path benchFile(const char* name)
{
    return std::filesystem::temp_directory_path() / (std::string("rovizov-bench-") + name);
}

// One book of kBig local contacts (sorted by last name, as after start-up), made once.
data::KsiazkaTel& bigBook()
{
    static const std::unique_ptr<data::KsiazkaTel> book = [] {
        auto b = std::make_unique<data::KsiazkaTel>();
        bench_data::Generator g;
        while (static_cast<std::size_t>(b->count()) < kBig) {
            b->addLocal(g.contact());  // names and company repeat now and then: refused
        }
        b->sort();
        b->showAll();
        return b;
    }();
    return *book;
}

// Numbers callers come in with: stored ones, with the access digit, and unknown ones.
std::vector<std::string> callerNumbers()
{
    bench_data::Generator g(7);
    std::vector<std::string> out;
    data::KsiazkaTel& book = bigBook();
    for (int i = 0; i < 512; ++i) {
        const std::string stored(book.viewEntry(static_cast<int>(g.pick(kBig)))->number(0));
        switch (i % 3) {
            case 0:
                out.push_back(stored);
                break;
            case 1:
                out.push_back("0" + stored);
                break;
            default:
                out.push_back(g.mobile());
                break;
        }
    }
    return out;
}

void BM_PhoneBookLoad(benchmark::State& state)
{
    const auto file = benchFile("load.kt");
    bigBook().save(file);
    data::KsiazkaTel book;
    for (auto _ : state) {
        benchmark::DoNotOptimize(book.load(file));
    }
    state.counters["contacts"] = static_cast<double>(book.count());
    std::filesystem::remove(file);
}

void BM_PhoneBookSave(benchmark::State& state)
{
    const auto file = benchFile("save.kt");
    for (auto _ : state) {
        benchmark::DoNotOptimize(bigBook().save(file));
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}

void BM_PhoneBookFilter(benchmark::State& state)
{
    data::KsiazkaTel& book = bigBook();
    const char* texts[] = {"kow", "ś", "przedsiębiorstwo", "żół", "a"};
    std::size_t i = 0;
    for (auto _ : state) {
        book.filter(texts[i++ % std::size(texts)]);
        benchmark::DoNotOptimize(book.viewCount());
    }
    book.showAll();
}

void BM_PhoneBookFindByNumber(benchmark::State& state)
{
    data::KsiazkaTel& book = bigBook();
    const std::vector<std::string> numbers = callerNumbers();
    std::size_t i = 0;
    std::string description;
    for (auto _ : state) {
        benchmark::DoNotOptimize(book.findByNumber(numbers[i++ % numbers.size()], &description, true));
    }
}

void BM_PhoneBookContactLabel(benchmark::State& state)
{
    data::KsiazkaTel& book = bigBook();
    const std::vector<std::string> numbers = callerNumbers();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(book.contactLabel(numbers[i++ % numbers.size()], true));
    }
}

// Caller identification searches the whole book while the phone book window shows a filter.
void BM_PhoneBookIdentifyWhileFiltered(benchmark::State& state)
{
    data::KsiazkaTel& book = bigBook();
    const std::vector<std::string> numbers = callerNumbers();
    book.filter("kow");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(book.identify(numbers[i++ % numbers.size()], true));
    }
    book.showAll();
}

// A book of numbers as address books write them: "+48 601 234 567", "(22) 123-45-67".
std::string written(const std::string& digits, std::size_t style)
{
    switch (style % 3) {
        case 0:
            return "+48 " + digits.substr(0, 3) + " " + digits.substr(3, 3) + " " + digits.substr(6);
        case 1:
            return "(" + digits.substr(0, 2) + ") " + digits.substr(2, 3) + "-" + digits.substr(5, 2) + "-" +
                   digits.substr(7);
        default:
            return "0048" + digits;
    }
}

data::KsiazkaTel& formattedBook(std::vector<std::string>* callers)
{
    static std::vector<std::string> numbers;
    static const std::unique_ptr<data::KsiazkaTel> book = [] {
        auto b = std::make_unique<data::KsiazkaTel>();
        bench_data::Generator g(48);
        while (static_cast<std::size_t>(b->count()) < kBig) {
            data::Kontakt c = g.contact();
            for (std::size_t i = 0; i < c.numbers.size(); ++i) {
                std::string& n = c.numbers[i].number;
                if (n.size() == 9) {
                    if (numbers.size() < 4096) {
                        numbers.push_back(n);
                    }
                    n = written(n, i + static_cast<std::size_t>(b->count()));
                }
            }
            b->addLocal(c);
        }
        b->sort();
        b->showAll();
        return b;
    }();
    *callers = numbers;
    return *book;
}

// Caller identification where no number is stored as the exchange reports it: every match
// comes through the normal form. Callers come with the access digit, without it, and unknown.
void BM_PhoneBookIdentifyNormalised(benchmark::State& state)
{
    std::vector<std::string> stored;
    data::KsiazkaTel& book = formattedBook(&stored);
    std::vector<std::string> callers;
    bench_data::Generator g(11);
    for (std::size_t i = 0; i < 512; ++i) {
        const std::string& n = stored[g.pick(stored.size())];
        callers.push_back(i % 3 == 0 ? "0" + n : i % 3 == 1 ? n : g.mobile());
    }
    book.identify(callers[0], true);  // the index is made once, at the first call
    std::size_t i = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        const auto match = book.identify(callers[i++ % callers.size()], true);
        found += match ? 1 : 0;
        benchmark::DoNotOptimize(match);
    }
    state.counters["found"] =
        benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

// The first identification after a change that moved entries (an edit, a removal): both
// number indexes are made again.
void BM_PhoneBookIdentifyAfterAChange(benchmark::State& state)
{
    std::vector<std::string> stored;
    data::KsiazkaTel& book = formattedBook(&stored);
    bool other = false;
    for (auto _ : state) {
        book.setHomeCountryCode(other ? "49" : "48");  // drops the indexes as a change does
        other = !other;
        benchmark::DoNotOptimize(book.identify(stored[0], true));
    }
    book.setHomeCountryCode("48");
}

// Each pass reverses the order, so every sort really moves the whole list.
void BM_PhoneBookSort(benchmark::State& state)
{
    data::KsiazkaTel& book = bigBook();
    for (auto _ : state) {
        book.setSortMode(1);
    }
    if (book.sortMode() != 1) {
        book.setSortMode(1);
    }
}

// The first sort after a load also makes every collation key.
void BM_PhoneBookSortAfterLoad(benchmark::State& state)
{
    const auto file = benchFile("sort.kt");
    bigBook().save(file);
    data::KsiazkaTel book;
    for (auto _ : state) {
        state.PauseTiming();
        book.load(file);
        state.ResumeTiming();
        book.setSortMode(2);
    }
    std::filesystem::remove(file);
}

// The import's case: many additions in a row into a big book.
void BM_PhoneBookAddLocal(benchmark::State& state)
{
    const std::vector<data::Kontakt> more = bench_data::contacts(1000, 99);
    std::size_t i = 0;
    data::KsiazkaTel& book = bigBook();
    for (auto _ : state) {
        benchmark::DoNotOptimize(book.addLocal(more[i++ % more.size()]));
    }
}

BENCHMARK(BM_PhoneBookLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhoneBookSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhoneBookFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhoneBookFindByNumber)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PhoneBookContactLabel)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PhoneBookIdentifyWhileFiltered)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PhoneBookIdentifyNormalised)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PhoneBookIdentifyAfterAChange)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PhoneBookSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhoneBookSortAfterLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PhoneBookAddLocal)->Unit(benchmark::kMicrosecond);

}  // namespace
