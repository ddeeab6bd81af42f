#include "globalbook/GlobalBookClient.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "BookTestSupport.h"
#include "data/Ksiazka_tel.h"
#include "data/Notatki.h"
#include "globalbook/DataStore.h"

namespace globalbook {
namespace {

using testing::contactItem;
using testing::message;
using testing::noteItem;
using testing::typeOf;
using testing::versionReply;

class GlobalBookClientTest : public ::testing::Test {
protected:
    GlobalBookClientTest() { settings.set(BookSettings{true, "127.0.0.1", server.port()}); }

    // The client connects and the server takes the connection; the Hello is read.
    void connect()
    {
        client.runPass();
        ASSERT_TRUE(conn.isConnected());
        ASSERT_TRUE(server.accept());
    }
    // Connected, greeted with version 1.0, both requests read.
    void greet()
    {
        connect();
        const auto hello = server.readPayloads(1);
        ASSERT_EQ(hello.size(), 1u);
        ASSERT_EQ(typeOf(hello[0]), 9999u);
        server.sendFrame(versionReply(1, 0));
        client.runPass();
        client.runPass();  // what a pass queues leaves on the next one
        const auto requests = server.readPayloads(2);
        ASSERT_EQ(requests.size(), 2u);
        view.clear();
    }
    void deliver(std::string_view payload)
    {
        server.sendFrame(payload);
        client.runPass();
    }
    // "globalId:first last" of every entry, in list order.
    std::vector<std::string> entries() const
    {
        book.showAll();
        std::vector<std::string> out;
        for (int row = 0; row < book.viewCount(); ++row) {
            const auto c = book.viewEntry(row);
            out.push_back(std::to_string(c->globalId) + ":" + data::joinNames(c->firstName, c->lastName));
        }
        return out;
    }

    testing::RawServer server;
    testing::FakeSettings settings;
    testing::RecordingView view;
    mutable data::KsiazkaTel book;
    data::Notatki notes;
    DataStore store{book, notes};
    ClientConn conn;
    GlobalBookClient client{conn, settings, store, view};
};

TEST_F(GlobalBookClientTest, VersionOneZeroIsAnsweredWithListThenNotesRequest)
{
    connect();
    const auto hello = server.readPayloads(1);
    ASSERT_EQ(hello.size(), 1u);
    EXPECT_EQ(hello[0], encodeHello());

    server.sendFrame(versionReply(1, 0));
    client.runPass();
    client.runPass();
    const auto requests = server.readPayloads(2);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], std::string("\x08\0\0\0\x01\0\0\0", 8));
    EXPECT_EQ(requests[1], std::string("\x08\0\0\0\x2e\x23\0\0", 8));
    EXPECT_TRUE(client.linkUsable());
    EXPECT_TRUE(view.notices().empty());
}

TEST_F(GlobalBookClientTest, WrongVersionOrAnotherFirstMessageDisablesTheBookForGood)
{
    const std::string firstMessages[] = {versionReply(2, 0), versionReply(1, 1), message(10002, 0)};
    for (const auto& first : firstMessages) {
        SCOPED_TRACE(typeOf(first));
        testing::RawServer srv;
        testing::RecordingView v;
        ClientConn c;
        settings.set(BookSettings{true, "127.0.0.1", srv.port()});
        GlobalBookClient gb(c, settings, store, v);
        gb.runPass();
        ASSERT_TRUE(srv.accept());
        srv.sendFrame(first);
        gb.runPass();

        EXPECT_FALSE(c.isConnected());
        EXPECT_FALSE(gb.bookEnabled());
        EXPECT_FALSE(gb.linkUsable());
        ASSERT_EQ(v.notices(), std::vector<Notice>{Notice::VersionMismatch});
        const NoticeInfo& box = noticeInfo(v.notices()[0]);
        EXPECT_EQ(box.text,
                  "Wersja serwera książki globalnej nie odpowiada wersji tego oprogramowania. Użyj "
                  "odpowiedniej wersji programu Rovizov.");
        EXPECT_EQ(box.caption, "") << "the application's title";
        EXPECT_EQ(box.icon, NoticeIcon::Warning);
        for (int i = 0; i < 3; ++i) {
            gb.runPass();
        }
        EXPECT_FALSE(srv.accept()) << "no second connect";
        EXPECT_EQ(v.notices().size(), 1u);
    }
}

