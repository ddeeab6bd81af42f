#include "pbx/Commands.h"

#include <algorithm>

#include "common/Cp1250.h"

namespace pbx {

char SequenceLetter::next()
{
    if (letter_ < 'A') {
        letter_ = 'A';
    } else if (letter_ == 'Z') {
        letter_ = 'a';
    } else if (letter_ == 'z') {
        letter_ = 'A';
    } else {
        ++letter_;
    }
    return letter_;
}

namespace command {

namespace {

// "%02i": at least two digits, a minus sign for negative values.
void appendDec2(std::string& s, int v)
{
    long long n = v;
    if (n < 0) {
        s.push_back('-');
        n = -n;
    }
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    if (count < 2 && v >= 0) {
        digits[count++] = '0';
    }
    while (count > 0) {
        s.push_back(digits[--count]);
    }
}

// Appends the pieces of one command text; written by hand rather than with printf because
// the texts are built on every key press and during the 60-command synchronisation.
class Text {
public:
    Text()
    {
        s_.reserve(48);
        s_ = "CENTR /";
    }
    Text& ch(char c)
    {
        s_.push_back(c);
        return *this;
    }
    Text& str(std::string_view v)
    {
        s_.append(v);
        return *this;
    }
    // "%02X" of a value 0..255.
    Text& hex2(int v)
    {
        static constexpr char kHex[] = "0123456789ABCDEF";
        const unsigned u = static_cast<unsigned>(v) & 0xFFu;
        s_.push_back(kHex[u >> 4]);
        s_.push_back(kHex[u & 0xF]);
        return *this;
    }
    Text& dec2(int v)
    {
        appendDec2(s_, v);
        return *this;
    }
    // Frame kind, port, operation letter and login code: "F" + "%02X" + op + SS.
    Text& head(char kind, int port, char op, std::string_view loginCode)
    {
        return ch(kind).hex2(port).ch(op).str(loginCode);
    }
    std::string done() { return std::move(s_.append("\r\n\r\n")); }

private:
    std::string s_;
};

// Reads the leading decimal digits; saturates, since only 10..25 matters to the callers.
int leadingNumber(std::string_view digits)
{
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            break;
        }
        value = std::min(value * 10 + (c - '0'), 1000000);
    }
    return value;
}

bool isInternalNumber(int n)
{
    return n >= 10 && n <= 25;
}

std::string withAccessDigit(std::string_view digits)
{
    if (isInternalNumber(leadingNumber(digits))) {
        return std::string(digits);
    }
    std::string out;
    out.reserve(digits.size() + 1);
    out.push_back('0');
    out.append(digits);
    return out;
}

std::string passwordField(std::string_view utf8, std::size_t width)
{
    std::string field = common::cp1250::fromUtf8(utf8);
    field.resize(std::min(field.size(), width));
    field.append(width - field.size(), '-');
    return field;
}

}  // namespace

std::string encodeDialDigits(std::string_view digits)
{
    std::string plain(digits);
    int marker = 0;
    if (!plain.empty()) {
        const auto first = static_cast<unsigned char>(plain[0]);
        if (first >= 'Q') {
            marker = 33;
        } else if (first >= 'A' && first <= 'P') {
            marker = 17;
        }
        plain[0] = static_cast<char>(first - marker);
    }
    std::string out = withAccessDigit(plain);
    if (!out.empty()) {
        out[0] = static_cast<char>(static_cast<unsigned char>(out[0]) + marker);
    }
    return out;
}

std::string redirectDigits(std::string_view digits)
{
    return withAccessDigit(digits);
}

std::size_t passwordFieldWidth(char kind)
{
    switch (kind) {
        case '1':
        case '3':
        case '4':
            return 6;
        case '2':
            return 8;
        default:
            return 0;
    }
}

