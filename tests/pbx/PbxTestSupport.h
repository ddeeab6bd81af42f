#pragma once
// Fakes shared by the protocol tests: a channel that records what the queue hands over, a
// receiver that records which handler got which frame, and a frame builder that writes the
// bytes by hand (not with the client's own code).
#include <string>
#include <vector>

#include "pbx/CommandChannel.h"
#include "pbx/EventFrame.h"
#include "pbx/PbxEvents.h"
#include "pbx/PbxProtocol.h"
#include "platform/Clock.h"

namespace pbx::test {

// head: kind, two hex digits, event code ("F05K"); then login code, length byte, payload.
inline EventFrame makeFrame(const std::string& head, const std::string& loginCode = "AB",
                            const std::string& payload = "")
{
    const std::string bytes = head + loginCode + static_cast<char>(payload.size()) + payload;
    return readEventFrame(bytes.data(), bytes.size());
}

class RecordingChannel : public CommandChannel {
public:
    int enqueue(const char* bytes, std::size_t length) override
    {
        sent.emplace_back(bytes, length);
        return static_cast<int>(length);
    }
    bool nothingToSend() const override { return !busy; }

    std::vector<std::string> sent;
    bool busy = false;
};

class RecordingEvents : public PbxEvents {
public:
    void onCityLineState(const EventFrame&) override { log.push_back("city"); }
    void onInternalLineState(const EventFrame&) override { log.push_back("internal"); }
    void onConferenceState(const EventFrame&) override { log.push_back("conference"); }
    void onWaitingCalls(const EventFrame&) override { log.push_back("waiting"); }
    void onCallAccepted(const EventFrame&) override { log.push_back("accepted"); }
    void onHeldCall(const EventFrame&) override { log.push_back("held"); }
    void onDialResult(const EventFrame&) override { log.push_back("dial result"); }
    void onLoginReply(const LoginReply& r) override
    {
        log.push_back("login");
        lastReply = r;
    }
    void onLogoutEvent() override { log.push_back("logout"); }
    void onForeignLogin() override { log.push_back("foreign"); }
    void onCallQueueList(const CallQueueList& l) override
    {
        log.push_back("queue list");
        lastList = l;
    }
    void onPasswordResult(bool success) override { log.push_back(success ? "password ok" : "password bad"); }
    void onPickupNumber(const std::string& number) override { log.push_back("pickup " + number); }
    void onRedirectTargets(int permanent, int temporary) override
    {
        log.push_back("redirect " + std::to_string(permanent) + "/" + std::to_string(temporary));
    }
    void onNumberHiding(bool on) override { log.push_back(on ? "hiding on" : "hiding off"); }
    void onFirmwareSupported(const std::string& version) override { log.push_back("update " + version); }
    void onVersionMismatch(int major, int minor) override
    {
        log.push_back("mismatch " + std::to_string(major) + "." + std::to_string(minor));
    }
    void onNumberingEntry(int index, int value) override
    {
        log.push_back("numbering " + std::to_string(index) + "=" + std::to_string(value));
    }

    std::string last() const { return log.empty() ? "" : log.back(); }

    std::vector<std::string> log;
    LoginReply lastReply;
    CallQueueList lastList;
};

// A protocol logged in as terminal 5, own line 3, own number 12, login code "AB", with the
// queue empty, on a fake clock.
struct LinkFixture {
    LinkFixture() { logIn(); }

    std::optional<std::string> send() { return protocol.sendStep(channel, true); }
    FrameOutcome receive(const EventFrame& f, bool fromPbx = true, bool loggedIn = true)
    {
        return protocol.receiveFrame(f, fromPbx, true, loggedIn, events);
    }
    void logIn()
    {
        protocol.login("jan", "tajne");
        send();
        const std::string body = std::string("O\x05\x03\x0C") + "0" + "\x11\xFF\xFF\xFF" + "\xE9" + "x";
        receive(makeFrame("FFFF", "AB", body), true, false);
        protocol.reset();
        channel.sent.clear();
        events.log.clear();
    }

    platform::FakeClock clock;
    PbxProtocol protocol{clock};
    RecordingChannel channel;
    RecordingEvents events;
};

}  // namespace pbx::test
