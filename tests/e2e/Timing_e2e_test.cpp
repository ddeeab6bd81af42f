// Time rules of the whole telephone, driven the way the Qt shell drives the brain: a pass
// only when nextWakeAt() has come, a watched socket is readable or the user acted, and fake
// time jumping straight to the next deadline in between.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <sys/stat.h>
#endif

#include <cstdint>
#include <vector>

#include "PhoneHarness.h"
#include "pbx/RefusingPort.h"

namespace e2e {
namespace {

using ::testing::ElementsAre;

constexpr const char* kSearchText = "Wyszukiwanie centrali Centrala w sieci Ethernet";
// A broadcast goes out once more than a whole period has passed since the last one.
constexpr std::int64_t kPeriod = app::Brain::kDiscoveryPeriodMs + 1;
// How late a pass may come after the moment that made it due.
constexpr std::int64_t kSlackMs = 20;

std::int64_t msBetween(platform::Tick from, platform::Tick to)
{
    return static_cast<std::int32_t>(to - from);
}

// Each socket has an inode of its own, so a reopened socket shows even on a reused descriptor.
// Windows has no inode and reuses a closed handle at once; the ephemeral port the new socket
// is bound to tells it apart there.
std::uint64_t socketIdentity(int fd)
{
#ifdef _WIN32
    sockaddr_in sa{};
    int len = sizeof sa;
    if (fd < 0 || ::getsockname(static_cast<SOCKET>(fd), reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
        return 0;
    }
    return (static_cast<std::uint64_t>(static_cast<unsigned>(fd)) << 16) | ntohs(sa.sin_port);
#else
    struct stat st {};
    return fd >= 0 && ::fstat(fd, &st) == 0 ? st.st_ino : 0;
#endif
}

// Runs until the phone hears the exchange answer a broadcast; returns when that was.
platform::Tick nextAnsweredBroadcast(PhoneHarness& h)
{
    const app::Brain& brain = *h.brain;
    EXPECT_TRUE(h.runWhenDueUntil([&] { return brain.searchCount() == 1; }, 2 * kPeriod));
    const std::optional<platform::Tick> answered =
        h.runWhenDueUntil([&] { return brain.searchCount() == 0; }, kPeriod);
    EXPECT_TRUE(answered) << "the exchange did not answer the broadcast";
    return answered.value_or(h.clock.now());
}

TEST(TimingE2eTest, ExchangeOffFromTheStartShowsTheSearchAtOnceAndTheBoxOnePeriodLater)
{
    PhoneHarness h;
    h.pbx.setSilent(true);
    app::Brain& brain = h.startPhone();
    const platform::Tick start = h.clock.now();

    const std::optional<platform::Tick> search =
        h.runWhenDueUntil([&] { return h.view.status == kSearchText; }, 3 * kPeriod);
    ASSERT_TRUE(search);
    EXPECT_LE(msBetween(start, *search), kSlackMs);
    EXPECT_FALSE(h.view.loginEnabled);
    EXPECT_EQ(h.view.linkLostShown, 0);

    const std::optional<platform::Tick> box =
        h.runWhenDueUntil([&] { return h.view.linkLostShown > 0; }, 3 * kPeriod);
    ASSERT_TRUE(box);
    EXPECT_NEAR(msBetween(start, *box), kPeriod, kSlackMs);
    EXPECT_EQ(h.view.messages.back().caption, "Brak łączności z centralą");
    EXPECT_FALSE(brain.pbxAddress());

    h.runWhenDue(4 * kPeriod);  // once per loss
    EXPECT_EQ(h.view.linkLostShown, 1);
}

TEST(TimingE2eTest, LinkLostBoxComesBackOnlyAfterTheExchangeWasFoundAndLostAgain)
{
    PhoneHarness h;
    h.pbx.setSilent(true);
    app::Brain& brain = h.startPhone();
    ASSERT_TRUE(h.runWhenDueUntil([&] { return h.view.linkLostShown == 1; }, 3 * kPeriod));

    h.pbx.setSilent(false);
    ASSERT_TRUE(h.runWhenDueUntil([&] { return h.view.loginEnabled; }, 2 * kPeriod));
    EXPECT_EQ(h.view.status, "Obsługuję centralę Centrala");
    EXPECT_EQ(h.view.linkLostClosed, 1);
    EXPECT_EQ(brain.pbxAddress(), kPbxAddress);

    const platform::Tick answered = nextAnsweredBroadcast(h);
    h.pbx.setSilent(true);
    const std::optional<platform::Tick> search =
        h.runWhenDueUntil([&] { return h.view.status == kSearchText; }, 4 * kPeriod);
    ASSERT_TRUE(search);
    EXPECT_NEAR(msBetween(answered, *search), 2 * kPeriod, kSlackMs);
    EXPECT_EQ(h.view.linkLostShown, 1);
    const std::optional<platform::Tick> box =
        h.runWhenDueUntil([&] { return h.view.linkLostShown == 2; }, 4 * kPeriod);
    ASSERT_TRUE(box);
    EXPECT_NEAR(msBetween(answered, *box), 3 * kPeriod, kSlackMs);

    h.runWhenDue(4 * kPeriod);
    EXPECT_EQ(h.view.linkLostShown, 2);
}

// Every fifth silent period the discovery socket is made anew (a network adapter may have
// gone and come back); the new one still hears the exchange.
TEST(TimingE2eTest, DiscoverySocketIsReopenedEveryFifthSilentPeriod)
{
    PhoneHarness h;
    h.pbx.setSilent(true);
    app::Brain& brain = h.startPhone();
    std::uint64_t socket = socketIdentity(brain.discoverySocket().fd());
    ASSERT_NE(socket, 0u);
    std::vector<int> reopenedAt;  // the search count shown when the socket changed
    ASSERT_TRUE(h.runWhenDueUntil(
        [&] {
            const std::uint64_t now = socketIdentity(brain.discoverySocket().fd());
            if (now != socket) {
                reopenedAt.push_back(brain.searchCount());
                socket = now;
            }
            return brain.searchCount() == 11;
        },
        12 * kPeriod));
    EXPECT_THAT(reopenedAt, ElementsAre(5, 10));

    h.pbx.setSilent(false);
    EXPECT_TRUE(h.runWhenDueUntil([&] { return h.view.loginEnabled; }, 2 * kPeriod));
}

class LoggedInTimingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.startPhone();
        ASSERT_TRUE(h.findPbx());
        ASSERT_TRUE(h.logIn());
    }
    app::Brain& brain() { return *h.brain; }

