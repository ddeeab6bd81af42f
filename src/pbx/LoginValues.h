#pragma once
// The values the PBX hands out with an accepted login, used by every command and by the
// line model to tell the own login's events from others.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "pbx/EventFrame.h"

namespace pbx {

struct LoginValues {
    int terminalId = 0;               // 0..255: the PBX's number for this login, carried as line number
    int ownLine = 0;                  // internal line 1..16 of the user's extension
    int ownNumber = 0;                // the user's directory number 10..25
    std::array<char, 3> loginCode{};  // two characters and a terminating zero
    bool numberHiding = false;
    std::array<std::uint8_t, 4> keyPorts{0xFF, 0xFF, 0xFF, 0xFF};  // 0xFF: key not assigned
    std::uint8_t permissionBits = 0;
    bool permissionBit0 = false;
    bool pickupAllowed = false;      // bit 3
    bool conferenceAllowed = false;  // bit 5: conferences and group calls
    bool intrusionAllowed = false;   // bit 6
    bool dndAllowed = false;         // bit 7: do-not-disturb
    std::string text;                // trailing text of the reply, UTF-8

    std::string_view loginCodeText() const;
    // True when a frame about this login (bytes 4..5) carries another login's code.
    bool isForeign(const EventFrame& frame) const { return frame.loginCode() != loginCodeText(); }
};

struct LoginReply {
    char result = 0;     // 'O' accepted, 'F' wrong user ID or password, other: no telephone line
    LoginValues values;  // filled only when accepted
    bool accepted() const { return result == 'O'; }
};

// Parses a login reply frame (event F on line 255).
LoginReply parseLoginReply(const EventFrame& frame);

}  // namespace pbx