std::string login(std::string_view user, std::string_view password)
{
    return Text()
        .str("FFFF?")
        .str(common::cp1250::fromUtf8(user))
        .ch('=')
        .str(common::cp1250::fromUtf8(password))
        .done();
}

std::string versionQuery()
{
    return Text().str("F00V").done();
}

std::string callQueueQuery(const CommandContext& c)
{
    return Text().head('F', c.terminalId, 'I', c.loginCode).done();
}

std::string numberingTableRead(const CommandContext& c, int address)
{
    return Text().head('4', address, '1', c.loginCode).done();
}

std::string cityLineQuery(const CommandContext& c, int cityLine)
{
    return Text().head('F', cityLine, '0', c.loginCode).done();
}

std::string extensionQuery(int line)
{
    return Text().head('F', line, '1', "AA").done();
}

std::string conferenceQuery(const CommandContext& c, int conference)
{
    return Text().head('F', conference, '4', c.loginCode).done();
}

std::string waitingCallsQuery(const CommandContext& c, int ownLine)
{
    return Text().head('F', ownLine, '8', c.loginCode).done();
}

std::string featureQuery(const CommandContext& c, char q, int code)
{
    return Text().head('F', c.terminalId, 'M', c.loginCode).ch('?').ch(q).dec2(code).ch('2').done();
}

std::string featureSet(const CommandContext& c, char q, int code, char state)
{
    return Text().head('F', c.terminalId, 'M', c.loginCode).ch('?').ch(q).dec2(code).ch(state).done();
}

std::string featureSet(const CommandContext& c, char q, int code, char state, int argument)
{
    return Text()
        .head('F', c.terminalId, 'M', c.loginCode)
        .ch('?')
        .ch(q)
        .dec2(code)
        .ch(state)
        .dec2(argument)
        .done();
}

std::string dial(const CommandContext& c, char q, std::string_view digits)
{
    return Text()
        .head('F', c.terminalId, '6', c.loginCode)
        .ch('?')
        .ch(q)
        .str(encodeDialDigits(digits))
        .done();
}

std::string redial(const CommandContext& c, char q, std::string_view lastDialled)
{
    return Text().head('F', c.terminalId, '6', c.loginCode).ch('?').ch(q).str(lastDialled).done();
}

std::string callRedirect(const CommandContext& c, char q, std::string_view digits)
{
    return Text().head('F', c.terminalId, 'J', c.loginCode).ch('?').ch(q).str(redirectDigits(digits)).done();
}

std::string callQueueRequest(const CommandContext& c, int number)
{
    return Text().head('F', c.terminalId, 'H', c.loginCode).ch('?').dec2(number).done();
}

std::string functionKey(const CommandContext& c, int port)
{
    return Text().head('F', port, 'A', c.loginCode).done();
}

std::string releaseKey(const CommandContext& c, char argument)
{
    return Text().head('F', c.terminalId, 'C', c.loginCode).ch('?').ch(argument).done();
}

std::string holdKey(const CommandContext& c, char argument)
{
    return Text().head('F', c.terminalId, 'D', c.loginCode).ch('?').ch(argument).done();
}

std::string conferenceControl(const CommandContext& c, char kind, std::string_view text)
{
    return Text()
        .head('F', c.terminalId, 'L', c.loginCode)
        .ch('?')
        .ch(kind)
        .str(common::cp1250::fromUtf8(text))
        .done();
}

std::string passwordChange(const CommandContext& c, char kind, std::string_view oldPassword,
                           std::string_view newPassword)
{
    const std::size_t width = passwordFieldWidth(kind);
    return Text()
        .head('F', c.terminalId, 'L', c.loginCode)
        .ch('?')
        .ch(kind)
        .str(passwordField(oldPassword, width))
        .str(passwordField(newPassword, width))
        .done();
}

std::string pause(int milliseconds)
{
    std::string s = "@";
    appendDec2(s, std::clamp(milliseconds, 0, 5000));
    return s;
}

}  // namespace command

}  // namespace pbx
