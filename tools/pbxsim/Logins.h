#pragma once
// The clients logged in to the exchange. Each login has its own terminal ID and two-letter
// login code; a second login to the same extension takes it over, so the first client
// starts seeing its line reported under a code that is not its own. Every login keeps the
// endpoint its event frames go to; a few logins that ended are remembered, so that a late
// command of a replaced client is still answered at its own event port.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Socket.h"

namespace pbxsim {

struct Login {
    int terminalId = 0;
    std::string code;
    int line = 0;  // internal line 1..16
    std::string user;
    platform::Endpoint client;  // where its event frames go
};

class Logins {
public:
    static constexpr int kMaxTerminals = 250;
    static constexpr std::size_t kRememberedEnded = 16;

    // Logs `user` in at `line`. A login already at that line is removed and returned in
    // `replaced`. Nothing when every terminal ID is taken.
    std::optional<Login> add(const std::string& user, int line, platform::Endpoint client,
                             std::optional<Login>* replaced = nullptr);
    const Login* byTerminal(int terminalId) const;
    const Login* byLine(int line) const;
    const Login* byCode(std::string_view code) const;
    // The login that owns the line's code, or "00" for a line nobody is logged in at.
    std::string codeOf(int line) const;
    bool remove(int terminalId);
    const std::vector<Login>& all() const { return logins_; }
    // Where the events of the login with this terminal ID and code go, current or ended;
    // nothing when it is not known.
    std::optional<platform::Endpoint> endpointOf(int terminalId, std::string_view code) const;

private:
    std::string nextCode();
    int freeTerminal() const;
    void remember(const Login& ended);

    std::vector<Login> logins_;
    std::vector<Login> ended_;  // newest last
    int codeCounter_ = 0;
};

}  // namespace pbxsim
