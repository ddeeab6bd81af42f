// The client against the substitute server, both driven from one loop on loopback.
#include "bookserver/BookServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "BookTestSupport.h"
#include "bookserver/Arguments.h"
#include "data/Ksiazka_tel.h"
#include "data/Notatki.h"
#include "globalbook/DataStore.h"
#include "globalbook/GlobalBookClient.h"
#include "pbx/RefusingPort.h"

namespace globalbook {
namespace {

// One phone with its own phone book, notes and link.
struct Phone {
    explicit Phone(std::uint16_t port) { settings.set(BookSettings{true, "127.0.0.1", port}); }

    std::vector<std::string> contacts()
    {
        book.showAll();
        std::vector<std::string> out;
        for (int row = 0; row < book.viewCount(); ++row) {
            const auto c = book.viewEntry(row);
            out.push_back(std::to_string(c->globalId) + ":" + data::joinNames(c->firstName, c->lastName) +
                          "/" + std::string(c->number(0)));
        }
        return out;
    }
    std::int32_t firstGlobalId()
    {
        book.showAll();
        const auto c = book.viewEntry(0);
        return c ? c->globalId : 0;
    }

    testing::FakeSettings settings;
    testing::RecordingView view;
    data::KsiazkaTel book;
    data::Notatki notes;
    DataStore store{book, notes};
    ClientConn conn;
    GlobalBookClient client{conn, settings, store, view};
};

ContactBody contact(std::string first, std::string last, std::string number = "601")
{
    ContactBody c;
    c.firstName = std::move(first);
    c.lastName = std::move(last);
    c.numbers[0] = std::move(number);
    c.descriptions[0] = "komórkowy";
    return c;
}

// A client that speaks raw frames, so that a test decides when it sends what.
class RawClient {
public:
    explicit RawClient(bookserver::BookServer& server) : server_(server)
    {
        auto state = sock_.startConnect(server_.endpoint());
        for (int i = 0; i < 10 && state == platform::TcpSocket::ConnectState::InProgress; ++i) {
            server_.step(10);
            state = sock_.pollConnect();
        }
        EXPECT_EQ(state, platform::TcpSocket::ConnectState::Connected);
    }
    void send(std::string_view payload)
    {
        const std::string frame = testing::framed(payload);
        ASSERT_EQ(sock_.send(frame.data(), frame.size()), static_cast<int>(frame.size()));
    }
    // Server rounds until `count` payloads came (fewer when they do not).
    std::vector<std::string> read(std::size_t count)
    {
        std::vector<std::string> out;
        for (int round = 0; round < 50 && out.size() < count; ++round) {
            server_.step();
            const int fd = sock_.fd();
            if (platform::waitReadable(&fd, 1, 20) > 0) {
                char buf[8192];
                const int n = sock_.receive(buf, sizeof buf);
                if (n > 0) {
                    buffer_.append(buf, static_cast<std::size_t>(n));
                }
            }
            while (out.size() < count && buffer_.size() >= 4 &&
                   buffer_.size() >= testing::readLe32(buffer_, 0)) {
                const std::uint32_t total = testing::readLe32(buffer_, 0);
                out.push_back(buffer_.substr(4, total - 4));
                buffer_.erase(0, total);
            }
        }
        return out;
    }

private:
    bookserver::BookServer& server_;
    platform::TcpSocket sock_;
    std::string buffer_;
};

class BookServerTest : public ::testing::Test {
protected:
    BookServerTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("rovizov-bookserver-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        startServer();
    }
    ~BookServerTest() override { std::filesystem::remove_all(folder_); }

    void startServer(std::uint32_t minor = 0)
    {
        bookserver::ServerOptions o;
        o.listen = platform::Endpoint{platform::Ipv4::loopback(), 0};
        o.dataFile = folder_ / "book.dat";
        o.versionMinor = minor;
        server_ = std::make_unique<bookserver::BookServer>(o);
        ASSERT_TRUE(server_->start());
    }
    Phone& addPhone()
    {
        phones_.push_back(std::make_unique<Phone>(server_->endpoint().port));
        return *phones_.back();
    }
    // Rounds of server and clients; loopback delivers at once, so a few suffice.
    void settle()
    {
        for (int round = 0; round < 12; ++round) {
            server_->step();
            for (auto& p : phones_) {
                p->client.runPass();
            }
        }
    }

