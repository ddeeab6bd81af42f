// The demo office on a fake clock: calls start and end by themselves, so that whoever tries
// the telephone against the demo exchange never finds a line taken for good.
#include <gtest/gtest.h>

#include "Demo.h"
#include "PbxSim.h"

namespace pbxsim {
namespace {

class DemoTest : public ::testing::Test {
protected:
    static PbxOptions unopened()
    {
        PbxOptions o;  // never started: no sockets, the model alone
        o.address = platform::Ipv4::loopback();
        o.discoveryPort = 0;
        o.commandPort = 0;
        o.clientEventPort = 0;
        return o;
    }
    static DemoSettings quietOffice()
    {
        DemoSettings s;
        s.eventEveryMs = 1000000000;  // nothing happens unless the test starts it
        return s;
    }

    void SetUp() override { demo.install(sim); }

    // Lets the office run for `ms` in steps of 100 ms.
    void runFor(std::uint32_t ms)
    {
        for (std::uint32_t t = 0; t < ms; t += 100) {
            clock.advance(100);
            sim.poll();
            demo.step(sim);
        }
    }

    platform::FakeClock clock;
    PbxSim sim{clock, unopened()};
    Demo demo{quietOffice()};
};

TEST_F(DemoTest, CityCallersGiveUpOrEndTheirCallAfterTheTalkTime)
{
    ASSERT_NE(sim.users().find(kDemoUser), nullptr);
    ASSERT_TRUE(sim.ringFromCity(1, "601234567", 10));
    runFor(19900);
    EXPECT_EQ(sim.phone(10).state(), PhoneState::Ringing);
    runFor(200);
    EXPECT_EQ(sim.cityLine(1).state, CityState::Free) << "nobody answered";
    EXPECT_EQ(sim.phone(10).state(), PhoneState::OnHook);

    ASSERT_TRUE(sim.ringFromCity(2, "221234567", 10));
    runFor(5000);
    ASSERT_TRUE(sim.liftHandset(10));
    runFor(14900);
    EXPECT_EQ(sim.cityLine(2).state, CityState::Busy) << "the talk time counts from the answer";
    runFor(200);
    EXPECT_EQ(sim.cityLine(2).state, CityState::Free);
    runFor(3300);
    EXPECT_EQ(sim.phone(10).state(), PhoneState::OnHook) << "the demo handset goes down when alone";
}

TEST_F(DemoTest, ACallTheClientAsksForGoesThroughAndEnds)
{
    const int line = sim.lineOf(10);
    ASSERT_EQ(sim.exchange().dial(line, "15", 'A', permission::kAll), dial::kAccepted);
    sim.flush();
    EXPECT_EQ(sim.phone(10).state(), PhoneState::Ringing) << "the exchange rings the own phone first";
    runFor(1600);
    EXPECT_EQ(sim.phone(10).state(), PhoneState::OffHook);
    EXPECT_EQ(sim.phone(15).state(), PhoneState::Ringing);
    runFor(3100);
    EXPECT_EQ(sim.phone(15).state(), PhoneState::OffHook) << "the colleague answers";
    EXPECT_EQ(sim.phone(10).connectedTo, sim.lineOf(15));
    runFor(14500);
    EXPECT_EQ(sim.phone(15).state(), PhoneState::OffHook);
    runFor(800);
    EXPECT_EQ(sim.phone(15).state(), PhoneState::OnHook) << "and hangs up after the talk time";
    runFor(3300);
    EXPECT_EQ(sim.phone(10).state(), PhoneState::OnHook);
}

}  // namespace
}  // namespace pbxsim
