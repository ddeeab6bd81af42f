#include "pbx/CommandQueue.h"

#include <gtest/gtest.h>

#include "PbxTestSupport.h"
#include "pbx/Commands.h"

namespace pbx {
namespace {

using test::LinkFixture;
using test::makeFrame;

class Queue : public LinkFixture, public ::testing::Test {};

TEST_F(Queue, HeadIsRepeatedEvery5000MsUntilAnswered)
{
    protocol.cityLineQuery(1);
    protocol.cityLineQuery(2);
    ASSERT_EQ(send(), "CENTR /F010AB\r\n\r\n");
    EXPECT_FALSE(send());
    clock.advance(4999);
    EXPECT_FALSE(send());
    clock.advance(1);
    EXPECT_EQ(send(), "CENTR /F010AB\r\n\r\n");
    // The answer removes the head and lets the next command leave at once.
    receive(makeFrame("F010", "AB", "1"));
    EXPECT_EQ(send(), "CENTR /F020AB\r\n\r\n");
    EXPECT_EQ(channel.sent.size(), 3u);
}

TEST_F(Queue, NothingLeavesWhileTheChannelIsBusyOrThePbxIsSilent)
{
    protocol.cityLineQuery(1);
    channel.busy = true;
    EXPECT_FALSE(send());
    channel.busy = false;
    EXPECT_FALSE(protocol.sendStep(channel, false));
    EXPECT_TRUE(send());
}

TEST_F(Queue, PauseHoldsTheNextCommandWithoutSendingAnything)
{
    protocol.pause(1500);
    protocol.cityLineQuery(1);
    EXPECT_FALSE(send());
    EXPECT_EQ(protocol.queue().size(), 1u);
    clock.advance(1499);
    EXPECT_FALSE(send());
    clock.advance(1);
    EXPECT_EQ(send(), "CENTR /F010AB\r\n\r\n");
    EXPECT_EQ(channel.sent.size(), 1u);
}

TEST_F(Queue, PauseKeepsHoldingWhenAReportSweepsTheQueryBehindIt)
{
    protocol.pause(1500);
    protocol.cityLineQuery(1);
    protocol.cityLineQuery(2);
    EXPECT_FALSE(send());  // takes the pause
    receive(makeFrame("F010", "AB", "1"));
    EXPECT_EQ(protocol.queue().size(), 1u);
    clock.advance(1499);
    EXPECT_FALSE(send());
    clock.advance(1);
    EXPECT_EQ(send(), "CENTR /F020AB\r\n\r\n");
}

TEST_F(Queue, EmptyFrameLeavesAPauseQueued)
{
    protocol.cityLineQuery(1);
    protocol.pause(1500);
    protocol.cityLineQuery(2);
    send();
    // A datagram of zero bytes: its text is empty, and so is a Pause item's "target".
    const std::string zeros(8, '\0');
    receive(readEventFrame(zeros.data(), zeros.size()));
    EXPECT_EQ(protocol.queue().size(), 3u);
}

TEST_F(Queue, CommandsWithoutReplyLeaveTheQueueWhenSent)
{
    protocol.callQueueRequest(14);
    protocol.functionKey(0);  // port 0x11 from the login
    protocol.cityLineQuery(1);
    send();
    send();
    send();
    EXPECT_EQ(channel.sent, (std::vector<std::string>{"CENTR /F05HAB?14\r\n\r\n", "CENTR /F11AAB\r\n\r\n",
                                                      "CENTR /F010AB\r\n\r\n"}));
    EXPECT_EQ(protocol.queue().size(), 1u);
    EXPECT_FALSE(protocol.functionKey(1));  // not assigned: nothing queued
}

TEST_F(Queue, OneReplySweepsTwoIdenticalQueries)
{
    protocol.extensionQuery(2);
    protocol.cityLineQuery(1);
    protocol.extensionQuery(2);
    send();
    const FrameOutcome out = receive(makeFrame("F021", "AB", "1"));
    EXPECT_TRUE(out.dispatched);
    ASSERT_EQ(protocol.queue().size(), 1u);
    EXPECT_EQ(protocol.queue().at(0), "CENTR /F010AB\r\n\r\n");
}

std::string wire(const std::string& path)
{
    return "CENTR " + path + "\r\n\r\n";
}

std::vector<std::string> paths(const CommandQueue& q)
{
    std::vector<std::string> out;
    for (const std::string& t : q.texts()) {
        out.push_back(t.substr(6, t.size() - 10));
    }
    return out;
}

// A frame may answer the head in flight and make queued queries unnecessary. It never cancels
// a queued action it does not answer, and only the head leaving lets the next text go at once:
// otherwise the head is repeated when its own 5000 ms have run out, never earlier (a repeated
// HoldKey toggles the hold back).
TEST(QueueReports, RemoveWhatTheyAnswerAndNeverHastenAnUnansweredHead)
{
    const struct {
        const char* name;
        bool headSent;
        std::vector<std::string> queue;
        EventFrame frame;
        std::vector<std::string> after;
        const char* atOnce;  // what leaves at once; nullptr: only the head, at its resend time
    } cases[] = {
        {"a city-line report during the synchronisation",
         true,
         {"/F031AA", "/F020AB", "/F010AB"},
         makeFrame("F020", "AB", "1"),
         {"/F031AA", "/F010AB"},
         nullptr},
        {"a queued query answered behind a HoldKey",
         true,
         {"/F05DAB?0", "/F010AB"},
         makeFrame("F010", "AB", "1"),
         {"/F05DAB?0"},
         nullptr},
        {"a queued query answered behind a ReleaseKey",
         true,
         {"/F05CAB?1", "/F031AA"},
         makeFrame("F031", "AB", "1"),
         {"/F05CAB?1"},
         nullptr},
        {"the password reply and a conference action behind it",
         true,
         {"/F05LAB?2old-----new-----", "/F05LAB?012"},
         makeFrame("F05L", "AB", "1"),
         {"/F05LAB?012"},
         "/F05LAB?012"},
        {"two HoldKeys in a row",
         true,
         {"/F05DAB?0", "/F05DAB?2"},
         makeFrame("F05D", "AB", "4"),
         {"/F05DAB?2"},
         "/F05DAB?2"},
        {"two ReleaseKeys in a row",
         true,
         {"/F05CAB?1", "/F05CAB?2"},
         makeFrame("F05C", "AB", "1"),
         {"/F05CAB?2"},
         "/F05CAB?2"},
        {"a hold notice while a dial awaits its result",
         true,
         {"/F056AB?A12", "/F05DAB?0"},
         makeFrame("F05D", "AB", "4"),
         {"/F056AB?A12", "/F05DAB?0"},
         nullptr},
        {"an action at the head that has not left yet",
         false,
         {"/F05DAB?0"},
         makeFrame("F05D", "AB", "4"),
         {"/F05DAB?0"},
         "/F05DAB?0"},
        {"a query answered with an identical one queued",
         true,
         {"/F021AA", "/F010AB", "/F021AA"},
         makeFrame("F021", "AB", "1"),
         {"/F010AB"},
         "/F010AB"},
        {"the setting reply with the head's letter",
         true,
         {"/F05MAB?A042", "/F05MAB?B052"},
         makeFrame("F05M", "AB", "A040"),
         {"/F05MAB?B052"},
         "/F05MAB?B052"},
        {"a stray dial result carrying the setting's letter",
         true,
         {"/F05MAB?A042", "/F010AB"},
         makeFrame("F05K", "AB", "A0"),
         {"/F05MAB?A042", "/F010AB"},
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LinkFixture f;
        for (const std::string& p : c.queue) {
            f.protocol.queue().push(wire(p));
        }
        if (c.headSent) {
            ASSERT_EQ(f.send(), wire(c.queue.front()));
        }
        f.clock.advance(100);
        f.receive(c.frame);
        EXPECT_EQ(paths(f.protocol.queue()), c.after);
        if (c.atOnce != nullptr) {
            EXPECT_EQ(f.send(), wire(c.atOnce));
            continue;
        }
        EXPECT_FALSE(f.send());
        f.clock.advance(CommandQueue::kResendMs - 101);
        EXPECT_FALSE(f.send());
        f.clock.advance(1);
        EXPECT_EQ(f.send(), wire(c.after.front()));
    }
}

TEST_F(Queue, SettingReplyWithAnotherSequenceLetterIsALateDuplicate)
{
    protocol.featureQuery(4);  // letter A
    const std::string head = protocol.queue().at(0);
    ASSERT_EQ(head[kPosSequence], 'A');
    send();

    const FrameOutcome late = receive(makeFrame("F05M", "AB", "Z041"));
    EXPECT_FALSE(late.alive);
    EXPECT_FALSE(late.dispatched);
    EXPECT_EQ(protocol.queue().size(), 1u);

    // A state report meanwhile passes without touching the queue.
    EXPECT_TRUE(receive(makeFrame("F031", "AB", "1")).dispatched);
    EXPECT_EQ(protocol.queue().size(), 1u);

    const FrameOutcome reply = receive(makeFrame("F05M", "AB", "A04112"));
    EXPECT_TRUE(reply.dispatched);
    EXPECT_TRUE(protocol.queue().empty());
    EXPECT_EQ(events.log, (std::vector<std::string>{"internal", "redirect 12/0"}));
}

TEST_F(Queue, FiftyThirdSequencedCommandCarriesAAgain)
{
    for (int i = 0; i < 53; ++i) {
        protocol.featureSet(7, '1');
        protocol.callQueueRequest(14);  // unsequenced: takes no letter
    }
    EXPECT_EQ(protocol.queue().at(0)[kPosSequence], 'A');
    EXPECT_EQ(protocol.queue().at(2 * 26)[kPosSequence], 'a');
    EXPECT_EQ(protocol.queue().at(2 * 51)[kPosSequence], 'z');
    EXPECT_EQ(protocol.queue().at(2 * 52)[kPosSequence], 'A');
}

TEST_F(Queue, DialAwaitsItsResultAndLetsOtherLinesPass)
{
    protocol.dial("12");  // "CENTR /F056AB?A12"
    protocol.cityLineQuery(1);
    send();

    // Another line's state: dispatched, queue untouched, no early resend.
    EXPECT_TRUE(receive(makeFrame("F031", "AB", "2")).dispatched);
    EXPECT_EQ(protocol.queue().size(), 2u);
    EXPECT_FALSE(send());

    // A report that a later query asks for is held back for that query.
    EXPECT_FALSE(receive(makeFrame("F010", "AB", "1")).dispatched);
    EXPECT_EQ(protocol.queue().size(), 2u);

    // A result with a stale letter is dropped; the right one completes the dial.
    EXPECT_FALSE(receive(makeFrame("F05K", "AB", "Z0")).dispatched);
    EXPECT_EQ(protocol.queue().size(), 2u);
    EXPECT_TRUE(receive(makeFrame("F05K", "AB", "A0")).dispatched);
    EXPECT_EQ(events.log, (std::vector<std::string>{"internal", "dial result"}));
    EXPECT_EQ(send(), "CENTR /F010AB\r\n\r\n");
}

TEST_F(Queue, SendingDialRecordsTheNumberWithoutMarker)
{
    const struct {
        const char* digits;
        const char* recorded;
    } cases[] = {{"12", "12"}, {"9", "09"},  {"G12345678", "0612345678"},
                 {"B2", "12"}, {"R2", "12"}, {"V", "05"}};
    for (const auto& c : cases) {
        protocol.reset();
        protocol.dial(c.digits);
        send();
        EXPECT_EQ(protocol.lastDialled(), c.recorded) << c.digits;
        clock.advance(5000);
    }
    // Redial sends the stored number as it is, after the dial's result.
    protocol.reset();
    protocol.dial("G12345678");
    send();
    protocol.redial();
    const char dialLetter = protocol.queue().at(0)[kPosSequence];
    const char redialLetter = protocol.queue().at(1)[kPosSequence];
    receive(makeFrame("F05K", "AB", std::string(1, dialLetter) + "0"));
    EXPECT_EQ(send(), "CENTR /F056AB?" + std::string(1, redialLetter) + "0612345678\r\n\r\n");
}

TEST_F(Queue, TooLongCommandIsRefusedInsteadOfBeingCut)
{
    // 15 + "0" + 80 digits + 4 = 100 bytes: fits the command channel exactly.
    EXPECT_TRUE(protocol.dial(std::string(80, '5')));
    EXPECT_FALSE(protocol.dial(std::string(81, '5')));  // would lose its terminating blank line
    EXPECT_EQ(protocol.queue().size(), 1u);
}

TEST_F(Queue, FramesFromAnotherHostAreMatchedButNeverDispatched)
{
    protocol.extensionQuery(2);
    send();
    const FrameOutcome out = receive(makeFrame("F021", "AB", "1"), false);
    EXPECT_TRUE(out.alive);
    EXPECT_FALSE(out.dispatched);
    EXPECT_TRUE(protocol.queue().empty());
    EXPECT_TRUE(events.log.empty());
}

TEST_F(Queue, LoginSetsPendingAndOnlyThePendingReplyIsTaken)
{
    const std::string accepted = std::string("O\x09\x04\x0D") + "1" + "\xFF\xFF\xFF\xFF" + "\x00";
    // No login sent: a reply is ignored.
    EXPECT_FALSE(protocol.loginPending());
    receive(makeFrame("FFFF", "CD", accepted), true, false);
    EXPECT_TRUE(events.log.empty());

    protocol.cityLineQuery(1);
    protocol.login("jan", "tajne");
    ASSERT_EQ(protocol.queue().size(), 1u);  // login empties the queue first
    EXPECT_EQ(send(), "CENTR /FFFF?jan=tajne\r\n\r\n");
    EXPECT_TRUE(protocol.loginPending());
    receive(makeFrame("FFFF", "CD", accepted), true, false);
    EXPECT_FALSE(protocol.loginPending());
    EXPECT_EQ(events.log, std::vector<std::string>{"login"});
    EXPECT_EQ(protocol.loginValues().terminalId, 9);
    EXPECT_EQ(protocol.loginValues().loginCodeText(), "CD");
    EXPECT_TRUE(protocol.settings().numberHiding);
    EXPECT_TRUE(protocol.queue().empty());  // the reply swept the login
}

}  // namespace
}  // namespace pbx
