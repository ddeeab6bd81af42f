// Waiting in a busy extension's call queue, and group calls from a programmable button.
#include "CallsFixture.h"

namespace e2e {
namespace {

using ::testing::ElementsAreArray;
using namespace app::mode;

class QueueTest : public CallsFixture {};

TEST_F(QueueTest, QueuedOnABusyExtensionAndCalledBack)
{
    busyFifteen();
    dial("15");
    ASSERT_EQ(mode(), QuestionBusy);
    act([&] { brain().EnterCallQueue(); });
    EXPECT_EQ(mode(), Idle);
    EXPECT_TRUE(brain().protocol().settings().callQueue.contains(15));
    EXPECT_TRUE(brain().protocol().settings().callQueue.any);  // the queue indicator

    // 15 is free: the exchange takes the user out of the queue and rings the own phone to
    // have the handset lifted for the call.
    atExchange([&] { h.pbx.hangUp(15); });
    EXPECT_FALSE(brain().protocol().settings().callQueue.any);
    EXPECT_EQ(mode(), Dialling);
    EXPECT_EQ(brain().calls().currentNumber, "15");
    EXPECT_TRUE(h.view.ringing);

    lift();
    EXPECT_TRUE(h.pbx.phone(15).ringing);
    atExchange([&] { h.pbx.answer(15); });
    EXPECT_EQ(mode(), InCall);
    EXPECT_EQ(brain().calls().connectedNumber, "15");
    EXPECT_EQ(brain().calls().missedCount, 0);  // the ring that asked for the handset is no missed call
}

TEST_F(QueueTest, FullQueueIsReported)
{
    busyFifteen();
    for (const int other : {13, 14, 17, 18}) {  // the exchange keeps four in a queue
        h.pbx.exchange().queueFor(lineOf(other), 15);
    }
    dial("15");
    act([&] { brain().EnterCallQueue(); });
    EXPECT_EQ(mode(), QueueFull);
    EXPECT_EQ(brain().queueFullNumber(), 15);
    EXPECT_EQ(brain().queuedNumber(), 0);
    EXPECT_FALSE(brain().protocol().settings().callQueue.any);
}

class GroupTest : public CallsFixture {
protected:
    void SetUp() override
    {
        // The own number in the list is never rung; 99 has no extension.
        h.settings.buttons[3] = {app::MemoButton::GroupCall, "Serwis", {"12", "15", "16", "17", "99"}};
        h.settings.buttons[4] = {app::MemoButton::GroupCall, "Sam", {"12"}};
        CallsFixture::SetUp();
    }
};

TEST_F(GroupTest, SomeMembersBusyOneAnswers)
{
    atExchange([&] { h.pbx.callExtension(15, 18); });  // 15 is busy, 16 and 17 are free
    atExchange([&] { h.pbx.answer(18); });
    lift();
    mark();
    act([&] { brain().MemoClick(4); });
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTT6SS?*R5", "/FTT6SS?*R6", "/FTT6SS?*R7"})));
    EXPECT_EQ(mode(), GroupConnecting);
    EXPECT_EQ(brain().groupCall().name(), "Serwis");
    EXPECT_TRUE(brain().groupCall().active());
    EXPECT_TRUE(h.pbx.phone(16).ringing);
    EXPECT_TRUE(h.pbx.phone(17).ringing);

    atExchange([&] { h.pbx.answer(17); });
    EXPECT_FALSE(brain().groupCall().active());
    EXPECT_EQ(mode(), InCall);
    EXPECT_EQ(brain().calls().connectedNumber, "17");
    EXPECT_FALSE(h.pbx.phone(16).ringing);
}

TEST_F(GroupTest, AllMembersUnavailableFailsAfterTheLastResult)
{
    for (const int member : {15, 16, 17}) {
        atExchange([&] { h.pbx.setDoNotDisturb(member, true); });
    }
    lift();
    brain().MemoClick(4);
    EXPECT_EQ(brain().groupCall().pending(), 3);
    h.afterInput();
    ASSERT_TRUE(h.runWhenDueUntil([&] { return brain().groupCall().pending() == 1; }, 300));
    EXPECT_TRUE(brain().groupCall().active());
    EXPECT_EQ(mode(), GroupConnecting);
    h.runWhenDue(300);
    EXPECT_FALSE(brain().groupCall().active());
    EXPECT_EQ(mode(), GroupFailed);
    EXPECT_EQ(brain().groupCall().name(), "Serwis");  // "Wywołanie grupy \f1bSerwis\f0b nie powiodło się"
    h.runWhenDue(5000);
    EXPECT_EQ(mode(), Idle);
}

TEST_F(GroupTest, ReleasingTheGroupCallEndsIt)
{
    lift();
    act([&] { brain().MemoClick(4); });
    ASSERT_TRUE(brain().groupCall().active());
    mark();
    act([&] { brain().Release(); });
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTTCSS?0"})));
    EXPECT_FALSE(h.pbx.phone(16).ringing);
    EXPECT_FALSE(brain().groupCall().active());  // the handset is still up
    mark();
    act([&] { brain().DialOrAdd("16"); });
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTT6SS?*16"})));
}

// A group of nobody but the user rings nobody: it fails at once instead of staying "active"
// with nothing left to end it.
TEST_F(GroupTest, GroupWithNobodyToRingFailsAtOnce)
{
    mark();
    act([&] { brain().MemoClick(5); });
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(brain().groupCall().active());
    EXPECT_EQ(mode(), GroupFailed);
}

}  // namespace
}  // namespace e2e
