// How often the global phone book worker wakes up while it is connected and nothing happens:
// the list has arrived, the server is quiet, the user does nothing. The goal is under one
// wake-up a second. Two counts over the same quiet period: the worker's own sleeps (each one
// ends in a wake-up and a pass), and the context switches of its thread as the kernel counts
// them, which also catch wake-ups the worker does not see as sleeps.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#ifdef __linux__
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "BenchServer.h"
#include "data/Ksiazka_tel.h"
#include "data/Notatki.h"
#include "globalbook/DataStore.h"
#include "globalbook/GlobalBookClient.h"
#include "globalbook/Unitnetworktasks.h"

namespace {

constexpr int kContacts = 1000;
constexpr std::chrono::seconds kQuietPeriod{5};

class View final : public globalbook::BookView {
public:
    void showNotice(globalbook::Notice) override { ++notices; }
    void phoneBookChanged() override {}
    std::atomic<int> notices{0};
};

// Counts the worker's sleeps and notes which thread it is.
class Sleeps {
public:
    void sleeping(std::optional<std::chrono::milliseconds>)
    {
        std::lock_guard lock(mutex_);
        ++count_;
#ifdef __linux__
        tid_ = static_cast<long>(::syscall(SYS_gettid));
#endif
        cv_.notify_all();
    }
    // Waits until the worker has slept `n` times; false after a minute.
    bool waitFor(long n)
    {
        std::unique_lock lock(mutex_);
        return cv_.wait_for(lock, std::chrono::minutes(1), [&] { return count_ >= n; });
    }
    long count() const
    {
        std::lock_guard lock(mutex_);
        return count_;
    }
    long tid() const
    {
        std::lock_guard lock(mutex_);
        return tid_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    long count_ = 0;
    long tid_ = -1;
};

// Voluntary plus involuntary context switches of one thread of this process; -1 unknown.
long contextSwitches(long tid)
{
    std::ifstream status("/proc/self/task/" + std::to_string(tid) + "/status");
    long total = -1;
    std::string line;
    while (std::getline(status, line)) {
        for (const char* key : {"voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:"}) {
            const std::string k(key);
            if (line.compare(0, k.size(), k) == 0) {
                total = (total < 0 ? 0 : total) + std::stol(line.substr(k.size()));
            }
        }
    }
    return total;
}

std::string body(int i)
{
    std::string b(1134, '\0');
    const std::string last = "Nazwisko" + std::to_string(i);
    const std::string number = std::to_string(600000000 + i);
    b.replace(0, 4, "Anna");
    b.replace(21, last.size(), last);
    b.replace(174, number.size(), number);
    return b;
}

void BM_IdleConnectedWorkerWakeups(benchmark::State& state)
{
    const bench::BenchServer server(kContacts, body, 200);
    if (server.port() == 0) {
        state.SkipWithError("cannot listen on loopback");
        return;
    }
    const bench::BenchSettings settings(server.port());
    data::KsiazkaTel book;
    data::Notatki notes;
    globalbook::DataStore store(book, notes);
    View view;
    globalbook::ClientConn conn;
    globalbook::GlobalBookClient client(conn, settings, store, view);
    Sleeps sleeps;
    globalbook::TNetworkTasks::Options workerOptions;
    workerOptions.onSleep = [&](std::optional<std::chrono::milliseconds> limit) { sleeps.sleeping(limit); };

    double sleepsPerSecond = 0;
    double switchesPerSecond = 0;
    {
        globalbook::TNetworkTasks worker(client, workerOptions);
        for (int i = 0; i < 600 && book.count() < kContacts; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // Settled: the notes followed the list, and the worker has had time to go to sleep.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (book.count() != kContacts || !sleeps.waitFor(1) || !client.linkUsable()) {
            state.SkipWithError("the list did not arrive");
        } else {
            for (auto _ : state) {
                const long sleepsBefore = sleeps.count();
                const long switchesBefore = contextSwitches(sleeps.tid());
                const auto start = std::chrono::steady_clock::now();
                std::this_thread::sleep_for(kQuietPeriod);
                const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
                sleepsPerSecond = static_cast<double>(sleeps.count() - sleepsBefore) / took.count();
                const long switchesAfter = contextSwitches(sleeps.tid());
                switchesPerSecond = switchesBefore < 0 || switchesAfter < 0
                                        ? -1
                                        : static_cast<double>(switchesAfter - switchesBefore) / took.count();
            }
        }
    }
    state.counters["passes_per_s"] = sleepsPerSecond;
    state.counters["wakeups_per_s"] = switchesPerSecond;
    state.counters["notices"] = view.notices.load();
}
BENCHMARK(BM_IdleConnectedWorkerWakeups)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
