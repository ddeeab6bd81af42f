#pragma once
// The clients logged in to the exchange. Each login has its own terminal ID and two-letter
// login code; a second login to the same extension takes it over, so the first client
// starts seeing its line reported under a code that is not its own.
#include <optional>
#include <string>
#include <vector>

#include "platform/Socket.h"

namespace pbxsim {

struct Login {
    int terminalId = 0;
    std::string code;
    int line = 0;  // internal line 1..16
    std::string user;
    platform::Ipv4 client;  // where its event frames go
};

class Logins {
public:
    static constexpr int kMaxTerminals = 250;

    // Logs `user` in at `line`. A login already at that line is removed and returned in
    // `replaced`. Nothing when every terminal ID is taken.
    std::optional<Login> add(const std::string& user, int line, platform::Ipv4 client,
                             std::optional<Login>* replaced = nullptr);
    const Login* byTerminal(int terminalId) const;
    const Login* byLine(int line) const;
    // The login that owns the line's code, or "00" for a line nobody is logged in at.
    std::string codeOf(int line) const;
    bool remove(int terminalId);
    const std::vector<Login>& all() const { return logins_; }

private:
    std::string nextCode();
    int freeTerminal() const;

    std::vector<Login> logins_;
    int codeCounter_ = 0;
};

}  // namespace pbxsim
