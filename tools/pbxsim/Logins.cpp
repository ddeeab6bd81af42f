/*
 * Keeps the current logins in a vector and a short history of ended ones. Adding a login at a line
 * removes and remembers any login already there. Each new login takes the lowest free terminal ID
 * and the next unused two-letter code. endpointOf looks at current logins first, then at the
 * history.
 */
#include "Logins.h"

#include <algorithm>

#include "Frame.h"

namespace pbxsim {

// The old login is removed before a terminal is picked, so its ID can be reused at once. If no ID
// is free, the old login stays removed and nothing is returned.
std::optional<Login> Logins::add(const std::string& user, int line, platform::Endpoint client,
                                 std::optional<Login>* replaced)
{
    const auto old =
        std::find_if(logins_.begin(), logins_.end(), [&](const Login& l) { return l.line == line; });
    if (old != logins_.end()) {
        if (replaced != nullptr) {
            *replaced = *old;
        }
        remember(*old);
        logins_.erase(old);
    }
    const int terminal = freeTerminal();
    if (terminal == 0) {
        return std::nullopt;
    }
    Login login{terminal, nextCode(), line, user, client};
    logins_.push_back(login);
    return login;
}

const Login* Logins::byTerminal(int terminalId) const
{
    const auto it = std::find_if(logins_.begin(), logins_.end(),
                                 [&](const Login& l) { return l.terminalId == terminalId; });
    return it == logins_.end() ? nullptr : &*it;
}

const Login* Logins::byLine(int line) const
{
    const auto it =
        std::find_if(logins_.begin(), logins_.end(), [&](const Login& l) { return l.line == line; });
    return it == logins_.end() ? nullptr : &*it;
}

const Login* Logins::byCode(std::string_view code) const
{
    const auto it =
        std::find_if(logins_.begin(), logins_.end(), [&](const Login& l) { return l.code == code; });
    return it == logins_.end() ? nullptr : &*it;
}

std::string Logins::codeOf(int line) const
{
    const Login* l = byLine(line);
    return l == nullptr ? std::string(kNoLoginCode) : l->code;
}

bool Logins::remove(int terminalId)
{
    const Login* l = byTerminal(terminalId);
    if (l == nullptr) {
        return false;
    }
    // The login is remembered before erasing, because `l` points into logins_.
    remember(*l);
    std::erase_if(logins_, [&](const Login& x) { return x.terminalId == terminalId; });
    return true;
}

void Logins::remember(const Login& ended)
{
    // The history is capped at kRememberedEnded (16), and the oldest entry is dropped first.
    if (ended_.size() == kRememberedEnded) {
        ended_.erase(ended_.begin());
    }
    ended_.push_back(ended);
}

std::optional<platform::Endpoint> Logins::endpointOf(int terminalId, std::string_view code) const
{
    auto same = [&](const Login& l) { return l.terminalId == terminalId && l.code == code; };
    if (const auto it = std::find_if(logins_.begin(), logins_.end(), same); it != logins_.end()) {
        return it->client;
    }
    // The history is searched newest first, so if a terminal ID and code pair was reused, the
    // latest ended login wins.
    if (const auto it = std::find_if(ended_.rbegin(), ended_.rend(), same); it != ended_.rend()) {
        return it->client;
    }
    return std::nullopt;
}

// Codes run AB, AC, ..., ZZ and round again; "AA" is left out because the extension query
// carries it as a fixed text, and a code still in use is skipped.
std::string Logins::nextCode()
{
    for (;;) {
        // The counter cycles through 1..675 and never returns to 0. For example, 1 gives "AB" and
        // 675 gives 25/25, which is "ZZ". With at most 250 logins, a free code is always found.
        codeCounter_ = codeCounter_ % (26 * 26 - 1) + 1;
        const std::string code{static_cast<char>('A' + codeCounter_ / 26),
                               static_cast<char>('A' + codeCounter_ % 26)};
        const bool used =
            std::any_of(logins_.begin(), logins_.end(), [&](const Login& l) { return l.code == code; });
        if (!used) {
            return code;
        }
    }
}

int Logins::freeTerminal() const
{
    // Returns the lowest unused ID in 1..250, or 0 when every ID is taken.
    for (int t = 1; t <= kMaxTerminals; ++t) {
        if (byTerminal(t) == nullptr) {
            return t;
        }
    }
    return 0;
}

}  // namespace pbxsim
