#include "telephony/LineEvents.h"

#include <algorithm>

#include "common/Cp1250.h"
#include "common/Utf8.h"

namespace telephony {

namespace {

constexpr std::string_view kUnknownNumber = "numer nieznany";

// Frames are handled as zero-terminated text: nothing after a zero byte counts.
std::string_view untilZero(std::string_view payload)
{
    return payload.substr(0, std::min(payload.find('\0'), payload.size()));
}

std::int32_t digitAt(std::string_view payload, std::size_t pos)
{
    return pos < payload.size() ? static_cast<unsigned char>(payload[pos]) - '0' : 0;
}

}  // namespace

std::int32_t twoDigits(std::string_view payload, std::size_t pos)
{
    if (pos >= payload.size()) {
        return 0;
    }
    return leadingNumber(payload.substr(pos, 2));
}

LineEvents::LineEvents(Linie& lines, CallTracking& calls, CallerDirectory& directory, LineHost& host)
    : lines_(lines), calls_(calls), directory_(directory), host_(host)
{
}

void LineEvents::setOwnLogin(std::int32_t ownLine, std::string_view loginCode)
{
    ownLine_ = ownLine;
    loginCode_ = std::string(loginCode);
}

void LineEvents::onCityLineState(int line, std::string_view rawPayload)
{
    LiniaMiejska* city = lines_.city(line);
    if (city == nullptr) {
        return;
    }
    const std::string_view payload = untilZero(rawPayload);
    city->setState(digitAt(payload, 0));
    city->setConnectedExtension(payload.size() > 1 ? twoDigits(payload, 1) : 0);
    city->setNumber(payload.size() > 3 ? common::cp1250::toUtf8(payload.substr(3, LiniaMiejska::kMaxNumber))
                                       : "");

    switch (city->state()) {
        case LiniaMiejska::kFree:
            host_.cityLamp(line, LampColour::Green);
            break;
        case LiniaMiejska::kBusy:
        case LiniaMiejska::kOutgoing:
            host_.cityLamp(line, LampColour::Red);
            break;
        case LiniaMiejska::kOutOfService:
            host_.cityLamp(line, LampColour::Grey);
            break;
        default:
            break;
    }
    if (line == calls_.lookupCityLine && city->state() == LiniaMiejska::kFree) {
        calls_.lookupLength = 0;
        calls_.lookupCityLine = 0;
        calls_.currentNumber.clear();
    }
    LiniaWewnetrzna* ownLine = own();
    if (ownLine == nullptr) {
        return;
    }
    const int ref = Linie::kFirstCityRef - 1 + line;
    const bool ours = city->connectedExtension() == ownLine_;
    if (ours && city->state() == LiniaMiejska::kOutgoing) {
        // The PBX is placing the user's outgoing call on this line.
        ownLine->setConnectedTo(ref);
        host_.clearTypedNumber();
        calls_.setCurrentNumber(city->number());
        if (!calls_.currentNumber.empty()) {
            directory_.addDialled(calls_.currentNumber, true);
        }
        if (host_.displayMode() != 0) {
            host_.showDialling();
        }
    }
    if (ours && calls_.lookupLength == 0 && !city->number().empty() &&
        directory_.lookup(city->number(), true)) {
        host_.showNotesWhenCalling(city->number());
        calls_.lookupLength = static_cast<std::int32_t>(common::utf8::charCount(city->number()));
        calls_.lookupCityLine = line;
    }
    if (ownLine->connectedTo() == ref) {
        calls_.setConnectedNumber(city->number());
        if (city->state() == LiniaMiejska::kOutgoing) {
            host_.recomputeMode();
        } else if (city->state() == LiniaMiejska::kBusy) {
            followBusyCityLine();
        }
    }
    host_.conferenceCityReport(line);
}

// The exchange may report the own line before the city line that carries its call: the
// caller's number and the answer of an outgoing call then arrive with the city report.
void LineEvents::followBusyCityLine()
{
    if (calls_.ringing) {
        calls_.setCallerNumber(calls_.connectedNumber);
    }
    refreshCallInfo();
    if (calls_.offHook && host_.displayMode() == 3) {
        host_.recomputeMode();  // the called party answered
    }
}

void LineEvents::onInternalLineState(int line, std::string_view rawPayload, std::string_view frameLoginCode)
{
    LiniaWewnetrzna* ext = lines_.internal(line);
    if (ext == nullptr) {
        return;
    }
    // Only the character '0' reports the line absent. An empty report is no such thing: its
    // state reads as 0 like any missing field, and it must not log the user out.
    const std::string_view payload = untilZero(rawPayload);
    if (!payload.empty() && payload[0] == '0') {
        ext->markAbsent();
        if (line == ownLine_ && host_.loggedIn()) {
            host_.forcedLogout();  // the extension was taken away
        }
        return;
    }
    ext->setState(digitAt(payload, 0));
    ext->setDnd(payload.size() < 2 || payload[1] != '1');  // the PBX sends '1' for "available"
    ext->setNumberSlot(payload.size() > 2 ? twoDigits(payload, 2) : 0);
    ext->setConnectedTo(payload.size() > 4 ? twoDigits(payload, 4) : 0);

    LiniaWewnetrzna* ownLine = own();
    if (ownLine != nullptr && ext->connectedTo() == ownLine_ && ownLine->connectedTo() == 0 &&
        !host_.conferenceActive()) {
        linkOwnLineTo(line);
    }
    if (host_.groupCallActive()) {
        if (line != ownLine_) {
            return;
        }
        const std::int32_t s = ext->state();
        if ((s == LiniaWewnetrzna::kOffHook && ext->connectedTo() == 0) || s == LiniaWewnetrzna::kRinging) {
            calls_.offHook = (s == LiniaWewnetrzna::kOffHook || s == LiniaWewnetrzna::kFaulty);
            return;
        }
        host_.endGroupCall();
    }
    if (line != ownLine_ || host_.synchronising()) {
        return;
    }
    if (frameLoginCode != loginCode_) {
        host_.forcedLogout();  // another client logged in to this extension
        return;
    }
    ownLineReaction();
}

void LineEvents::linkOwnLineTo(int line)
{
    own()->setConnectedTo(line);  // the user is calling that extension
    if (host_.groupCallActive()) {
        return;
    }
    host_.clearTypedNumber();
    const std::string number = lines_.partyNumber(line);
    calls_.setCurrentNumber(number);
    host_.showDialling();
    host_.showNotesWhenCalling(number);
    if (!host_.synchronising()) {
        directory_.addDialled(number, false);
    }
}

void LineEvents::ownLineReaction()
{
    const LiniaWewnetrzna& ownLine = *own();
    const std::int32_t s = ownLine.state();
    if (calls_.ringing && s == LiniaWewnetrzna::kOnHook) {
        countMissedCall();
    }
    const bool wasOffHook = calls_.offHook;
    calls_.offHook = (s == LiniaWewnetrzna::kOffHook || s == LiniaWewnetrzna::kFaulty);
    handsetChange(wasOffHook);
    host_.dndIcon(ownLine.dnd());
    const bool wasRinging = calls_.ringing;
    calls_.ringing = (s == LiniaWewnetrzna::kRinging);
    ringChange(wasRinging);
    refreshCallInfo();
    if (s == LiniaWewnetrzna::kOnHook || s == LiniaWewnetrzna::kFaulty ||
        (ownLine.connectedTo() == 0 && s != LiniaWewnetrzna::kRinging && s != LiniaWewnetrzna::kOffHook)) {
        host_.closeNotes();
    }
    host_.updateTray();
}

LineEvents::CallInfoSource LineEvents::callInfoSource() const
{
    CallInfoSource source;
    source.ringing = calls_.ringing;
    source.party = lines_.internal(ownLine_)->connectedTo();
    source.number = lines_.partyNumber(source.party);
    if (const LiniaMiejska* city = lines_.city(source.party - Linie::kFirstCityRef + 1)) {
        source.cityState = city->state();
    }
    source.conference = host_.conferenceActive();
    return source;
}

// While the own line rings or is off hook the display and the alert describe the call. The
// exchange repeats its reports; building the description again for a repeat would force the
// call display back, show the alert again and open the caller's notes once more.
void LineEvents::refreshCallInfo()
{
    if (!calls_.ringing && !calls_.offHook) {
        callInfoSource_.reset();
        return;
    }
    CallInfoSource source = callInfoSource();
    if (callInfoSource_ == source) {
        return;
    }
    callInfoSource_ = std::move(source);
    host_.rebuildCallInfo();
}

void LineEvents::countMissedCall()
{
    const bool untouched =
        !host_.autoRedialActive() && !calls_.pickupPrompted && !calls_.rejected && !calls_.dialAccepted;
    if (untouched || (host_.conferenceActive() && !calls_.rejected)) {
        ++calls_.missedCount;
        directory_.addMissed(calls_.callerNumber);
        host_.askMissedCalls();
    }
    calls_.pickupPrompted = false;
    calls_.rejected = false;
    calls_.dialAccepted = false;
}

void LineEvents::handsetChange(bool wasOffHook)
{
    if (calls_.offHook && !wasOffHook) {
        host_.handsetLifted();
        if (calls_.ringing && !calls_.pickupPrompted) {
            directory_.addReceived(calls_.callerNumber);
        }
    }
    if (calls_.offHook) {
        if (host_.displayMode() == 15) {
            host_.sendPendingPickup();
        } else if (host_.displayMode() == 31) {
            host_.sendPendingIntrusion();
            host_.goIdle();
        }
    } else if (wasOffHook) {
        host_.stopAutoRedial();
        host_.handsetPutDown();
        // The call this client dialled is over with the handset down; left set, the flag
        // would keep the next caller who gives up out of the missed calls.
        calls_.dialAccepted = false;
    }
}

void LineEvents::ringChange(bool wasRinging)
{
    if (calls_.ringing) {
        if (!wasRinging) {
            host_.startRing();
        }
        calls_.setCallerNumber(lines_.partyNumber(own()->connectedTo()));
        return;
    }
    if (wasRinging) {
        host_.stopRing();
    }
    host_.ringLamp(false);
    host_.clearAlertCallText();
    host_.recomputeMode();
}

void LineEvents::onWaitingCalls(int line, std::string_view rawPayload)
{
    LiniaWewnetrzna* ownLine = own();
    if (ownLine == nullptr || line != ownLine_ || host_.synchronising()) {
        return;
    }
    const std::string_view payload = untilZero(rawPayload);
    const std::int32_t raw2 = payload.empty() ? 0 : twoDigits(payload, 0);
    const std::int32_t raw3 = payload.size() > 2 ? twoDigits(payload, 2) : 0;
    ownLine->setWaiting2(raw2);
    ownLine->setWaiting3(raw3);
    if (raw2 == 0 && raw3 == 0) {
        host_.clearSoftKeys();
        host_.setWaitingSelection(0);
        host_.setAlertWaitingText("");
        return;
    }
    host_.setWaitingSelection(1);
    host_.setAlertWaitingText(waitingCallsText());
}

std::string LineEvents::waitingCallsText() const
{
    const LiniaWewnetrzna* ownLine = lines_.internal(ownLine_);
    if (ownLine == nullptr) {
        return {};
    }
    std::string out = "Oczekuje ";
    waitingPartyText(out, ownLine->waiting2());
    if (ownLine->waiting2().party != 0 && ownLine->waiting3().party != 0) {
        out += "\r\n";
    }
    waitingPartyText(out, ownLine->waiting3());
    return out;
}

void LineEvents::waitingPartyText(std::string& out, const WaitingCall& w) const
{
    if (w.party == 0) {
        return;
    }
    out += "- ";
    if (w.offline) {
        out += "(offline) ";
    }
    const bool city = w.party >= Linie::kFirstCityRef;
    const std::string name = partyText(directory_, lines_.partyNumber(w.party), city, false);
    out += name.empty() ? std::string(kUnknownNumber) : name;
}

}  // namespace telephony
