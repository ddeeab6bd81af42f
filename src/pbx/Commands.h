#pragma once
// Builds the command texts sent to the PBX: "CENTR " + path + "\r\n\r\n", one per TCP
// connection. Texts are Windows-1250 bytes as they go on the wire; arguments that come from
// the user (user ID, password, conference text) are given in UTF-8 and converted here.
// The queue reads fixed positions of these texts: 7 frame kind, 8..9 port, 10 operation
// letter, 11..12 login code, 13 '?', 14 sequence letter.
#include <cstddef>
#include <string>
#include <string_view>

namespace pbx {

// The login-dependent part of most commands.
struct CommandContext {
    int terminalId = 0;               // written "%02X"
    std::string_view loginCode = "";  // two characters
};

// The sequence letter cycle A..Z, a..z, A..; advanced before use, never reset.
class SequenceLetter {
public:
    // The next letter of the cycle.
    char next();
    char current() const { return letter_; }

private:
    char letter_ = 0;
};

// Text positions the queue reads.
inline constexpr std::size_t kPosKind = 7;
inline constexpr std::size_t kPosOperation = 10;
inline constexpr std::size_t kPosSequence = 14;
inline constexpr std::size_t kPosDialDigits = 15;
inline constexpr std::size_t kPosFeatureState = 17;  // FeatureQuery and FeatureSet

// Longest text the PBX's command channel carries (its send buffer).
inline constexpr std::size_t kMaxCommandSize = 100;

namespace command {

// "/FFFF?user=password"
std::string login(std::string_view user, std::string_view password);
// "/F00V"
std::string versionQuery();
// "/F%02XI%s"
std::string callQueueQuery(const CommandContext& c);
// "/4%02X1%s" for numbering address 2*j
std::string numberingTableRead(const CommandContext& c, int address);
// "/F%02X0%s", city line 1..4
std::string cityLineQuery(const CommandContext& c, int cityLine);
// "/F%02X1AA", internal line 1..16 (fixed "AA" instead of the login code)
std::string extensionQuery(int line);
// "/F%02X4%s", conference 1..3
std::string conferenceQuery(const CommandContext& c, int conference);
// "/F%02X8%s" for the own line
std::string waitingCallsQuery(const CommandContext& c, int ownLine);
// "/F%02XM%s?%c%02i2"
std::string featureQuery(const CommandContext& c, char q, int code);
// "/F%02XM%s?%c%02i%c"
std::string featureSet(const CommandContext& c, char q, int code, char state);
// "/F%02XM%s?%c%02i%c%02i"
std::string featureSet(const CommandContext& c, char q, int code, char state, int argument);
// "/F%02X6%s?%c" + encodeDialDigits(digits)
std::string dial(const CommandContext& c, char q, std::string_view digits);
// "/F%02X6%s?%c" + the last dialled number as stored
std::string redial(const CommandContext& c, char q, std::string_view lastDialled);
// "/F%02XJ%s?%c" + redirectDigits(digits)
std::string callRedirect(const CommandContext& c, char q, std::string_view digits);
// "/F%02XH%s?%02i"
std::string callQueueRequest(const CommandContext& c, int number);
// "/F%02XA%s" for one key port
std::string functionKey(const CommandContext& c, int port);
// "/F%02XC%s?%c"
std::string releaseKey(const CommandContext& c, char argument);
// "/F%02XD%s?%c"
std::string holdKey(const CommandContext& c, char argument);
// "/F%02XL%s?%c%s"
std::string conferenceControl(const CommandContext& c, char kind, std::string_view text);
// "/F%02XL%s?%c" + old + new, each cut and padded with '-' to the kind's width
std::string passwordChange(const CommandContext& c, char kind, std::string_view oldPassword,
                           std::string_view newPassword);
// "@%02i": a queue item that holds the queue for that many milliseconds (0..5000)
std::string pause(int milliseconds);

// The Dial argument: conference marker (+17 or +33 on the first digit) taken off, "0" put in
// front of anything that is not an internal number 10..25, marker put back on the first digit.
std::string encodeDialDigits(std::string_view digits);
// The CallRedirect argument: "0" in front of anything that is not an internal number.
std::string redirectDigits(std::string_view digits);
// Field width of a PasswordChange kind: 6 for '1', '3', '4'; 8 for '2'; 0 otherwise.
std::size_t passwordFieldWidth(char kind);

}  // namespace command

}  // namespace pbx
