#pragma once
// The receivers of the PBX's event frames by event code, implemented by the line model, call
// control and the main window's brain. PbxProtocol calls them after pre-screen and matching;
// every call means that the phone face needs a redraw. The defaults ignore the event.
#include <array>
#include <string>

#include "pbx/EventFrame.h"
#include "pbx/LoginValues.h"

namespace pbx {

// The extensions in whose call queue this user waits (event I).
struct CallQueueList {
    std::array<bool, 16> waiting{};  // index = directory number - 10
    bool any = false;                // the summary flag (face indicator 29)
    bool contains(int number) const { return number >= 10 && number <= 25 && waiting[number - 10]; }
};

class PbxEvents {
public:
    virtual ~PbxEvents() = default;

    // '0': city-line state; line number = city line 1..4.
    virtual void onCityLineState(const EventFrame&) {}
    // '1': internal-line state; line number = internal line 1..16. The own-line login code
    // check belongs to the receiver (it applies only outside the synchronisation).
    virtual void onInternalLineState(const EventFrame&) {}
    // '4': conference state; line number = conference.
    virtual void onConferenceState(const EventFrame&) {}
    // '8': waiting calls of the own line.
    virtual void onWaitingCalls(const EventFrame&) {}
    // 'B': the PBX accepted a call (any line; the receiver checks terminalId).
    virtual void onCallAccepted(const EventFrame&) {}
    // 'D': held-call notice (the receiver checks terminalId and payload byte 0).
    virtual void onHeldCall(const EventFrame&) {}
    // 'K': dial result; payload byte 1 is the result digit. Not called when the frame is
    // about this login but carries another login code (onForeignLogin instead).
    virtual void onDialResult(const EventFrame&) {}
    // 'F' on line 255 while the login is pending. On acceptance the login values are
    // already taken over by PbxProtocol; the receiver lays out the face, resets the call
    // state and calls PbxProtocol::startSynchronisation().
    virtual void onLoginReply(const LoginReply&) {}
    // '7' for line 1, or 'Z' for the own line: the PBX logged this user out.
    virtual void onLogoutEvent() {}
    // Event I or K about this login with another login's code: the extension was taken over.
    virtual void onForeignLogin() {}
    // 'I': the call-queue list (already stored in PbxProtocol::settings()).
    virtual void onCallQueueList(const CallQueueList&) {}
    // 'L': outcome of a password change.
    virtual void onPasswordResult(bool /*success*/) {}
    // 'M' code 3: the number of the call being picked up (UTF-8).
    virtual void onPickupNumber(const std::string& /*number*/) {}
    // 'M' codes 4 and 5: the redirect targets after the report (0 = off).
    virtual void onRedirectTargets(int /*permanent*/, int /*temporary*/) {}
    // 'M' code 9: number hiding on or off (after a login the reply's value applies).
    virtual void onNumberHiding(bool /*on*/) {}
    // 'V' with the client's major version: the update report is due ("%i.%i").
    virtual void onFirmwareSupported(const std::string& /*pbxVersion*/) {}
    // 'V' with another major version: log out and show versionMismatchText().
    virtual void onVersionMismatch(int /*major*/, int /*minor*/) {}
    // Kind '4': numbering-table entry index 0..31 := value.
    virtual void onNumberingEntry(int /*index*/, int /*value*/) {}
};

}  // namespace pbx
