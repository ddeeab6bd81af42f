/*
 * Parses one command line of the form "CENTR /" plus a path into a Request. The path holds one hex
 * digit of kind, two hex digits of port and one op character, then a two-character login code and
 * an optional '?' query. A login request has no code and must carry a query, which parseLogin()
 * splits into user and password. Text that is too long, contains control characters or does not
 * match gives nullopt.
 */
#include "Request.h"

namespace pbxsim {

namespace {

constexpr std::string_view kPrefix = "CENTR /";

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    // Only uppercase hex is accepted, so a lowercase 'f' fails the parse.
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool printable(std::string_view text)
{
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Control characters and DEL are rejected; bytes from 0x80 up pass.
        if (u < 0x20 || u == 0x7F) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string_view Request::queryTail() const
{
    // Drops the query's first character; a query of one character or none gives an empty view.
    return query.size() > 1 ? std::string_view(query).substr(1) : std::string_view();
}

std::optional<Request> parseRequest(std::string_view text)
{
    // The length check runs on the raw text, terminator included, before anything is cut.
    if (text.size() > kMaxRequest) {
        return std::nullopt;
    }
    if (const auto end = text.find(kRequestEnd); end != std::string_view::npos) {
        text = text.substr(0, end);
    }
    if (text.substr(0, kPrefix.size()) != kPrefix || !printable(text)) {
        return std::nullopt;
    }
    // Example: "CENTR /F056AB?C12" gives kind 'F', port 0x05, op '6', login code "AB" and query
    // "C12".
    const std::string_view path = text.substr(kPrefix.size() - 1);  // keeps the '/'
    // Five characters are the minimum: '/', kind, two port digits and op.
    if (path.size() < 5) {
        return std::nullopt;
    }
    const int hi = hexDigit(path[2]);
    const int lo = hexDigit(path[3]);
    if (hexDigit(path[1]) < 0 || hi < 0 || lo < 0) {
        return std::nullopt;
    }
    Request r;
    r.path = std::string(path);
    r.kind = path[1];
    r.port = hi * 16 + lo;
    r.op = path[4];
    std::string_view rest = path.substr(5);
    if (r.isLogin()) {
        // The login carries no code: "/FFFF?user=password".
        if (rest.empty() || rest[0] != '?') {
            return std::nullopt;
        }
        r.hasQuery = true;
        r.query = std::string(rest.substr(1));
        return r;
    }
    // A code shorter than two characters is taken as it is, and nothing can follow it then.
    r.loginCode = std::string(rest.substr(0, 2));
    rest = rest.size() > 2 ? rest.substr(2) : std::string_view();
    if (!rest.empty()) {
        if (rest[0] != '?') {
            return std::nullopt;
        }
        r.hasQuery = true;
        r.query = std::string(rest.substr(1));
    }
    return r;
}

std::optional<LoginRequest> parseLogin(const Request& request)
{
    // Only the first '=' splits, so "u=p=q" gives user "u" and password "p=q"; an empty user or
    // password is allowed.
    const auto eq = request.query.find('=');
    if (!request.isLogin() || eq == std::string::npos) {
        return std::nullopt;
    }
    return LoginRequest{request.query.substr(0, eq), request.query.substr(eq + 1)};
}

std::optional<int> leadingNumber(std::string_view text, std::size_t maxDigits)
{
    int value = 0;
    std::size_t n = 0;
    // Reads at most maxDigits leading digits and ignores the rest; for example, "123x" with
    // maxDigits 2 gives 12, and text without a leading digit gives nullopt.
    while (n < text.size() && n < maxDigits && text[n] >= '0' && text[n] <= '9') {
        value = value * 10 + (text[n] - '0');
        ++n;
    }
    if (n == 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace pbxsim