TEST_F(GlobalBookClientTest, ReconnectRebuildsTheGlobalContactsFromScratch)
{
    greet();
    deliver(contactItem(1, "Jan", "Nowak"));
    EXPECT_EQ(entries(), std::vector<std::string>{"1:Jan Nowak"});

    // A repeated VersionReply (as after a reconnect) drops them and asks again.
    deliver(versionReply(1, 0));
    EXPECT_TRUE(entries().empty());
    client.runPass();
    const auto again = server.readPayloads(2);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(typeOf(again[0]), 1u);
    EXPECT_EQ(typeOf(again[1]), 9006u);
}

TEST_F(GlobalBookClientTest, ContactMessagesKeepTheirOrderWithinOnePass)
{
    greet();
    // All in one read: the removal must fall between the two additions.
    server.send(testing::framed(contactItem(7, "Anna", "Zet")) +
                testing::framed(contactItem(7, "Anna", "Zet")) + testing::framed(message(10005, 7)) +
                testing::framed(contactItem(8, "Ewa", "B\xB9k")) + testing::framed(message(10005, 99)) +
                testing::framed(testing::listEnd()));
    client.runPass();
    // Same id twice gives two entries; one removal takes one; an unknown id takes none.
    EXPECT_EQ(entries(), (std::vector<std::string>{"8:Ewa B\xC4\x85k", "7:Anna Zet"}));
    EXPECT_EQ(view.bookChanges(), 1);
}

TEST_F(GlobalBookClientTest, NoteItemsSetReplaceAndDeleteTheGlobalNote)
{
    greet();
    deliver(noteItem(5, "pierwsza"));
    deliver(noteItem(5, "druga"));
    const auto note = notes.find(0, 5, true);
    ASSERT_TRUE(note.has_value());
    EXPECT_EQ(note->text, "druga");
    EXPECT_EQ(notes.count(), 1);

    deliver(noteItem(5, ""));
    EXPECT_FALSE(notes.exists(0, 5, true));
}

