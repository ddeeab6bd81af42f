#include "pbx/CommandQueue.h"

#include <algorithm>

#include "pbx/Commands.h"

namespace pbx {

namespace {

char charAt(std::string_view s, std::size_t i)
{
    return i < s.size() ? s[i] : '\0';
}

// Up to n characters from pos; empty past the end.
std::string_view slice(std::string_view s, std::size_t pos, std::size_t n)
{
    return pos < s.size() ? s.substr(pos, n) : std::string_view();
}

char operation(std::string_view text)
{
    return charAt(text, kPosOperation);
}

// Positions 7..10 of a command equal the frame's first four characters. A frame whose text
// ends before four characters names no target; a Pause item has none either.
bool sameTarget(std::string_view text, const EventFrame& f)
{
    const std::string_view target = f.head(4);
    return target.size() == 4 && slice(text, kPosKind, 4) == target;
}

// Event codes of state reports that arrive unasked while a setting or dial awaits its reply.
bool isStateReport(char code)
{
    switch (code) {
        case '4':
        case '1':
        case '0':
        case '5':
        case '8':
        case '9':
        case 'I':
        case 'G':
            return true;
        default:
            return false;
    }
}

}  // namespace

bool expectsNoReply(std::string_view text)
{
    const char op = operation(text);
    return op == '*' || op == 'A' || op == 'H' || (op == '5' && text.size() > 15) ||
           (op == '3' && charAt(text, 8) == '2' && charAt(text, 9) == '1');
}

bool isQuery(std::string_view text)
{
    const char kind = charAt(text, kPosKind);
    const char op = operation(text);
    if (kind == '4') {
        return op == '1';  // NumberingTableRead
    }
    if (kind != 'F') {
        return false;
    }
    switch (op) {
        case '0':  // CityLineQuery
        case '1':  // ExtensionQuery
        case '4':  // ConferenceQuery
        case '8':  // WaitingCallsQuery
        case 'I':  // CallQueueQuery
        case 'V':  // VersionQuery
            return true;
        case 'M':  // FeatureQuery ends in the state '2'; FeatureSet switches something
            return charAt(text, kPosFeatureState) == '2' && charAt(text, kPosFeatureState + 1) == '\r';
        default:
            return false;
    }
}

// The pacing rule is "more than 5000 ms since lastSendTime". The original set lastSendTime
// to 0 or now - 5000 to let the next command go "at once" on a tick counter far from zero;
// here every such case sets now - 5000 and the test is "at least", so "at once" means this
// pass, independent of where the clock starts.
CommandQueue::CommandQueue(const platform::Clock& clock)
    : clock_(clock), lastSendTime_(clock.now() - kResendMs)
{
}

void CommandQueue::push(std::string text)
{
    texts_.push_back(std::move(text));
}

void CommandQueue::clear()
{
    texts_.clear();
    headSent_ = false;
}

void CommandQueue::sendAtOnce()
{
    lastSendTime_ = clock_.now() - kResendMs;
}

void CommandQueue::popHead()
{
    texts_.pop_front();
    headLeft();
}

// An answered head lets the next command go at once. A head that never left was answered by
// nothing: the pacing in force (a running Pause) stays.
void CommandQueue::headLeft()
{
    if (headSent_) {
        sendAtOnce();
    }
    headSent_ = false;
}

bool CommandQueue::due() const
{
    return !texts_.empty() && platform::elapsed(clock_.now(), lastSendTime_, kResendMs);
}

std::optional<platform::Tick> CommandQueue::nextDue() const
{
    if (texts_.empty()) {
        return std::nullopt;
    }
    return lastSendTime_ + kResendMs;
}

std::optional<std::string> CommandQueue::sendStep(CommandChannel& channel)
{
    if (!due() || !channel.nothingToSend()) {
        return std::nullopt;
    }
    const platform::Tick now = clock_.now();
    std::string head = texts_.front();
    if (!head.empty() && head[0] == '@') {
        // A pause: the next command leaves when its milliseconds have run out.
        const int ms = decimalAt(head, 1, 4);
        lastSendTime_ = now + static_cast<std::uint32_t>(std::min(ms, 5000)) - kResendMs;
        texts_.pop_front();
        return std::nullopt;
    }
    if (head.size() > kPosOperation && head.compare(kPosKind, 4, "FFFF") == 0) {
        loginPending_ = true;
    }
    channel.enqueue(head.data(), head.size());
    if (operation(head) == '6') {
        recordDialled(head);
    }
    headSent_ = true;
    if (expectsNoReply(head)) {
        popHead();
    } else {
        lastSendTime_ = now;
    }
    return head;
}

void CommandQueue::recordDialled(std::string_view text)
{
    std::string_view number = text.substr(std::min(text.size(), kPosDialDigits));
    number = number.substr(0, std::min(number.find('\r'), kMaxLastDialled));
    lastDialled_.assign(number);
    // Take off the conference marker that the dial encoding put on the first digit.
    if (!lastDialled_.empty()) {
        const auto first = static_cast<unsigned char>(lastDialled_[0]);
        if (first >= 'Q') {
            lastDialled_[0] = static_cast<char>(first - 33);
        } else if (first > '9') {
            lastDialled_[0] = static_cast<char>(first - 17);
        }
    }
}

CommandQueue::Screen CommandQueue::preScreen(const EventFrame& f)
{
    if (texts_.empty()) {
        return Screen::Continue;
    }
    const std::string& head = texts_.front();
    const char h = operation(head);
    if (h == 'Z') {
        return Screen::WaveThrough;
    }
    if (h != 'M' && !(h == '6' && (f.codeLetter == 'B' || f.codeLetter == 'K'))) {
        return Screen::Continue;
    }
    if (isStateReport(f.codeLetter)) {
        return Screen::WaveThrough;
    }
    if (f.payloadAt(0) != charAt(head, kPosSequence)) {
        return Screen::Discard;
    }
    // The matching removes the head this frame answers, and that lets the next command go.
    // A frame that only carries the head's letter removes nothing and must not make the head
    // leave again before its time.
    return Screen::Matched;
}

bool CommandQueue::match(const EventFrame& f)
{
    if (texts_.empty()) {
        return true;
    }
    const std::string& head = texts_.front();
    const char h = operation(head);
    const bool result = f.codeLetter == 'K' || f.codeLetter == 'B';
    // A dial or redirect awaits its result: frames about other lines pass untouched, unless a
    // later query asks for exactly that report (it will be answered on its turn).
    if ((h == '6' || h == 'J') && !result && f.head(3) != slice(head, kPosKind, 3)) {
        return std::none_of(texts_.begin() + 1, texts_.end(),
                            [&](const std::string& t) { return sameTarget(t, f); });
    }
    const bool acknowledges =
        h == 'A' || (h == 'H' && f.codeLetter == 'I') || ((h == '6' || h == 'J') && result);
    if (acknowledges && f.payloadAt(0) == charAt(head, kPosSequence)) {
        popHead();
    }
    const bool headSwept = !texts_.empty() && sweeps(0, f);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        if (sweeps(i, f)) {
            continue;
        }
        if (kept != i) {
            texts_[kept] = std::move(texts_[i]);
        }
        ++kept;
    }
    texts_.erase(texts_.begin() + static_cast<std::ptrdiff_t>(kept), texts_.end());
    // Entries behind the head go without touching the pacing: the head is still unanswered,
    // and sending it again early would repeat what the PBX may already be doing.
    if (headSwept) {
        headLeft();
    }
    return true;
}

bool CommandQueue::sweeps(std::size_t i, const EventFrame& f) const
{
    const std::string& t = texts_[i];
    if (!sameTarget(t, f) || (operation(t) == 'M' && charAt(t, kPosSequence) != f.payloadAt(0))) {
        return false;
    }
    // A report makes a query unnecessary wherever it waits. An action is answered only when it
    // is the head and has left: two HoldKeys in a row, or a ConferenceControl behind a
    // PasswordChange, share their target with the reply to the first.
    return isQuery(t) || (i == 0 && headSent_);
}

}  // namespace pbx
