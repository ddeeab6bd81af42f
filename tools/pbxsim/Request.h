#pragma once
// Commands as they arrive on the command port: "CENTR " + path + "\r\n\r\n", one per
// connection. The path is split by position: kind, port (two hex digits), operation,
// login code, and everything after the '?' (sequence letter or argument, then the rest).
// The text comes from the network: nothing is trusted, a malformed request yields nothing.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pbxsim {

inline constexpr std::string_view kRequestEnd = "\r\n\r\n";
// A request longer than this is not a command of this exchange.
inline constexpr std::size_t kMaxRequest = 256;

struct Request {
    std::string path;  // the text between "CENTR " and the terminator, for the log
    char kind = 0;     // 'F' or '4'
    int port = 0;
    char op = 0;
    std::string loginCode;  // two characters or empty
    bool hasQuery = false;  // a '?' follows the login code
    std::string query;      // what follows the '?'

    bool isLogin() const { return kind == 'F' && port == 0xFF && op == 'F'; }
    // The sequence letter or argument character right after the '?', 0 when there is none.
    char queryChar() const { return query.empty() ? '\0' : query[0]; }
    // The query after its first character.
    std::string_view queryTail() const;
};

struct LoginRequest {
    std::string user;
    std::string password;
};

// Parses one complete request text (with or without the "\r\n\r\n" terminator).
std::optional<Request> parseRequest(std::string_view text);
// "user=password" of a login request; nothing when the '=' is missing.
std::optional<LoginRequest> parseLogin(const Request& request);
// Leading decimal digits of a text; nothing when there are none.
std::optional<int> leadingNumber(std::string_view text, std::size_t maxDigits = 9);

}  // namespace pbxsim
