// The exchange seen from the wire, with raw sockets on loopback: what every client relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "RawClient.h"
#include "common/Wine.h"

namespace pbxsim::test {
namespace {

using platform::Ipv4;

class ProtocolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PbxOptions o;
        o.address = Ipv4::loopback();
        o.discoveryPort = 0;
        o.commandPort = 0;
        o.clientEventPort = client.eventPort();
        o.name = "Biuro";
        sim = std::make_unique<PbxSim>(clock, o);
        User u;
        u.id = "jan";
        u.password = "tajne";
        u.extension = 12;
        u.name = "Jan Łęcki";
        u.keyPorts = {3, kNoKeyPort, kNoKeyPort, 7};
        u.permissions = 0xE8;
        sim->addUser(u);
        User lost = u;
        lost.id = "ola";
        lost.extension = 14;
        sim->addUser(lost);
        ASSERT_TRUE(sim->start());
        client.attach(*sim);
    }

    // The frames of one head, e.g. "F031".
    static std::vector<ParsedFrame> withHead(const std::vector<ParsedFrame>& frames, const std::string& head)
    {
        std::vector<ParsedFrame> out;
        for (const auto& f : frames) {
            if (f.head() == head) {
                out.push_back(f);
            }
        }
        return out;
    }

    static std::vector<ParsedFrame> withEvent(const std::vector<ParsedFrame>& frames, char event)
    {
        std::vector<ParsedFrame> out;
        std::copy_if(frames.begin(), frames.end(), std::back_inserter(out),
                     [event](const ParsedFrame& f) { return f.event == event; });
        return out;
    }

    platform::FakeClock clock;
    RawClient client;
    std::unique_ptr<PbxSim> sim;
};

TEST_F(ProtocolTest, DiscoveryReplyCarriesThePaddedNameFromTheExchangeAddress)
{
    platform::UdpSocket probe;
    ASSERT_TRUE(probe.open({Ipv4::loopback(), 0}, {}));
    probe.sendTo("X", 1, sim->discoveryEndpoint());  // not a discovery request
    probe.sendTo("D", 1, sim->discoveryEndpoint());
    char buf[128];
    platform::Endpoint from;
    int n = -1;
    for (int i = 0; i < 50 && n < 0; ++i) {
        sim->poll();
        const int fd = probe.fd();
        platform::waitReadable(&fd, 1, 5);
        n = probe.receiveFrom(buf, sizeof buf, from);
    }
    ASSERT_EQ(n, 40);
    EXPECT_EQ(std::string(buf, 15), "Biuro          ");
    EXPECT_EQ(from.address, Ipv4::loopback());
    sim->poll();
    EXPECT_LT(probe.receiveFrom(buf, sizeof buf, from), 0) << "only the 'D' is answered";
}

TEST_F(ProtocolTest, MovedExchangeAnswersAndSendsFromTheNewAddress)
{
    ROVIZOV_SKIP_UNDER_WINE_FOR_LOOPBACK_SENDERS();
    ASSERT_TRUE(sim->moveTo(Ipv4{0x7F000002}));
    platform::UdpSocket probe;
    ASSERT_TRUE(probe.open({Ipv4::loopback(), 0}, {}));
    probe.sendTo("D", 1, sim->discoveryEndpoint());
    char buf[128];
    platform::Endpoint from;
    int n = -1;
    for (int i = 0; i < 50 && n < 0; ++i) {
        sim->poll();
        const int fd = probe.fd();
        platform::waitReadable(&fd, 1, 5);
        n = probe.receiveFrom(buf, sizeof buf, from);
    }
    ASSERT_GT(n, 15);
    EXPECT_EQ(from.address, Ipv4{0x7F000002});
    EXPECT_EQ(client.command("/F00V", Ipv4{0x7F000002}), "OK\r\n");
    const auto frames = client.frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].from, Ipv4{0x7F000002});
    EXPECT_EQ(client.command("/F00V"), "<no connection>") << "the old address no longer takes commands";
}

TEST_F(ProtocolTest, OneCommandPerConnection)
{
    EXPECT_EQ(client.rawRequest("CENTR /F00V\r\n\r\nCENTR /F011AA\r\n\r\n"), "OK\r\n");
    const auto frames = client.frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].head(), "F00V");
    EXPECT_EQ(frames[0].payload, "0107");
    ASSERT_EQ(sim->commandLog().size(), 1u);
    EXPECT_EQ(sim->commandLog()[0].text, "/F00V");
}

