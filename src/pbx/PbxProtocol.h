#pragma once
// The client's side of the PBX command protocol: the login values, the command queue with
// its operations, the post-login synchronisation, and the receiving side (pre-screen,
// matching, dispatch by event code). Owned by the main window's brain and driven by its pass:
// sendStep() once per pass, receiveFrame() for each event frame read. Socket-free.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "pbx/CommandChannel.h"
#include "pbx/CommandQueue.h"
#include "pbx/Commands.h"
#include "pbx/EventFrame.h"
#include "pbx/LoginValues.h"
#include "pbx/PbxEvents.h"
#include "platform/Clock.h"

namespace pbx {

// Values that the PBX reports and that no other part keeps.
struct PbxSettings {
    int permanentRedirect = 0;  // target directory number, 0 = off (face indicator 26)
    int temporaryRedirect = 0;  // (face indicator 25)
    bool numberHiding = false;  // (face indicator 27)
    CallQueueList callQueue;    // (face indicator 29)
    std::string pbxVersion;     // "%i.%i" from event V; empty until reported
};

// What receiveFrame() did with a frame.
struct FrameOutcome {
    bool alive = false;       // the frame survived the pre-screen: the PBX answers
    bool dispatched = false;  // handed to a receiver: the face needs a redraw
};

class PbxProtocol {
public:
    static constexpr int kSyncCommands = 60;

    explicit PbxProtocol(const platform::Clock& clock);

    // --- operations: each appends its command to the queue ---
    // Empties the queue and enqueues Login with the user ID and password as typed.
    bool login(std::string_view user, std::string_view password);
    // Enqueues the 60 synchronisation commands and starts the countdown.
    void startSynchronisation();
    // Empties the queue, stops the synchronisation and forgets the last dialled number.
    void reset();
    // False when the text would not fit the command channel (nothing is queued).
    bool dial(std::string_view digits);
    bool redial();
    bool callRedirect(std::string_view digits);
    void callQueueRequest(int number);
    // Function key 0..3; false (nothing sent) when its port is not assigned.
    bool functionKey(int key);
    void releaseKey(char argument);
    void holdKey(char argument);
    bool conferenceControl(char kind, std::string_view text);
    void passwordChange(char kind, std::string_view oldPassword, std::string_view newPassword);
    void featureQuery(int code);
    void featureSet(int code, char state);
    void featureSet(int code, char state, int argument);
    void pause(int milliseconds);
    void versionQuery();
    void callQueueQuery();
    void cityLineQuery(int cityLine);
    void extensionQuery(int line);
    void conferenceQuery(int conference);
    void waitingCallsQuery();

    // --- the pass ---
    // The sending step; `pbxAnswers` is true while the search counter is 0. Returns the text
    // handed to the channel (for the debug dump).
    std::optional<std::string> sendStep(CommandChannel& channel, bool pbxAnswers);
    // Pre-screen, matching and dispatch of one received frame.
    FrameOutcome receiveFrame(const EventFrame& frame, bool fromPbx, bool pbxAnswers, bool loggedIn,
                              PbxEvents& events);

    // --- state ---
    const LoginValues& loginValues() const { return login_; }
    const PbxSettings& settings() const { return settings_; }
    void forgetPbxVersion() { settings_.pbxVersion.clear(); }
    CommandQueue& queue() { return queue_; }
    const CommandQueue& queue() const { return queue_; }
    bool loginPending() const { return queue_.loginPending(); }
    const std::string& lastDialled() const { return queue_.lastDialled(); }
    void clearLastDialled() { queue_.clearLastDialled(); }
    bool synchronising() const { return syncPending_ > 0; }
    int syncPending() const { return syncPending_; }
    int syncTotal() const { return syncTotal_; }
    // 100 - 100 * pending / total, truncated to an integer; 100 when no synchronisation ran.
    int syncPercent() const;
    // Sets the synchronisation counters directly (the brain starts with 1 so that the face
    // ignores input until the first login completes). Reaching 0 from such a count queues
    // nothing.
    void setSyncCounters(int pending, int total);

private:
    CommandContext context() const;
    bool push(std::string text);
    bool runMatching(const EventFrame& frame);
    bool dispatch(const EventFrame& frame, bool loggedIn, PbxEvents& events);
    void onLoginReply(const EventFrame& frame, PbxEvents& events);
    void onNumberingEntry(const EventFrame& frame, PbxEvents& events);
    void onCallQueueList(const EventFrame& frame, PbxEvents& events);
    void onSettingReport(const EventFrame& frame, PbxEvents& events);
    void onFirmwareVersion(const EventFrame& frame, PbxEvents& events);

    const platform::Clock& clock_;
    CommandQueue queue_;
    SequenceLetter letter_;
    LoginValues login_;
    PbxSettings settings_;
    int syncPending_ = 0;
    int syncTotal_ = 0;
    bool ownLineQueryDue_ = false;  // a synchronisation ran and its closing query is still due
};

// The warning shown when the PBX's firmware is not supported (caption
// "Niezgodna wersja oprogramowania"), UTF-8.
std::string versionMismatchText(int major, int minor);
inline constexpr std::string_view kVersionMismatchCaption = "Niezgodna wersja oprogramowania";

}  // namespace pbx
