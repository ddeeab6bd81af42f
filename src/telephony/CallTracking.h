#pragma once
// What the client knows about the calls of the user's own line, beside the line objects.
#include <cstdint>
#include <string>

namespace telephony {

struct CallTracking {
    static constexpr std::size_t kMaxCallerNumber = 80;
    static constexpr std::size_t kMaxCurrentNumber = 256;
    static constexpr std::size_t kMaxConnectedNumber = 33;

    bool ringing = false;          // the own line is in state 4
    bool offHook = false;          // the own line is in state 2 or 3
    std::string callerNumber;      // who rings or rang the own line
    std::string currentNumber;     // the call being set up or held
    std::string connectedNumber;   // the party at the other end
    std::int32_t missedCount = 0;  // missed calls since the user last looked
    // Set once the number of an external call matched a contact: its length then and the
    // city line (1..4) carrying the call; cleared when that line becomes free.
    std::int32_t lookupLength = 0;
    std::int32_t lookupCityLine = 0;
    bool pickupPrompted = false;  // the user was told to lift the handset for our own call
    bool rejected = false;        // the user rejected the ringing call with the red key
    bool dialAccepted = false;    // the PBX accepted a call this client requested

    void setCallerNumber(const std::string& n);
    void setCurrentNumber(const std::string& n);
    void setConnectedNumber(const std::string& n);
};

}  // namespace telephony
