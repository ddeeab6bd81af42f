// The worker thread against the substitute server running in a thread of its own, while this
// thread plays the user interface. Waits are on conditions, never on time; each is bounded and
// fails with a message.
#include "globalbook/Unitnetworktasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "BookTestSupport.h"
#include "bookserver/BookServer.h"
#include "data/Ksiazka_tel.h"
#include "data/Notatki.h"
#include "globalbook/DataStore.h"
#include "pbx/RefusingPort.h"

namespace globalbook {
namespace {

using testing::finishesInTime;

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
        std::lock_guard lock(mutex_);
        notes_[globalId] = text;
        changed_.notify_all();
    }
    // Waits until the last note the server sent for `globalId` is `text`.
    bool waitForNote(std::int32_t globalId, const std::string& text) const
    {
        std::unique_lock lock(mutex_);
        if (changed_.wait_for(lock, testing::kWaitLimit, [&] {
                const auto it = notes_.find(globalId);
                return it != notes_.end() && it->second == text;
            })) {
            return true;
        }
        ADD_FAILURE() << "the note of " << globalId << " never became \"" << text << "\"";
        return false;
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
    bool waitForLists(int n) const
    {
        std::unique_lock lock(mutex_);
        if (changed_.wait_for(lock, testing::kWaitLimit, [&] { return lists_ >= n; })) {
            return true;
        }
        ADD_FAILURE() << lists_ << " lists arrived, not " << n;
        return false;
    }

private:
    DataStore inner_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    int lists_ = 0;
    std::map<std::int32_t, std::string> notes_;
};

// One phone's side of the global book, on the server of the test.
struct Phone {
    explicit Phone(std::uint16_t port) { settings.set(BookSettings{true, "127.0.0.1", port}); }

