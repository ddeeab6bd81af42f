#pragma once
// What the PBX's line-state events do to the line objects, and how the telephone reacts
// when the user's own line changes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "telephony/CallTracking.h"
#include "telephony/CallerDirectory.h"
#include "telephony/LineHost.h"
#include "telephony/Linie.h"

namespace telephony {

class LineEvents {
public:
    LineEvents(Linie& lines, CallTracking& calls, CallerDirectory& directory, LineHost& host);

    // The login that owns this client: its extension (1..16, 0 = none) and two-letter code.
    void setOwnLogin(std::int32_t ownLine, std::string_view loginCode);
    std::int32_t ownLine() const { return ownLine_; }
    const std::string& loginCode() const { return loginCode_; }

    // Entry points by event code. `payload` is the frame's payload (Windows-1250 bytes; it
    // ends at the first zero byte); `frameLoginCode` the login code the frame carries.
    void onCityLineState(int line, std::string_view payload);                                       // '0'
    void onInternalLineState(int line, std::string_view payload, std::string_view frameLoginCode);  // '1'
    void onWaitingCalls(int line, std::string_view payload);                                        // '8'

    // "Oczekuje - ..." for the alert, from the own line's two waiting calls.
    std::string waitingCallsText() const;

    // The call information is rebuilt only when the call it describes changes; after a reset
    // of the call state the next report builds it again whatever it says.
    void forgetCallInfo() { callInfoSource_.reset(); }

private:
    // What the call information is built from.
    struct CallInfoSource {
        bool ringing = false;
        std::int32_t party = 0;
        std::string number;
        std::int32_t cityState = 0;
        bool conference = false;
        bool operator==(const CallInfoSource&) const = default;
    };
    CallInfoSource callInfoSource() const;
    void refreshCallInfo();

    void linkOwnLineTo(int line);
    void followBusyCityLine();
    void ownLineReaction();
    void countMissedCall();
    void handsetChange(bool wasOffHook);
    void ringChange(bool wasRinging);
    void waitingPartyText(std::string& out, const WaitingCall& w) const;
    LiniaWewnetrzna* own() { return lines_.internal(ownLine_); }

    Linie& lines_;
    CallTracking& calls_;
    CallerDirectory& directory_;
    LineHost& host_;
    std::int32_t ownLine_ = 0;
    std::string loginCode_;
    std::optional<CallInfoSource> callInfoSource_;
};

// Two decimal digits at `pos` of a payload (characters that are not digits end the number);
// 0 when the payload is shorter.
std::int32_t twoDigits(std::string_view payload, std::size_t pos);

}  // namespace telephony
