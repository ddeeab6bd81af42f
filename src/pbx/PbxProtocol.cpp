#include "pbx/PbxProtocol.h"

#include <cstdio>

#include "pbx/PbxDefaults.h"

namespace pbx {

PbxProtocol::PbxProtocol(const platform::Clock& clock) : clock_(clock), queue_(clock) {}

CommandContext PbxProtocol::context() const
{
    return CommandContext{login_.terminalId, login_.loginCodeText()};
}

bool PbxProtocol::push(std::string text)
{
    // A text longer than the command channel's buffer would arrive cut, without its
    // terminating blank line; the PBX would never answer it and it would block the queue.
    if (text.size() > kMaxCommandSize) {
        return false;
    }
    queue_.push(std::move(text));
    return true;
}

bool PbxProtocol::login(std::string_view user, std::string_view password)
{
    queue_.clear();
    return push(command::login(user, password));
}

void PbxProtocol::startSynchronisation()
{
    const CommandContext c = context();
    push(command::versionQuery());
    push(command::callQueueQuery(c));
    for (int j = 0; j < 32; ++j) {
        push(command::numberingTableRead(c, 2 * j));
    }
    for (int line = 1; line <= 4; ++line) {
        push(command::cityLineQuery(c, line));
    }
    for (int line = 1; line <= 16; ++line) {
        push(command::extensionQuery(line));
    }
    push(command::featureQuery(c, letter_.next(), 4));
    push(command::featureQuery(c, letter_.next(), 5));
    for (int conference = 1; conference <= 3; ++conference) {
        push(command::conferenceQuery(c, conference));
    }
    push(command::waitingCallsQuery(c, login_.ownLine));
    syncPending_ = syncTotal_ = static_cast<int>(queue_.size());
    ownLineQueryDue_ = true;
}

void PbxProtocol::reset()
{
    queue_.clear();
    queue_.clearLastDialled();
    syncPending_ = syncTotal_ = 0;
    ownLineQueryDue_ = false;
}

void PbxProtocol::setSyncCounters(int pending, int total)
{
    syncPending_ = pending;
    syncTotal_ = total;
}

int PbxProtocol::syncPercent() const
{
    if (syncTotal_ <= 0) {
        return 100;
    }
    // The percentage done, truncated as a whole (58 of 60 left is 3 %, not 100 - 96).
    return 100 * (syncTotal_ - syncPending_) / syncTotal_;
}

bool PbxProtocol::dial(std::string_view digits)
{
    return push(command::dial(context(), letter_.next(), digits));
}

bool PbxProtocol::redial()
{
    return push(command::redial(context(), letter_.next(), queue_.lastDialled()));
}

bool PbxProtocol::callRedirect(std::string_view digits)
{
    return push(command::callRedirect(context(), letter_.next(), digits));
}

void PbxProtocol::callQueueRequest(int number)
{
    push(command::callQueueRequest(context(), number));
}

bool PbxProtocol::functionKey(int key)
{
    if (key < 0 || key >= static_cast<int>(login_.keyPorts.size()) || login_.keyPorts[key] == 0xFF) {
        return false;
    }
    return push(command::functionKey(context(), login_.keyPorts[key]));
}

void PbxProtocol::releaseKey(char argument)
{
    push(command::releaseKey(context(), argument));
}

void PbxProtocol::holdKey(char argument)
{
    push(command::holdKey(context(), argument));
}

bool PbxProtocol::conferenceControl(char kind, std::string_view text)
{
    return push(command::conferenceControl(context(), kind, text));
}

void PbxProtocol::passwordChange(char kind, std::string_view oldPassword, std::string_view newPassword)
{
    push(command::passwordChange(context(), kind, oldPassword, newPassword));
}

void PbxProtocol::featureQuery(int code)
{
    push(command::featureQuery(context(), letter_.next(), code));
}

void PbxProtocol::featureSet(int code, char state)
{
    push(command::featureSet(context(), letter_.next(), code, state));
}

void PbxProtocol::featureSet(int code, char state, int argument)
{
    push(command::featureSet(context(), letter_.next(), code, state, argument));
}

void PbxProtocol::pause(int milliseconds)
{
    push(command::pause(milliseconds));
}

void PbxProtocol::versionQuery()
{
    push(command::versionQuery());
}

void PbxProtocol::callQueueQuery()
{
    push(command::callQueueQuery(context()));
}

void PbxProtocol::cityLineQuery(int cityLine)
{
    push(command::cityLineQuery(context(), cityLine));
}

void PbxProtocol::extensionQuery(int line)
{
    push(command::extensionQuery(line));
}

void PbxProtocol::conferenceQuery(int conference)
{
    push(command::conferenceQuery(context(), conference));
}

void PbxProtocol::waitingCallsQuery()
{
    push(command::waitingCallsQuery(context(), login_.ownLine));
}

std::optional<std::string> PbxProtocol::sendStep(CommandChannel& channel, bool pbxAnswers)
{
    if (!pbxAnswers) {
        return std::nullopt;
    }
    return queue_.sendStep(channel);
}

FrameOutcome PbxProtocol::receiveFrame(const EventFrame& frame, bool fromPbx, bool pbxAnswers, bool loggedIn,
                                       PbxEvents& events)
{
    FrameOutcome out;
    const CommandQueue::Screen screen =
        pbxAnswers && fromPbx ? queue_.preScreen(frame) : CommandQueue::Screen::Continue;
    if (screen == CommandQueue::Screen::Discard) {
        return out;
    }
    out.alive = true;
    if (screen == CommandQueue::Screen::Matched) {
        runMatching(frame);
    } else if (screen == CommandQueue::Screen::Continue && !runMatching(frame)) {
        return out;
    }
    if (fromPbx) {
        out.dispatched = dispatch(frame, loggedIn, events);
    }
    return out;
}

bool PbxProtocol::runMatching(const EventFrame& frame)
{
    if (!queue_.match(frame)) {
        return false;
    }
    // Every accepted frame counts, asked for or not.
    if (syncPending_ > 0 && --syncPending_ == 0 && ownLineQueryDue_) {
        // The own line is asked once more when the synchronisation ends. A countdown set
        // without one (the start-up hold before the first login) ends with nothing queued: a
        // refused login must leave no query for line 0 behind.
        ownLineQueryDue_ = false;
        extensionQuery(login_.ownLine);
    }
    return true;
}

std::string versionMismatchText(int major, int minor)
{
    char head[48];
    std::snprintf(head, sizeof head, "Wersja oprogramowania centrali to %i.%i.", major, minor);
    std::string text = head;
    text +=
        " Ta wersja programu Rovizov 1.0, nie współpracuje z obecną wersją oprogramowania centrali. "
        "Zaktualizuj oprogramowanie centrali (Firmware) i zainstaluj najnowszą wersję programu Rovizov. "
        "Odwiedź Centrum Wsparcia Technicznego aby pobrać pliki.\r\n";
    text += kSupportPage;
    return text;
}

}  // namespace pbx