    // The global ids in the book, sorted.
    std::vector<std::int32_t> ids()
    {
        book.showAll();
        std::vector<std::int32_t> out;
        for (int row = 0; row < book.viewCount(); ++row) {
            out.push_back(book.viewEntry(row)->globalId);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    bool waitForCount(int n)
    {
        return view.waitUntil([&] { return book.count() == n; }, std::to_string(n) + " contacts");
    }

    testing::FakeSettings settings;
    testing::RecordingView view;
    data::KsiazkaTel book;
    data::Notatki notes;
    CountingStore store{book, notes};
    ClientConn conn;
    GlobalBookClient client{conn, settings, store, view};
};

// Follows the worker's sleeps through TNetworkTasks::Options::onSleep.
class SleepLog {
public:
    std::function<void(std::optional<std::chrono::milliseconds>)> hook()
    {
        return [this](std::optional<std::chrono::milliseconds> limit) {
            std::lock_guard lock(mutex_);
            limits_.push_back(limit);
            changed_.notify_all();
        };
    }
    // Waits for a sleep without a limit that began after the previous call.
    bool waitForUnlimitedSleep()
    {
        std::unique_lock lock(mutex_);
        const bool seen = changed_.wait_for(lock, testing::kWaitLimit, [&] {
            return std::any_of(limits_.begin() + static_cast<std::ptrdiff_t>(seen_), limits_.end(),
                               [](const auto& limit) { return !limit; });
        });
        seen_ = limits_.size();
        if (!seen) {
            ADD_FAILURE() << "the worker never went to sleep without a time limit";
        }
        return seen;
    }
    // Waits until the worker has gone to sleep `n` times in all.
    bool waitForSleeps(std::size_t n)
    {
        std::unique_lock lock(mutex_);
        if (changed_.wait_for(lock, testing::kWaitLimit, [&] { return limits_.size() >= n; })) {
            return true;
        }
        ADD_FAILURE() << "the worker went to sleep " << limits_.size() << " times, not " << n;
        return false;
    }
    std::vector<std::optional<std::chrono::milliseconds>> limits() const
    {
        std::lock_guard lock(mutex_);
        return limits_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::optional<std::chrono::milliseconds>> limits_;
    std::size_t seen_ = 0;
};

TEST(GlobalBookWorker, AppliesTheServersListWhileTheUserInterfaceSends)
{
    ServerThread server;
    Phone phone(server.port());
    {
        TNetworkTasks worker(phone.client);
        ASSERT_TRUE(phone.waitForCount(50));

        // The user adds contacts and reads the book while the worker applies the server's echo.
        for (int i = 0; i < 20; ++i) {
            ASSERT_TRUE(phone.client.sendAddContact(contact("Nowa" + std::to_string(i))));
            phone.book.showAll();
            EXPECT_TRUE(phone.book.viewEntry(0).has_value());
            EXPECT_TRUE(phone.client.linkUsable());
        }
        ASSERT_TRUE(phone.waitForCount(70));
        worker.requestStop();
    }
    EXPECT_TRUE(phone.view.notices().empty());
    // The link outlives the worker and serves the next one.
    EXPECT_TRUE(phone.conn.isConnected());
    TNetworkTasks next(phone.client);
    ASSERT_TRUE(phone.client.sendDeleteContact(1));
    ASSERT_TRUE(phone.waitForCount(69));
}

// Connected with nothing to do, the worker sleeps without a time limit: only the server's
// socket and the user interface's messages wake it, and both do at once.
TEST(GlobalBookWorker, IdleWorkerSleepsUntilTheServerOrTheUserHasSomething)
{
    ServerThread server;
    Phone phone(server.port());
    Phone other(server.port());
    SleepLog sleeps;
    TNetworkTasks::Options options;
    options.onSleep = sleeps.hook();
    auto worker = std::make_unique<TNetworkTasks>(phone.client, options);
    TNetworkTasks otherWorker(other.client);
    ASSERT_TRUE(phone.waitForCount(50));
    ASSERT_TRUE(other.waitForCount(50));

    ASSERT_TRUE(sleeps.waitForUnlimitedSleep());
    ASSERT_TRUE(phone.client.sendDeleteContact(1));  // leaves only if the worker wakes for it
    ASSERT_TRUE(phone.waitForCount(49));

    ASSERT_TRUE(sleeps.waitForUnlimitedSleep());
    ASSERT_TRUE(other.client.sendAddContact(contact("Inna")));  // reaches us through the socket
    ASSERT_TRUE(phone.waitForCount(50));

    ASSERT_TRUE(sleeps.waitForUnlimitedSleep());
    finishesInTime([&] { worker.reset(); }, "destroying the sleeping worker");
    for (const auto& limit : sleeps.limits()) {
        EXPECT_FALSE(limit.has_value()) << "a timed sleep of " << limit->count() << " ms while connected";
    }
    EXPECT_TRUE(phone.view.notices().empty());
}

TEST(GlobalBookWorker, LinkClosedByTheOptionsDialogComesBackWithTheListOnce)
{
    ServerThread server;
    Phone phone(server.port());
    TNetworkTasks worker(phone.client);

    for (int round = 1; round <= 10; ++round) {
        ASSERT_TRUE(phone.store.waitForLists(round));
        EXPECT_EQ(phone.book.count(), 50) << "round " << round;
        // The user-interface thread closes the link while the worker may be polling it.
        phone.conn.close();
    }
    ASSERT_TRUE(phone.store.waitForLists(11));
    EXPECT_EQ(phone.book.count(), 50);
    EXPECT_TRUE(phone.view.notices().empty());
}

// A worker per login, each stopped at logout and destroyed before the next one is made, with
// the user changing things while no worker runs; now and then the link goes down meanwhile.
// What was queued between logins leaves with the next worker, the list comes once per link
// (not per worker), and no contact is there twice.
TEST(GlobalBookWorker, WorkersOfSeveralLoginsShareTheLink)
{
    ServerThread server;
    Phone phone(server.port());
    std::unique_ptr<TNetworkTasks> worker;
    int expected = 50;
    int links = 1;
    for (int login = 1; login <= 5; ++login) {
        SCOPED_TRACE(login);
        finishesInTime([&] { worker.reset(); }, "destroying the previous worker");
        worker = std::make_unique<TNetworkTasks>(phone.client);
        ASSERT_TRUE(phone.waitForCount(expected));
        ASSERT_TRUE(phone.store.waitForLists(links));
        if (login > 1) {
            const std::string text = "po wylogowaniu " + std::to_string(login - 1);
            ASSERT_TRUE(phone.store.waitForNote(1, text));
            const auto note = phone.notes.find(0, 1, true);
            ASSERT_TRUE(note.has_value());
            EXPECT_EQ(note->text, text);
        }
        if (login == 5) {
            break;
        }
        ASSERT_TRUE(phone.client.sendAddContact(contact("Zalogowany" + std::to_string(login))));
        ASSERT_TRUE(phone.waitForCount(++expected));

        worker->requestStop();  // logout: the worker is not waited for here
        if (login % 2 == 0) {
            phone.conn.close();
            ++links;
        }
        ASSERT_TRUE(phone.client.sendSetNote(1, "po wylogowaniu " + std::to_string(login)));
        ASSERT_TRUE(phone.client.sendAddContact(contact("Wylogowany" + std::to_string(login))));
        ++expected;
    }
    const auto ids = phone.ids();
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(expected));
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "a contact twice";
    EXPECT_EQ(phone.store.lists(), links);
    EXPECT_TRUE(phone.view.notices().empty());
}

TEST(GlobalBookWorker, StopEndsTheWaitAfterAFailedConnect)
{
    const RefusingPort refusing;
    const std::uint16_t closedPort = refusing.port();
    ASSERT_NE(closedPort, 0);
    Phone phone(closedPort);
    SleepLog sleeps;
    TNetworkTasks::Options options;
    options.retryDelay = std::chrono::hours(1);
    options.onSleep = sleeps.hook();
    auto worker = std::make_unique<TNetworkTasks>(phone.client, options);
    ASSERT_TRUE(sleeps.waitForSleeps(1));
    // A message queued meanwhile wakes the worker, which goes back to its wait.
    ASSERT_TRUE(phone.client.sendDeleteContact(3));
    ASSERT_TRUE(sleeps.waitForSleeps(2));
    worker->requestStop();
    // Returns only because the hour-long wait ends on the stop.
    finishesInTime([&] { worker.reset(); }, "destroying the worker during its retry wait");
    EXPECT_FALSE(phone.conn.isConnected());
    for (const auto& limit : sleeps.limits()) {
        ASSERT_TRUE(limit.has_value());
        EXPECT_LE(*limit, std::chrono::hours(1));
    }
}

}  // namespace
}  // namespace globalbook