// What the user is shown for a server's answer: the text, caption and icon of the message box.
TEST_F(GlobalBookClientTest, AnswersToTheUsersChangesShowTheirMessageBoxes)
{
    greet();
    const struct {
        std::string message;
        std::string_view text;  // empty: nothing is shown
    } cases[] = {
        {message(10002, 0), ""},
        {message(10002, 1), "Nie dodano wpisu do książki globalnej ponieważ taki wpis już istnieje."},
        {message(10003, 1), "Nie zmieniono kontaktu. Wprowadzone dane już istnieją w książce globalnej."},
        {message(10003, 2), "Nie znalezniono edytowanego kontaktu w książce globalnej."},
        {message(10004, 2), "Nie znalezniono kontaktu w ksiażce globalnej."},
        {message(10004, 3), ""},
        {message(10006, 0), ""},
        {message(10006, 5), "Nie udało się zmienić notatki globalnej."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::typeOf(c.message));
        view.clear();
        deliver(c.message);
        const auto shown = view.notices();
        if (c.text.empty()) {
            EXPECT_TRUE(shown.empty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        const NoticeInfo& box = noticeInfo(shown[0]);
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.caption, "Błąd");
        EXPECT_EQ(box.icon, NoticeIcon::Error);
    }
}

TEST_F(GlobalBookClientTest, DroppedLinkRemovesACompleteListButKeepsACutOne)
{
    greet();
    deliver(contactItem(1, "Jan", "Nowak"));
    server.close();  // before ListEnd
    client.runPass();
    client.runPass();
    EXPECT_EQ(entries(), std::vector<std::string>{"1:Jan Nowak"});

    // The next pass connects again; this time the list completes before the drop.
    ASSERT_TRUE(conn.isConnected());
    ASSERT_TRUE(server.accept());
    ASSERT_EQ(server.readPayloads(1).size(), 1u);
    server.sendFrame(versionReply(1, 0));
    server.sendFrame(contactItem(2, "Ewa", "B\xB9k"));
    server.sendFrame(testing::listEnd());
    client.runPass();
    EXPECT_EQ(entries(), std::vector<std::string>{"2:Ewa B\xC4\x85k"});
    server.close();
    settings.set(BookSettings{true, "127.0.0.1", 0});  // keep the next connects failing
    client.runPass();
    client.runPass();
    EXPECT_TRUE(entries().empty());
}

TEST_F(GlobalBookClientTest, WhatArrivedBeforeTheServerClosedIsStillHandled)
{
    greet();
    server.sendFrame(noteItem(4, "ostatnia"));
    server.sendFrame(message(10002, 1));
    server.close();
    settings.set(BookSettings{true, "127.0.0.1", 0});
    client.runPass();
    EXPECT_FALSE(conn.isConnected());
    EXPECT_TRUE(notes.exists(0, 4, true));
    EXPECT_EQ(view.notices(), std::vector<Notice>{Notice::AddDuplicate});
}

// The server answers in order, so anything ahead of Hello would be answered ahead of the
// VersionReply and get the server refused. What the user did while the link was down still
// goes out, after Hello; a list request is left to the VersionReply, which asks for the list
// itself.
TEST_F(GlobalBookClientTest, HelloIsTheFirstMessageOfEveryNewLink)
{
    for (int link = 1; link <= 2; ++link) {
        SCOPED_TRACE(link);
        ASSERT_TRUE(client.sendDeleteContact(12));
        ASSERT_TRUE(client.sendListRequest());
        ASSERT_TRUE(client.sendSetNote(12, "x"));
        connect();
        const auto sent = server.readPayloads(3);
        ASSERT_EQ(sent.size(), 3u);
        EXPECT_EQ(sent[0], encodeHello());
        EXPECT_EQ(sent[1], encodeDeleteContact(12));
        EXPECT_EQ(sent[2], encodeSetNote(12, "x"));

        server.sendFrame(versionReply(1, 0));
        client.runPass();
        ASSERT_TRUE(client.sendDeleteContact(99));  // marks the end of what the reply brought
        client.runPass();
        const auto requests = server.readPayloads(3);
        ASSERT_EQ(requests.size(), 3u);
        EXPECT_EQ(typeOf(requests[0]), 1u);
        EXPECT_EQ(typeOf(requests[1]), 9006u);
        EXPECT_EQ(requests[2], encodeDeleteContact(99));
        EXPECT_TRUE(view.notices().empty());

        server.close();
        client.runPass();  // finds the link closed; the next pass connects again
        ASSERT_FALSE(conn.isConnected());
    }
}

// Once the link has had its VersionReply, a list request (the phone book window closed
// without saving) goes out as asked; before it, the reply's own request covers it.
TEST_F(GlobalBookClientTest, ListRequestWaitingForTheVersionReplyIsNotSentTwice)
{
    connect();
    ASSERT_EQ(server.readPayloads(1).size(), 1u);
    ASSERT_TRUE(client.sendAddContact(ContactBody{}));
    ASSERT_TRUE(client.sendListRequest());
    server.sendFrame(versionReply(1, 0));
    client.runPass();
    client.runPass();
    ASSERT_TRUE(client.sendListRequest());
    client.runPass();
    const auto sent = server.readPayloads(4);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(typeOf(sent[0]), 2u);
    EXPECT_EQ(typeOf(sent[1]), 1u);
    EXPECT_EQ(typeOf(sent[2]), 9006u);
    EXPECT_EQ(typeOf(sent[3]), 1u);
}

TEST_F(GlobalBookClientTest, MalformedFrameClosesTheLinkAndShortMessagesAreIgnored)
{
    greet();
    deliver(message(10000, 3, "too short for a contact"));
    EXPECT_TRUE(conn.isConnected());
    EXPECT_TRUE(entries().empty());

    server.send(std::string("\x03\0\0\0", 4));
    client.runPass();
    EXPECT_FALSE(conn.isConnected());
    client.runPass();
    EXPECT_TRUE(server.accept()) << "connects again";
}

TEST_F(GlobalBookClientTest, NothingHappensWhileTheRemoteBookIsOff)
{
    settings.set(BookSettings{false, "127.0.0.1", server.port()});
    EXPECT_EQ(client.runPass(), GlobalBookClient::PassOutcome::Idle);
    EXPECT_FALSE(server.accept());
    EXPECT_FALSE(client.linkUsable());

    settings.set(BookSettings{true, "not an address", server.port()});
    EXPECT_EQ(client.runPass(), GlobalBookClient::PassOutcome::ConnectFailed);
}

}  // namespace
}  // namespace globalbook