TEST_F(ProtocolTest, MalformedRequestsAreClosedWithoutEffect)
{
    const std::string requests[] = {"GET / HTTP/1.0\r\n\r\n", "CENTR /Fxx1AA\r\n\r\n", std::string(300, 'C'),
                                    "CENTR /F0\x01"
                                    "1AA\r\n\r\n"};
    for (const auto& bad : requests) {
        client.rawRequest(bad);
    }
    EXPECT_TRUE(client.frames().empty());
    EXPECT_TRUE(sim->commandLog().empty());
}

TEST_F(ProtocolTest, LoginReplies)
{
    const ParsedFrame wrong = client.login("jan", "zle");
    EXPECT_EQ(wrong.payload, "F");
    const ParsedFrame unknown = client.login("nikt", "x");
    EXPECT_EQ(unknown.payload, "F");

    sim->setPresent(14, false);
    const ParsedFrame noPhone = client.login("ola", "tajne");
    ASSERT_FALSE(noPhone.payload.empty());
    EXPECT_NE(noPhone.payload[0], 'O');
    EXPECT_NE(noPhone.payload[0], 'F');

    const ParsedFrame ok = client.login("jan", "tajne");
    ASSERT_GE(ok.payload.size(), 10u);
    EXPECT_EQ(ok.payload[0], 'O');
    EXPECT_EQ(ok.payload[2], 3) << "own line";
    EXPECT_EQ(ok.payload[3], 12) << "own number";
    EXPECT_EQ(ok.payload[4], '0') << "number hiding off";
    EXPECT_EQ(ok.payload.substr(5, 4), std::string("\x03\xFF\xFF\x07"));
    EXPECT_EQ(static_cast<unsigned char>(ok.payload[9]), 0xE8);
    EXPECT_EQ(ok.payload.substr(10),
              "Jan \xA3\xEA"
              "cki")
        << "the name in Windows-1250";
    EXPECT_EQ(ok.code.size(), 2u);
    EXPECT_NE(ok.code, "00");
}

// Every synchronisation query after a login gets exactly one frame whose kind, port and
// operation equal the command's, and the setting queries echo their sequence letters.
TEST_F(ProtocolTest, SynchronisationIsAnsweredInFull)
{
    client.login("jan", "tajne");
    std::vector<std::string> paths = {"/F00V", client.path('I', "")};
    char buf[32];
    for (int a = 0; a < 64; a += 2) {
        std::snprintf(buf, sizeof buf, "/4%02X1", a);
        paths.push_back(buf + client.code);
    }
    for (int c = 1; c <= 4; ++c) {
        std::snprintf(buf, sizeof buf, "/F%02X0", c);
        paths.push_back(buf + client.code);
    }
    for (int l = 1; l <= 16; ++l) {
        std::snprintf(buf, sizeof buf, "/F%02X1AA", l);
        paths.push_back(buf);
    }
    paths.push_back(client.path('M', "?B042"));
    paths.push_back(client.path('M', "?C052"));
    for (int n = 1; n <= 3; ++n) {
        std::snprintf(buf, sizeof buf, "/F%02X4", n);
        paths.push_back(buf + client.code);
    }
    paths.push_back("/F038" + client.code);
    ASSERT_EQ(paths.size(), 60u);

    for (const auto& p : paths) {
        client.command(p);
        const auto frames = client.frames();
        ASSERT_EQ(frames.size(), 1u) << p;
        EXPECT_EQ(frames[0].head(), p.substr(1, 4)) << p;
        if (p[4] == 'M') {
            EXPECT_EQ(frames[0].payload[0], p[p.find('?') + 1]) << p;
        }
    }
}

TEST_F(ProtocolTest, SynchronisationContents)
{
    ASSERT_TRUE(sim->renumber(6, 31));
    client.login("jan", "tajne");
    struct Case {
        std::string path;
        std::string payload;
    } cases[] = {
        {"/408" + client.code, "5"},     // slot 5: number 14 reported as 5
        {"/40A" + client.code, "22"},    // slot 6 renumbered to 31
        {"/420" + client.code, "0"},     // slot 17, unused
        {"/F031AA", "110300"},           // own line: on hook, available, slot 3, nobody
        {"/F020" + client.code, "100"},  // a free city line
        {"/F014" + client.code, std::string("0000\0\0\0", 7)},
        {"/F038" + client.code, "0000"},
    };
    for (const auto& c : cases) {
        client.command(c.path);
        const auto frames = client.frames();
        ASSERT_EQ(frames.size(), 1u) << c.path;
        EXPECT_EQ(frames[0].payload, c.payload) << c.path;
    }
    client.command("/F031AA");
    EXPECT_EQ(client.frames()[0].code, client.code) << "the own line carries the login's code";
}

