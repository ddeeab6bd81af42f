// Whole exchanges between the client's link layer (command queue, command connection, event
// socket) and the substitute exchange on loopback, pumped together on one fake clock.
#include <gtest/gtest.h>

#include <memory>

#include "PbxSim.h"
#include "pbx/PbxProtocol.h"
#include "pbx/Tcp_conn.h"
#include "pbx/Udp_reciever.h"

namespace pbxsim::test {
namespace {

using platform::Ipv4;

struct Recorder : pbx::PbxEvents {
    pbx::PbxProtocol* protocol = nullptr;
    std::optional<pbx::LoginReply> login;
    std::vector<int> dialResults;
    int accepted = 0;
    int ownLineState = -1;
    int ownLine = 0;
    std::vector<int> numbering = std::vector<int>(32, -1);
    std::string version;

    void onLoginReply(const pbx::LoginReply& r) override
    {
        login = r;
        if (r.accepted()) {
            ownLine = r.values.ownLine;
            protocol->startSynchronisation();
        }
    }
    void onDialResult(const pbx::EventFrame& f) override { dialResults.push_back(f.payloadAt(1) - '0'); }
    void onCallAccepted(const pbx::EventFrame&) override { ++accepted; }
    void onInternalLineState(const pbx::EventFrame& f) override
    {
        if (f.line == ownLine) {
            ownLineState = f.payloadAt(0) - '0';
        }
    }
    void onNumberingEntry(int index, int value) override
    {
        numbering.at(static_cast<std::size_t>(index)) = value;
    }
    void onFirmwareSupported(const std::string& v) override { version = v; }
};

class ClientLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(events.open(0));
        PbxOptions o;
        o.address = Ipv4::loopback();
        o.discoveryPort = 0;
        o.commandPort = 0;
        o.clientEventPort = events.localPort();
        sim = std::make_unique<PbxSim>(clock, o);
        User u;
        u.id = "jan";
        u.password = "tajne";
        u.extension = 12;
        sim->addUser(u);
        ASSERT_TRUE(sim->start());
        ASSERT_TRUE(tcp.configure("127.0.0.1", sim->commandEndpoint().port));
        recorder.protocol = &protocol;
    }

    // One pass of both sides, with a millisecond of fake time.
    void pass()
    {
        clock.advance(1);
        protocol.sendStep(tcp, true);
        tcp.poll();
        sim->poll();
        while (auto frame = events.receiveFrame()) {
            const bool loggedIn = recorder.login && recorder.login->accepted();
            protocol.receiveFrame(*frame, events.fromPbx(Ipv4::loopback()), true, loggedIn, recorder);
        }
    }

    template <class Done>
    bool pumpUntil(Done done, int passes = 4000)
    {
        for (int i = 0; i < passes; ++i) {
            if (done()) {
                return true;
            }
            pass();
            std::vector<int> fds = sim->fds();
            for (const int fd : {tcp.fd(), events.fd()}) {
                if (fd >= 0) {
                    fds.push_back(fd);
                }
            }
            platform::waitReadable(fds.data(), fds.size(), 1);
        }
        return done();
    }

    bool loginAndSync()
    {
        protocol.login("jan", "tajne");
        return pumpUntil([&] {
            return recorder.login.has_value() && !protocol.synchronising() && protocol.queue().empty();
        });
    }

    platform::FakeClock clock;
    pbx::Udp_reciever events{Ipv4::loopback()};
    pbx::Tcp_conn tcp;
    pbx::PbxProtocol protocol{clock};
    Recorder recorder;
    std::unique_ptr<PbxSim> sim;
};

TEST_F(ClientLinkTest, LoginAndSynchronisation)
{
    ASSERT_TRUE(loginAndSync());
    ASSERT_TRUE(recorder.login->accepted());
    EXPECT_EQ(protocol.loginValues().ownLine, 3);
    EXPECT_EQ(protocol.loginValues().ownNumber, 12);
    EXPECT_EQ(protocol.loginValues().loginCodeText(), sim->logins().byLine(3)->code);
    EXPECT_EQ(recorder.version, "1.7");
    EXPECT_EQ(recorder.numbering[0], 1);
    EXPECT_EQ(recorder.numbering[15], 16);
    EXPECT_EQ(recorder.ownLineState, 1);
    // The own line's report that follows the login stands in for its query in the
    // synchronisation; the query that ends it is sent all the same.
    ASSERT_EQ(sim->commandLog().size(), 61u);
    EXPECT_EQ(sim->commandLog().back().text, "/F031AA");
}

TEST_F(ClientLinkTest, DialResultsReachTheClient)
{
    ASSERT_TRUE(loginAndSync());
    sim->liftHandset(12);
    sim->liftHandset(15);
    protocol.dial("15");
    ASSERT_TRUE(pumpUntil([&] { return !recorder.dialResults.empty(); }));
    EXPECT_EQ(recorder.dialResults.back(), 2) << "busy";

    sim->hangUp(15);
    protocol.dial("15");
    ASSERT_TRUE(pumpUntil([&] { return recorder.accepted > 0; }));
    EXPECT_EQ(sim->phone(15).state(), PhoneState::Ringing);
    EXPECT_TRUE(protocol.queue().empty());
}

}  // namespace
}  // namespace pbxsim::test
