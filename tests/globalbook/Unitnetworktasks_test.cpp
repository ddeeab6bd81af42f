// The worker thread against the substitute server running in a thread of its own, while this
// thread plays the user interface. Waits are on conditions, never on time.
#include "globalbook/Unitnetworktasks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <span>
#include <string_view>
#include <thread>

#include "BookTestSupport.h"
#include "bookserver/BookServer.h"
#include "data/Ksiazka_tel.h"
#include "data/Notatki.h"
#include "globalbook/DataStore.h"

namespace globalbook {
namespace {

ContactBody contact(const std::string& last)
{
    ContactBody c;
    c.firstName = "Anna";
    c.lastName = last;
    c.numbers[0] = "500";
    return c;
}

class ServerThread {
public:
    ServerThread() : server_(options())
    {
        for (int i = 0; i < 50; ++i) {
            server_.data().addWithoutSaving(std::string(1, static_cast<char>('A' + i % 26)) +
                                            std::to_string(i) +
                                            std::string(1134 - 1 - std::to_string(i).size(), '\0'));
        }
        EXPECT_TRUE(server_.start());
        port_ = server_.endpoint().port;
        thread_ = std::thread([this] { server_.run(stop_, 5); });
    }
    ~ServerThread()
    {
        stop_ = true;
        thread_.join();
    }
    std::uint16_t port() const { return port_; }

private:
    static bookserver::ServerOptions options()
    {
        bookserver::ServerOptions o;
        o.listen = platform::Endpoint{platform::Ipv4::loopback(), 0};
        return o;
    }
    bookserver::BookServer server_;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST(GlobalBookWorker, AppliesTheServersListWhileTheUserInterfaceSends)
{
    ServerThread server;
    testing::FakeSettings settings;
    settings.set(BookSettings{true, "127.0.0.1", server.port()});
    testing::RecordingView view;
    data::KsiazkaTel book;
    data::Notatki notes;
    DataStore store(book, notes);
    ClientConn conn;
    GlobalBookClient client(conn, settings, store, view);
    {
        TNetworkTasks worker(client);
        view.waitUntil([&] { return book.count() == 50; });

        // The user adds contacts and reads the book while the worker applies the server's echo.
        for (int i = 0; i < 20; ++i) {
            ASSERT_TRUE(client.sendAddContact(contact("Nowa" + std::to_string(i))));
            book.showAll();
            EXPECT_TRUE(book.viewEntry(0).has_value());
            EXPECT_TRUE(client.linkUsable());
        }
        view.waitUntil([&] { return book.count() == 70; });
        worker.requestStop();
    }
    EXPECT_TRUE(view.notices().empty());
    // The link outlives the worker and serves the next one.
    EXPECT_TRUE(conn.isConnected());
    TNetworkTasks next(client);
    ASSERT_TRUE(client.sendDeleteContact(1));
    view.waitUntil([&] { return book.count() == 69; });
}

// The real stores, and a count of the lists that arrived whole.
class CountingStore final : public GlobalStore {
public:
    CountingStore(data::KsiazkaTel& book, data::Notatki& notes) : inner_(book, notes) {}
    void addGlobalContacts(std::span<const GlobalContact> contacts) override
    {
        inner_.addGlobalContacts(contacts);
    }
    void removeGlobalContact(std::int32_t globalId) override { inner_.removeGlobalContact(globalId); }
    void removeGlobalContacts() override { inner_.removeGlobalContacts(); }
    void setGlobalNote(std::int32_t globalId, std::string_view text) override
    {
        inner_.setGlobalNote(globalId, text);
    }
    void globalListComplete() override
    {
        inner_.globalListComplete();
        std::lock_guard lock(mutex_);
        ++lists_;
        changed_.notify_all();
    }
    int lists() const
    {
        std::lock_guard lock(mutex_);
        return lists_;
    }
    void waitForLists(int n) const
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return lists_ >= n; });
    }

private:
    DataStore inner_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    int lists_ = 0;
};

TEST(GlobalBookWorker, LinkClosedByTheOptionsDialogComesBackWithTheListOnce)
{
    ServerThread server;
    testing::FakeSettings settings;
    settings.set(BookSettings{true, "127.0.0.1", server.port()});
    testing::RecordingView view;
    data::KsiazkaTel book;
    data::Notatki notes;
    CountingStore store(book, notes);
    ClientConn conn;
    GlobalBookClient client(conn, settings, store, view);
    TNetworkTasks worker(client);

    for (int round = 1; round <= 10; ++round) {
        store.waitForLists(round);
        EXPECT_EQ(book.count(), 50) << "round " << round;
        // The user-interface thread closes the link while the worker may be polling it.
        conn.close();
    }
    store.waitForLists(11);
    EXPECT_EQ(book.count(), 50);
    EXPECT_TRUE(view.notices().empty());
}

TEST(GlobalBookWorker, StopEndsTheWaitAfterAFailedConnect)
{
    std::uint16_t closedPort = 0;
    {
        platform::TcpListener l;
        ASSERT_TRUE(l.open(platform::Endpoint{platform::Ipv4::loopback(), 0}));
        closedPort = l.localEndpoint().port;
    }
    testing::FakeSettings settings;
    settings.set(BookSettings{true, "127.0.0.1", closedPort});
    testing::RecordingView view;
    data::KsiazkaTel book;
    data::Notatki notes;
    DataStore store(book, notes);
    ClientConn conn;
    GlobalBookClient client(conn, settings, store, view);

    TNetworkTasks::Timing timing;
    timing.retryDelay = std::chrono::hours(1);
    auto worker = std::make_unique<TNetworkTasks>(client, timing);
    settings.waitForReads(1);
    worker->requestStop();
    worker.reset();  // joins: returns only because the hour-long wait ends on the stop
    EXPECT_FALSE(conn.isConnected());
}

}  // namespace
}  // namespace globalbook