TEST_F(ProtocolTest, DialRepliesEchoTheSequenceLetter)
{
    client.login("jan", "tajne");
    sim->liftHandset(12);
    client.frames();
    client.command(client.path('6', "?C15"));
    auto frames = client.frames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0].head(), client.path('B', "").substr(1, 4));
    EXPECT_EQ(frames[0].payload, "C");
    EXPECT_EQ(frames[0].code, client.code);
    EXPECT_EQ(sim->phone(15).state(), PhoneState::Ringing);

    client.command(client.path('6', "?D16"));
    frames = client.frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].event, 'K');
    EXPECT_EQ(frames[0].payload, "D7") << "still waiting for the first call";
}

TEST_F(ProtocolTest, DialFromOnHookRingsTheOwnPhoneFirst)
{
    client.login("jan", "tajne");
    client.command(client.path('6', "?A0601234567"));
    const auto frames = client.frames();
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames[0].event, 'B');
    const auto setting = withHead(frames, client.path('M', "").substr(1, 4));
    ASSERT_EQ(setting.size(), 1u);
    EXPECT_EQ(setting[0].payload.substr(1), "03601234567");
    const auto own = withHead(frames, "F031");
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].payload, "410300");

    sim->liftHandset(12);
    const auto after = client.frames();
    const auto city = withHead(after, "F010");
    ASSERT_EQ(city.size(), 1u);
    EXPECT_EQ(city[0].payload, "303601234567") << "M1 seized for line 3 with the dialled number";
    const auto line = withHead(after, "F031");
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back().payload, "210317");
}

TEST_F(ProtocolTest, IncomingCityCallAndGivingUp)
{
    client.login("jan", "tajne");
    ASSERT_TRUE(sim->ringFromCity(2, "221234567", 12));
    auto frames = client.frames();
    ASSERT_EQ(withHead(frames, "F020").size(), 1u);
    EXPECT_EQ(withHead(frames, "F020")[0].payload, "203221234567");
    EXPECT_EQ(withHead(frames, "F031")[0].payload, "410318");
    ASSERT_TRUE(sim->giveUp(2));
    frames = client.frames();
    EXPECT_EQ(withHead(frames, "F020")[0].payload, "100");
    EXPECT_EQ(withHead(frames, "F031")[0].payload, "110300");
}

TEST_F(ProtocolTest, SecondLoginTakesTheExtensionOver)
{
    client.login("jan", "tajne");
    const std::string first = client.code;
    const int firstTerminal = client.terminalId;
    const std::string stale = client.path('6', "?E15");
    client.login("jan", "tajne");
    ASSERT_NE(client.code, first);
    client.command("/F031AA");
    EXPECT_EQ(client.frames()[0].code, client.code);

    // The first client's commands are no longer carried out; its dial result says so.
    sim->liftHandset(12);
    client.frames();
    client.command(stale);
    const auto frames = client.frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].event, 'K');
    EXPECT_NE(frames[0].code, first);
    EXPECT_EQ(sim->phone(15).state(), PhoneState::OnHook);
    (void)firstTerminal;
}

TEST_F(ProtocolTest, CallQueueRequestAnswersWithTheList)
{
    client.login("jan", "tajne");
    sim->liftHandset(15);
    client.frames();
    client.command(client.path('H', "?15"));
    auto frames = client.frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].event, 'I');
    EXPECT_EQ(frames[0].payload, "15");

    sim->hangUp(15);  // free again: the exchange calls the queued user back
    frames = client.frames();
    bool listEmptied = false;
    bool prompted = false;
    for (const auto& f : frames) {
        listEmptied = listEmptied || (f.event == 'I' && f.payload.empty());
        prompted = prompted || (f.event == 'M' && f.payload.substr(1) == "0315");
    }
    EXPECT_TRUE(listEmptied);
    EXPECT_TRUE(prompted);
    EXPECT_EQ(sim->phone(12).state(), PhoneState::Ringing);
}

