// Command parsing, frame layout and the console, without sockets.
#include <gtest/gtest.h>

#include "Console.h"
#include "Frame.h"
#include "Request.h"

namespace pbxsim {
namespace {

TEST(Request, SplitsThePathByPosition)
{
    const auto r = parseRequest("CENTR /F056AB?C12\r\n\r\n");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->kind, 'F');
    EXPECT_EQ(r->port, 5);
    EXPECT_EQ(r->op, '6');
    EXPECT_EQ(r->loginCode, "AB");
    EXPECT_EQ(r->queryChar(), 'C');
    EXPECT_EQ(r->queryTail(), "12");

    const auto login = parseRequest("CENTR /FFFF?jan=a=b\r\n\r\n");
    ASSERT_TRUE(login && login->isLogin());
    const auto credentials = parseLogin(*login);
    ASSERT_TRUE(credentials);
    EXPECT_EQ(credentials->user, "jan");
    EXPECT_EQ(credentials->password, "a=b");

    const auto plain = parseRequest("CENTR /F00V\r\n\r\n");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->op, 'V');
    EXPECT_TRUE(plain->loginCode.empty());
    EXPECT_FALSE(plain->hasQuery);
}

TEST(Request, RejectsHostileText)
{
    const std::string cases[] = {
        "",
        "CENTR /",
        "CENTR /F0",
        "CENTR /Fa51AA",   // hex digits are upper case only
        "CENTR /F051AAx",  // something other than '?' after the code
        "centr /F051AA",
        "CENTR /FFFFjan=x",  // a login without '?'
        std::string("CENTR /F05\0"
                    "1AA",
                    15),
        "CENTR /F051AA?" + std::string(300, '1'),
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(parseRequest(c)) << c;
    }
    EXPECT_FALSE(parseLogin(*parseRequest("CENTR /FFFF?nobody")));
}

TEST(Frame, LayoutAndLimits)
{
    const Frame f{'F', 0xAB, 'K', "XY", "C2"};
    EXPECT_EQ(f.encode(), std::string("FABKXY\x02"
                                      "C2"));
    const Frame big{'F', 1, '0', "00", std::string(200, '9')};
    EXPECT_EQ(big.encode().size(), kMaxFrame);
    EXPECT_EQ(static_cast<unsigned char>(big.encode()[6]), kMaxPayload);
    EXPECT_EQ(dec2(7), "07");
    EXPECT_EQ(dec2(123), "99");
    EXPECT_EQ(hex2(255), "FF");
    EXPECT_EQ(eventLetter(20), 'K');
}

TEST(ConsoleTest, RunsActionsAndExplainsMistakes)
{
    platform::FakeClock clock;
    PbxSim sim(clock);  // never started: the console only works on the model
    Console console;
    EXPECT_EQ(console.execute(sim, "lift 11"), "ok");
    EXPECT_EQ(sim.phone(11).state(), PhoneState::OffHook);
    EXPECT_EQ(console.execute(sim, "ring 1 601234567 12"), "ok");
    EXPECT_EQ(sim.phone(12).state(), PhoneState::Ringing);
    EXPECT_EQ(console.execute(sim, "ring 1 601234567 13"), "not possible now") << "M1 is taken";
    EXPECT_EQ(console.execute(sim, "ring 1"),
              "usage: ring CITY NUMBER EXT    a city caller on line 1..4 rings extension EXT");
    EXPECT_NE(console.execute(sim, "dance").find("unknown command"), std::string::npos);
    EXPECT_NE(console.execute(sim, "help").find("hangup EXT"), std::string::npos);
    EXPECT_EQ(console.execute(sim, "quit"), "bye");
    EXPECT_TRUE(console.quitRequested());
}

}  // namespace
}  // namespace pbxsim
