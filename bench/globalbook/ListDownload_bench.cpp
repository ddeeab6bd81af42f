// How long a list of 10,000 contacts takes from the server on loopback into the phone book:
// connect, Hello, VersionReply, ListRequest, 10,000 ContactItems and ListEnd, applied by the
// worker thread to the real phone book. The goal is well under a second.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>
#include <string>

#include "BenchServer.h"
#include "data/Ksiazka_tel.h"
#include "data/Notatki.h"
#include "globalbook/DataStore.h"
#include "globalbook/GlobalBookClient.h"
#include "globalbook/Unitnetworktasks.h"

namespace {

constexpr int kContacts = 10000;

std::string body(int i)
{
    std::string b(1134, '\0');
    const std::string first = "Imi\xEA" + std::to_string(i % 97);
    const std::string last = "Nazwisko" + std::to_string(i);
    const std::string company = "Firma " + std::to_string(i % 13);
    const std::string number = std::to_string(600000000 + i);
    b.replace(0, first.size(), first);
    b.replace(21, last.size(), last);
    b.replace(52, company.size(), company);
    b.replace(174, number.size(), number);
    b.replace(654, 9, "kom\xF3rkowy");
    return b;
}

// Wakes the measuring thread when the book holds the whole list.
class View final : public globalbook::BookView {
public:
    explicit View(const data::KsiazkaTel& book) : book_(book) {}
    void showNotice(globalbook::Notice) override {}
    void phoneBookChanged() override
    {
        if (book_.count() == kContacts) {
            std::lock_guard lock(mutex_);
            done_ = true;
            cv_.notify_all();
        }
    }
    void wait()
    {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return done_; });
    }

private:
    const data::KsiazkaTel& book_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
};

void BM_ListOf10000ContactsReachesThePhoneBook(benchmark::State& state)
{
    const bench::BenchServer server(kContacts, body, 2);
    if (server.port() == 0) {
        state.SkipWithError("cannot listen on loopback");
        return;
    }
    const bench::BenchSettings settings(server.port());

    for (auto _ : state) {
        data::KsiazkaTel book;
        data::Notatki notes;
        globalbook::DataStore store(book, notes);
        View view(book);
        globalbook::ClientConn conn;
        globalbook::GlobalBookClient client(conn, settings, store, view);
        {
            globalbook::TNetworkTasks worker(client);
            view.wait();
        }
        state.PauseTiming();
        conn.close();
        state.ResumeTiming();
    }
    state.counters["contacts"] = kContacts;
}
BENCHMARK(BM_ListOf10000ContactsReachesThePhoneBook)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
