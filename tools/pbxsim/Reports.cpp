/*
 * Builds event frames from the exchange, the logins and the users; each function reads state,
 * fills a Frame and changes nothing. Line and waiting reports carry the code of the login on that
 * line. City, conference, numbering-free and version reports use kNoLoginCode instead, and the
 * three login replies use port 0xFF.
 */
#include "Reports.h"

#include "common/Cp1250.h"

namespace pbxsim {

Frame lineReport(const Exchange& ex, const Logins& logins, int line)
{
    const Extension& e = ex.extension(line);
    Frame f{'F', line, '1', logins.codeOf(line), {}};
    // The state digit is the PhoneState value added to '0'; an absent phone's report ends with it.
    f.payload += static_cast<char>('0' + static_cast<int>(e.state()));
    if (e.state() == PhoneState::Absent) {
        return f;
    }
    // The flag is inverted: '0' while do-not-disturb is on.
    f.payload += e.dnd ? '0' : '1';  // '1' reads "available"
    // Then come two dec2 fields: the line's slot, and the line it is connected to.
    f.payload += dec2(ex.numbering().slotOf(line));
    f.payload += dec2(e.connectedTo);
    return f;
}

Frame cityReport(const Exchange& ex, int city)
{
    const CityLine& c = ex.city(city);
    Frame f{'F', city, '0', std::string(kNoLoginCode), {}};
    f.payload += static_cast<char>('0' + static_cast<int>(c.state));
    f.payload += dec2(c.extension);
    f.payload += common::cp1250::fromUtf8(c.number);  // from payload character 3 on
    return f;
}

int waitingValue(const Waiting& w)
{
    if (w.empty()) {
        return 0;
    }
    // Example: party 12 gives 12 while the call waits and 62 once the caller is online.
    return w.online ? w.party + 50 : w.party;
}

Frame waitingReport(const Exchange& ex, const Logins& logins, int line)
{
    const Extension& e = ex.extension(line);
    Frame f{'F', line, '8', logins.codeOf(line), {}};
    // Two waiting positions, each written with dec2; an empty position writes 0.
    f.payload = dec2(waitingValue(e.waiting[0])) + dec2(waitingValue(e.waiting[1]));
    return f;
}

Frame conferenceReport(const Exchange& ex, int n)
{
    const Conference& c = ex.conference(n);
    Frame f{'F', n, '4', std::string(kNoLoginCode), {}};
    f.payload = dec2(c.used() ? 1 : 0) + dec2(c.owner);
    // members is split into two raw bytes, low byte first, followed by the cities byte, all as
    // characters rather than digits.
    f.payload += static_cast<char>(c.members & 0xFF);
    f.payload += static_cast<char>(c.members >> 8);
    f.payload += static_cast<char>(c.cities);
    return f;
}

Frame numberingReport(const Exchange& ex, int address, const std::string& loginCode)
{
    // Addresses 0..63 give each of the 32 slots two addresses; for example, address 7 reads entry
    // 3, which is slot 4. Any other address reports 0.
    const int value = address >= 0 && address < 64 ? ex.numbering().entry(address / 2) : 0;
    return Frame{'4', address, '1', loginCode, std::to_string(value)};
}

Frame versionReport(int major, int minor)
{
    return Frame{'F', 0, 'V', std::string(kNoLoginCode), dec2(major) + dec2(minor)};
}

Frame loginAccepted(const Login& login, const User& user, int number)
{
    // The accepted reply holds 'O', then the terminal ID, line and number as raw bytes, the hide
    // flag as '1' or '0', the key ports and permissions as raw bytes, and finally the name in
    // CP1250.
    Frame f{'F', 0xFF, 'F', login.code, {}};
    f.payload += 'O';
    f.payload += static_cast<char>(login.terminalId);
    f.payload += static_cast<char>(login.line);
    f.payload += static_cast<char>(number);
    f.payload += user.hideNumber ? '1' : '0';
    for (const auto port : user.keyPorts) {
        f.payload += static_cast<char>(port);
    }
    f.payload += static_cast<char>(user.permissions);
    f.payload += common::cp1250::fromUtf8(user.name);
    return f;
}

Frame loginRefused()
{
    return Frame{'F', 0xFF, 'F', std::string(kNoLoginCode), "F"};
}

Frame loginNoTelephone()
{
    return Frame{'F', 0xFF, 'F', std::string(kNoLoginCode), "N"};
}

Frame loginReport(const Login& login, char event, std::string payload)
{
    return Frame{'F', login.terminalId, event, login.code, std::move(payload)};
}

}  // namespace pbxsim