    std::filesystem::path folder_;
    std::unique_ptr<bookserver::BookServer> server_;
    std::vector<std::unique_ptr<Phone>> phones_;
};

TEST_F(BookServerTest, TwoClientsSeeEachOthersChanges)
{
    Phone& a = addPhone();
    Phone& b = addPhone();
    settle();
    ASSERT_TRUE(a.client.linkUsable());
    ASSERT_TRUE(b.client.linkUsable());

    a.client.sendAddContact(contact("Jan", "Nowak"));
    settle();
    EXPECT_EQ(a.contacts(), std::vector<std::string>{"1:Jan Nowak/601"});
    EXPECT_EQ(b.contacts(), a.contacts());

    b.client.sendEditContact(1, contact("Jan", "Nowak-Łęcki", "602"));
    settle();
    EXPECT_EQ(a.contacts(), std::vector<std::string>{"1:Jan Nowak-Łęcki/602"});
    EXPECT_EQ(b.contacts(), a.contacts());

    a.client.sendSetNote(1, "Dzwonić po 15:00\r\nżółty");
    settle();
    ASSERT_TRUE(b.notes.find(0, 1, true).has_value());
    EXPECT_EQ(b.notes.find(0, 1, true)->text, "Dzwonić po 15:00\r\nżółty");

    b.client.sendDeleteContact(1);
    settle();
    EXPECT_TRUE(a.contacts().empty());
    EXPECT_TRUE(b.contacts().empty());
    EXPECT_FALSE(a.notes.exists(0, 1, true)) << "the note goes with its contact";
    EXPECT_TRUE(a.view.notices().empty());
    EXPECT_TRUE(b.view.notices().empty());
}

TEST_F(BookServerTest, ChangesReachAClientOnlyAfterItHasTheList)
{
    Phone& a = addPhone();
    settle();
    RawClient late(*server_);
    server_->step();
    ASSERT_EQ(server_->clientCount(), 2u);

    // Changes made while the late client has not yet said Hello.
    a.client.sendAddContact(contact("Jan", "Nowak"));
    settle();
    a.client.sendSetNote(1, "notatka");
    settle();

    // Its first message must be the VersionReply (anything else is a version mismatch), and
    // the list must hold the new contact once.
    late.send(encodeHello());
    const auto reply = late.read(1);
    ASSERT_EQ(reply.size(), 1u);
    EXPECT_EQ(testing::typeOf(reply[0]), 9999u);

    late.send(encodeListRequest());
    late.send(encodeNotesRequest());
    const auto list = late.read(3);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(testing::typeOf(list[0]), 10000u);
    EXPECT_EQ(testing::typeOf(list[1]), 10001u);
    EXPECT_EQ(testing::typeOf(list[2]), 10007u);

    // From now on it hears of every change.
    a.client.sendDeleteContact(1);
    settle();
    const auto removed = late.read(2);
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(testing::typeOf(removed[0]), 10005u);
    EXPECT_EQ(removed[1], testing::noteItem(1, ""));
}

// The user closes the phone book window without saving (the global contacts go and the list
// is asked for again) and adds a contact, while the link is not yet greeted: the server is
// not yet up, or the VersionReply has not yet come. The server is not refused, the contact is
// added, and every contact is there once.
TEST_F(BookServerTest, WhatTheUserDoesBeforeTheVersionReplyIsNeitherRefusedNorDoubled)
{
    Phone& seed = addPhone();
    settle();
    seed.client.sendAddContact(contact("Jan", "Nowak"));
    seed.client.sendAddContact(contact("Ewa", "Bąk"));
    settle();

    const RefusingPort refusing;
    const std::uint16_t closedPort = refusing.port();
    ASSERT_NE(closedPort, 0);
    const struct {
        const char* when;
        bool serverUp;
    } cases[] = {{"server not yet up", false}, {"waiting for the VersionReply", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        Phone& p = addPhone();
        if (!c.serverUp) {
            p.settings.set(BookSettings{true, "127.0.0.1", closedPort});
        }
        EXPECT_EQ(p.client.runPass(), c.serverUp ? GlobalBookClient::PassOutcome::Busy
                                                 : GlobalBookClient::PassOutcome::ConnectFailed);
        p.store.removeGlobalContacts();
        ASSERT_TRUE(p.client.sendListRequest());
        ASSERT_TRUE(p.client.sendAddContact(contact("Nowy", c.when)));
        p.settings.set(BookSettings{true, "127.0.0.1", server_->endpoint().port});
        settle();

        EXPECT_TRUE(p.view.notices().empty());
        EXPECT_TRUE(p.client.linkUsable());
        std::vector<std::int32_t> ids;
        p.book.showAll();
        for (int row = 0; row < p.book.viewCount(); ++row) {
            ids.push_back(p.book.viewEntry(row)->globalId);
        }
        std::sort(ids.begin(), ids.end());
        std::vector<std::int32_t> stored;
        for (const auto& entry : server_->data().contacts()) {
            stored.push_back(entry.first);
        }
        EXPECT_EQ(ids, stored);
    }
}

TEST_F(BookServerTest, RefusedAndUnknownChangesComeBackAsResults)
{
    Phone& a = addPhone();
    settle();
    a.client.sendAddContact(contact("Jan", "Nowak"));
    a.client.sendAddContact(contact("Ewa", "Bąk"));
    settle();
    ASSERT_EQ(a.contacts().size(), 2u);

    const struct {
        std::function<void()> send;
        Notice shown;
    } cases[] = {
        {[&] { a.client.sendAddContact(contact("Jan", "Nowak", "999")); }, Notice::AddDuplicate},
        {[&] { a.client.sendEditContact(2, contact("Jan", "Nowak")); }, Notice::EditDuplicate},
        {[&] { a.client.sendEditContact(99, contact("X", "Y")); }, Notice::EditNotFound},
        {[&] { a.client.sendDeleteContact(99); }, Notice::DeleteNotFound},
        {[&] { a.client.sendSetNote(99, "x"); }, Notice::NoteFailed},
    };
    for (const auto& c : cases) {
        a.view.clear();
        c.send();
        settle();
        EXPECT_EQ(a.view.notices(), std::vector<Notice>{c.shown}) << static_cast<int>(c.shown);
    }
    EXPECT_EQ(a.contacts().size(), 2u);
}

TEST_F(BookServerTest, RestartedServerKeepsContactsNotesAndIds)
{
    {
        Phone& a = addPhone();
        settle();
        a.client.sendAddContact(contact("Łucja", "Żak", "12"));
        settle();
        a.client.sendSetNote(a.firstGlobalId(), "notatka");
        settle();
    }
    phones_.clear();
    server_.reset();
    startServer();

    Phone& b = addPhone();
    settle();
    EXPECT_EQ(b.contacts(), std::vector<std::string>{"1:Łucja Żak/12"});
    ASSERT_TRUE(b.notes.find(0, 1, true).has_value());
    EXPECT_EQ(b.notes.find(0, 1, true)->text, "notatka");

    b.client.sendAddContact(contact("Nowy", "Ktoś"));
    settle();
    EXPECT_EQ(b.contacts().size(), 2u);
    EXPECT_EQ(server_->data().contacts().rbegin()->first, 2) << "ids are not reused after a restart";
}

TEST_F(BookServerTest, ServerOfAnotherVersionIsRefused)
{
    server_.reset();
    startServer(1);
    Phone& a = addPhone();
    settle();
    EXPECT_EQ(a.view.notices(), std::vector<Notice>{Notice::VersionMismatch});
    EXPECT_FALSE(a.client.linkUsable());
}

TEST_F(BookServerTest, ServerDropsAClientWhoseFrameCannotBeFollowed)
{
    Phone& a = addPhone();
    settle();
    platform::TcpSocket raw;
    ASSERT_NE(raw.startConnect(server_->endpoint()), platform::TcpSocket::ConnectState::Failed);
    for (int i = 0; i < 10 && raw.pollConnect() == platform::TcpSocket::ConnectState::InProgress; ++i) {
        server_->step(10);
    }
    server_->step();
    ASSERT_EQ(server_->clientCount(), 2u);
    ASSERT_EQ(raw.send("\x02\0\0\0", 4), 4);
    settle();
    EXPECT_EQ(server_->clientCount(), 1u);
    EXPECT_TRUE(a.client.linkUsable());
}

TEST(BookServerArguments, CommandLine)
{
    std::string error;
    const auto defaults = bookserver::parseArguments({}, error);
    ASSERT_TRUE(defaults.has_value());
    EXPECT_EQ(defaults->options.listen.port, 6589);
    EXPECT_EQ(defaults->options.versionMajor, 1u);
    EXPECT_EQ(defaults->options.versionMinor, 0u);

    const auto set = bookserver::parseArguments(
        {"--port", "7001", "--address", "127.0.0.2", "--data", "x.dat", "--version", "2.3"}, error);
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(set->options.listen, (platform::Endpoint{platform::Ipv4{0x7F000002u}, 7001}));
    EXPECT_EQ(set->options.dataFile, "x.dat");
    EXPECT_EQ(set->options.versionMajor, 2u);
    EXPECT_EQ(set->options.versionMinor, 3u);
    EXPECT_TRUE(bookserver::parseArguments({"--help"}, error)->help);

    const std::vector<std::vector<std::string>> bad = {{"--port"},          {"--port", "0"},
                                                       {"--port", "70000"}, {"--address", "host"},
                                                       {"--version", "2"},  {"--what", "1"}};
    for (const auto& args : bad) {
        EXPECT_FALSE(bookserver::parseArguments(args, error).has_value()) << args[0];
    }
}

}  // namespace
}  // namespace globalbook