TEST_F(ProtocolTest, ReturnFromAPrivateTalkSaysWhetherThereWasOne)
{
    client.login("jan", "tajne");
    sim->liftHandset(12);
    client.command(client.path('6', "?AB5"));  // 15 with the conference marker
    sim->liftHandset(15);
    ASSERT_EQ(sim->conference(1).owner, 3);
    auto returnReply = [&] {
        client.frames();
        client.command(client.path('L', "?4"));
        const auto frames = withEvent(client.frames(), 'L');
        return frames.size() == 1 ? frames[0].payload : "<" + std::to_string(frames.size()) + " frames>";
    };
    EXPECT_EQ(returnReply(), "0") << "no private talk yet";
    EXPECT_FALSE(sim->privateTalk(12, 16)) << "16 is not in the conference";
    ASSERT_TRUE(sim->privateTalk(12, 15));
    EXPECT_EQ(returnReply(), "1");
    EXPECT_EQ(sim->conference(1).privateWith, 0);
    EXPECT_EQ(returnReply(), "0");
}

// Two clients on one machine share an address: a user with an event port of its own gets
// its replies there, and a client whose extension was taken over still hears its late replies.
TEST_F(ProtocolTest, ClientsOnOneAddressWithEventPortsOfTheirOwn)
{
    RawClient other;
    other.attach(*sim);
    User ewa;
    ewa.id = "ewa";
    ewa.password = "haslo";
    ewa.extension = 15;
    ewa.eventPort = other.eventPort();
    sim->addUser(ewa);
    User takeover = ewa;
    takeover.id = "szef";
    takeover.extension = 12;
    sim->addUser(takeover);

    client.login("jan", "tajne");
    ASSERT_EQ(other.login("ewa", "haslo").payload.substr(0, 1), "O");
    client.frames();

    other.command("/F010" + other.code);  // city line 1, with ewa's code
    EXPECT_EQ(other.frames().size(), 1u);
    EXPECT_TRUE(client.frames().empty()) << "a query with a login code goes to that login only";

    sim->liftHandset(15);
    client.frames();
    other.frames();
    other.command(other.path('6', "?A12"));
    const auto ewaFrames = other.frames();
    ASSERT_FALSE(ewaFrames.empty());
    EXPECT_EQ(ewaFrames[0].event, 'B');
    const auto janFrames = client.frames();
    EXPECT_TRUE(withEvent(janFrames, 'B').empty());
    EXPECT_EQ(withHead(janFrames, "F031").size(), 1u) << "line reports go to every client";

    // The boss takes extension 12 over from the second client's port; jan's late command
    // is still answered at jan's port, with the new code.
    const std::string stale = client.path('H', "?15");
    const std::string janCode = client.code;
    ASSERT_EQ(other.login("szef", "haslo").payload.substr(0, 1), "O");
    client.frames();
    other.frames();
    client.command(stale);
    const auto late = client.frames();
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(late[0].event, 'I');
    EXPECT_NE(late[0].code, janCode);
    EXPECT_TRUE(other.frames().empty());
}

TEST_F(ProtocolTest, PasswordChangeChecksTheOldPassword)
{
    client.login("jan", "tajne");
    struct Case {
        std::string fields;
        std::string result;
    } cases[] = {
        {"zle-----nowe----", "0"},
        {"tajne---nowe", "0"},  // a field too short
        {"tajne---nowe----", "1"},
    };
    for (const auto& c : cases) {
        client.command(client.path('L', "?2" + c.fields));
        const auto frames = client.frames();
        ASSERT_EQ(frames.size(), 1u) << c.fields;
        EXPECT_EQ(frames[0].payload, c.result) << c.fields;
    }
    EXPECT_EQ(client.login("jan", "nowe").payload[0], 'O');
}

TEST_F(ProtocolTest, FaultsSilenceDropDuplicateDelay)
{
    sim->setSilent(true);
    EXPECT_EQ(client.command("/F00V"), "");
    EXPECT_TRUE(client.frames().empty());
    sim->setSilent(false);

    sim->setFaults(Faults{0.5, false, 0});
    for (int i = 0; i < 4; ++i) {
        client.command("/F00V");
    }
    EXPECT_EQ(client.frames().size(), 2u);

    sim->setFaults(Faults{0.0, true, 0});
    client.command("/F00V");
    EXPECT_EQ(client.frames().size(), 2u);

    sim->setFaults(Faults{0.0, false, 3000});
    client.command("/F00V");
    EXPECT_TRUE(client.frames().empty());
    clock.advance(3000);
    EXPECT_EQ(client.frames().size(), 1u);
}

TEST_F(ProtocolTest, FirmwareChangeIsToldToLoggedInClients)
{
    client.login("jan", "tajne");
    sim->setFirmware(2, 0);
    const auto frames = client.frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].head(), "F00V");
    EXPECT_EQ(frames[0].payload, "0200");
}

}  // namespace
}  // namespace pbxsim::test