    PhoneHarness h;
};

TEST_F(LoggedInTimingTest, SilentExchangeIsSuspectAfterTwoPeriodsAndLostAfterThree)
{
    const std::size_t commandsBefore = h.pbx.commandLog().size();
    const platform::Tick answered = nextAnsweredBroadcast(h);
    h.pbx.setSilent(true);
    const int redraws = h.view.redraws;

    const std::optional<platform::Tick> suspect =
        h.runWhenDueUntil([&] { return brain().linkLost(); }, 4 * kPeriod);
    ASSERT_TRUE(suspect);
    EXPECT_NEAR(msBetween(answered, *suspect), 2 * kPeriod, kSlackMs);
    EXPECT_EQ(brain().searchText(), kSearchText);  // on the face, which was redrawn for it
    EXPECT_GT(h.view.redraws, redraws);
    EXPECT_EQ(h.view.linkLostShown, 0);

    const std::optional<platform::Tick> box =
        h.runWhenDueUntil([&] { return h.view.linkLostShown == 1; }, 2 * kPeriod);
    ASSERT_TRUE(box);
    EXPECT_NEAR(msBetween(answered, *box), 3 * kPeriod, kSlackMs);
    EXPECT_FALSE(brain().pbxAddress());

    // Found again after the address was forgotten: it counts as new, so the phone
    // synchronises again and the login stays.
    h.pbx.setSilent(false);
    ASSERT_TRUE(h.runWhenDueUntil([&] { return brain().pbxAddress().has_value(); }, 2 * kPeriod));
    ASSERT_TRUE(h.runWhenDueUntil([&] { return !brain().protocol().synchronising(); }, 2 * kPeriod));
    EXPECT_TRUE(brain().loggedIn());
    EXPECT_FALSE(brain().linkLost());
    EXPECT_EQ(h.view.linkLostClosed, 1);
    EXPECT_GE(h.pbx.commandLog().size(), commandsBefore + 60);
}

TEST_F(LoggedInTimingTest, ExchangeBackBeforeTheThirdPeriodKeepsEverything)
{
    const std::size_t commandsBefore = h.pbx.commandLog().size();
    nextAnsweredBroadcast(h);
    h.pbx.setSilent(true);
    ASSERT_TRUE(h.runWhenDueUntil([&] { return brain().linkLost(); }, 3 * kPeriod));
    EXPECT_EQ(brain().searchCount(), 2);
    EXPECT_FALSE(h.view.loginEnabled);

    // The next report from the exchange proves it alive.
    h.pbx.setSilent(false);
    h.pbx.liftHandset(15);
    ASSERT_TRUE(h.runWhenDueUntil([&] { return brain().searchCount() == 0; }, kPeriod));
    h.runWhenDue(2 * kPeriod);
    EXPECT_FALSE(brain().linkLost());
    EXPECT_TRUE(brain().loggedIn());
    EXPECT_EQ(brain().pbxAddress(), kPbxAddress);
    EXPECT_FALSE(brain().protocol().synchronising());
    EXPECT_EQ(h.pbx.commandLog().size(), commandsBefore);  // no new synchronisation
    EXPECT_EQ(h.view.linkLostShown, 0);
}

TEST_F(LoggedInTimingTest, ALostExchangeEndsTheRingAndACallStillRingingRingsAgain)
{
    h.pbx.ringFromCity(1, "601222333", 12);
    ASSERT_TRUE(h.runWhenDueUntil([&] { return h.view.ringing; }, kPeriod));
    nextAnsweredBroadcast(h);
    h.pbx.setSilent(true);
    ASSERT_TRUE(h.runWhenDueUntil([&] { return h.view.linkLostShown == 1; }, 4 * kPeriod));
    EXPECT_FALSE(h.view.ringing);
    EXPECT_EQ(h.view.alertFirst, "");
    EXPECT_FALSE(brain().timers().ringLamp());

    h.pbx.setSilent(false);
    ASSERT_TRUE(h.runWhenDueUntil([&] { return h.view.ringing; }, 3 * kPeriod));
    EXPECT_EQ(h.view.ringStarts, 2);
}

// A window's answer sets a timed mode between passes (a pickup prepared with the handset
// down): the time the shell slept before it does not count against the mode.
TEST_F(LoggedInTimingTest, TimedModeSetBetweenPassesLastsItsWholeTime)
{
    nextAnsweredBroadcast(h);  // a pass, and the next broadcast a period away
    const std::int64_t quiet = msBetween(h.clock.now(), brain().nextWakeAt());
    ASSERT_GT(quiet, 500) << "the shell should sleep here";
    h.clock.advance(static_cast<std::uint32_t>(quiet - 1));  // the latest moment before the next pass

    brain().applyPickup(15);
    ASSERT_EQ(brain().modes().displayMode(), app::mode::LiftToPickUp);
    const platform::Tick set = h.clock.now();
    h.afterInput();
    const std::optional<platform::Tick> ended = h.runWhenDueUntil(
        [&] { return brain().modes().displayMode() != app::mode::LiftToPickUp; }, 3 * kPeriod);
    ASSERT_TRUE(ended);
    EXPECT_GE(msBetween(set, *ended), 10000 - app::ModeTimers::kRingPeriodMs);
    EXPECT_LE(msBetween(set, *ended), 10000 + kSlackMs);
}

// An exchange whose command port refuses connections: the login waits in the queue and the
// connection is tried again after a growing pause, so the shell sleeps between attempts
// instead of running a pass every millisecond.
TEST(TimingE2eTest, RefusedCommandPortLetsTheShellSleepBetweenConnectAttempts)
{
    RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    HarnessOptions options;
    options.commandPort = refusing.port();
    PhoneHarness h(options);
    h.startPhone();
    ASSERT_TRUE(h.runWhenDueUntil([&] { return h.brain->loginEnabled(); }, 6000));
    h.brain->ButtonOkClick("jan", "tajne");
    h.afterInput();
    const int before = h.whenDuePasses;
    h.runWhenDue(10000);
    EXPECT_FALSE(h.brain->loggedIn());
    EXPECT_FALSE(h.brain->protocol().queue().empty());  // the Login still waits
    // About one attempt per resend period once the pause has grown, plus the discovery.
    EXPECT_LT(h.whenDuePasses - before, 100);
}

}  // namespace
}  // namespace e2e
