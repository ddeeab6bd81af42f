#include "app/ConferenceControl.h"

#include <algorithm>

namespace app {

using telephony::Konferencja;
using telephony::Linie;

namespace {

constexpr int kMarker = 17;  // the conference marker on a Dial's first digit

}  // namespace

// Each member is dialled with the marker; a member without a number to dial is left out.
bool ConferenceControl::dialMember(const std::string& number, int party)
{
    if (number.empty() || number[0] < '0' || number[0] > '9') {
        return false;
    }
    std::string marked = number;
    marked[0] = static_cast<char>(marked[0] + kMarker);
    if (!p_.protocol.dial(marked)) {
        return false;
    }
    p_.conference.MarkConnecting(party);
    return true;
}

void ConferenceControl::create(const std::string& external, const std::vector<int>& internalLines)
{
    p_.conference.Reset();
    bool dialled = false;
    for (int line = 1; line <= Linie::kInternalLines; ++line) {
        const std::int32_t number = p_.lines.extensionNumber(line);
        const bool chosen =
            std::find(internalLines.begin(), internalLines.end(), line) != internalLines.end();
        if (chosen && number != 0 && number != p_.login().ownNumber) {
            dialled = dialMember(std::to_string(number), line) || dialled;
        }
    }
    if (!external.empty()) {
        dialled = dialMember(external, Linie::kFirstCityRef) || dialled;
    }
    // With nobody to call the display would wait for a conference that never comes.
    p_.modes.SetMode(dialled ? mode::ConferenceStarting : mode::ConferenceFailed, dialled ? 0 : 5);
    p_.modes.changed();
}

void ConferenceControl::createOneOff(const telephony::ConferenceMembers& members)
{
    std::string external;
    std::vector<int> lines;
    for (std::size_t i = 0; i < members.list().size(); ++i) {
        const std::string& number = members.list()[i].number;
        if (i == 0 && members.externalCount() == 1) {
            external = number;
        } else if (const int line = p_.lines.lineForNumber(telephony::leadingNumber(number)); line != 0) {
            lines.push_back(line);
        }
    }
    create(external, lines);
}

void ConferenceControl::createDefined(const std::vector<std::string>& numbers)
{
    std::string external;
    std::vector<int> lines;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::int32_t value = telephony::leadingNumber(numbers[i]);
        if (i == 0 && !telephony::isInternalNumber(value)) {
            external = numbers[i];
        } else if (const int line = p_.lines.lineForNumber(value); line != 0) {
            lines.push_back(line);
        }
    }
    create(external, lines);
}

void ConferenceControl::showProgress()
{
    if (p_.conference.active()) {
        p_.modes.SetMode(mode::ConferenceInfo);
    } else if (p_.conference.acceptedDials() != 0) {
        p_.modes.SetMode(mode::ConferenceStarting);
    }
}

void ConferenceControl::addMember(const std::string& number)
{
    const std::int32_t value = telephony::leadingNumber(number);
    const int party =
        telephony::isInternalNumber(value) ? p_.lines.lineForNumber(value) : Linie::kFirstCityRef;
    dialMember(number, party);
    showProgress();
}

void ConferenceControl::askToAdd(const std::string& number)
{
    candidate_ = number;
    p_.modes.SkinAsk(true, mode::QuestionAddToConference, "Czy dodać abonenta do konferencji?", "Tak", "Nie");
}

void ConferenceControl::answerAdd(bool yes)
{
    if (yes) {
        addMember(candidate_);
    } else {
        showProgress();
    }
}

void ConferenceControl::openAddDialog()
{
    if (!p_.conference.owned()) {
        return;
    }
    p_.conference.RebuildFromFlags(p_.lines, p_.directory);
    p_.view.openConferenceAddDialog(telephony::KonferencjaDodajDialog(p_.conference.members()));
}

void ConferenceControl::addThroughExchange(const std::string& number)
{
    if (!number.empty()) {
        p_.protocol.conferenceControl('0', number);
    }
}

void ConferenceControl::returnFromPrivateTalk()
{
    p_.protocol.conferenceControl('4', "");
}

void ConferenceControl::onReport(const pbx::EventFrame& f)
{
    Konferencja::Report r;
    r.conference = f.line;
    const std::string owner{f.payloadAt(2), f.payloadAt(3)};
    r.ownerLine = pbx::decimalAt(owner, 0, 2);
    r.extensions = static_cast<std::uint16_t>(static_cast<unsigned char>(f.payloadAt(4)) |
                                              (static_cast<unsigned char>(f.payloadAt(5)) << 8));
    r.cities = static_cast<std::uint8_t>(f.payloadAt(6));
    const Konferencja::ReportOutcome outcome = p_.conference.onReport(r, p_.clock.now());
    if (!outcome.followed) {
        return;
    }
    if (p_.conference.active()) {
        p_.modes.SetMode(mode::ConferenceInfo);
    }
    if (outcome.ended) {
        if (p_.modes.displayMode() != mode::MissedNotice) {
            p_.modes.SetMode(mode::Idle);
        }
        p_.view.hideConferenceHint();
    }
    p_.modes.changed();
}

bool ConferenceControl::takesDialResult() const
{
    return p_.conference.active() || p_.conference.settingUp();
}

void ConferenceControl::onDialResult(int r)
{
    Konferencja& c = p_.conference;
    if (c.settingUp()) {
        const std::int32_t value = telephony::leadingNumber(p_.protocol.lastDialled());
        const bool external = !telephony::isInternalNumber(value);
        c.MarkUnavailable(external ? Linie::kFirstCityRef : p_.lines.lineForNumber(value));
        c.dialFailed();
        if (external && !c.settingUp()) {
            c.dropAccepted();
        }
    }
    if (c.active() && !c.settingUp()) {
        if (r == 1) {
            c.showUnavailable(p_.clock.now());
        } else {
            p_.modes.SetMode(mode::ConferenceInfo, 5);
        }
    }
    // Dial-outs the exchange accepted may still join: only with none left has it failed.
    if (!c.active() && !c.settingUp() && c.acceptedDials() == 0) {
        p_.modes.SetMode(mode::ConferenceFailed, 5);
    }
    p_.modes.changed();
}

void ConferenceControl::onCityLineReport(int line)
{
    const Konferencja& c = p_.conference;
    if (!c.anyState() || line != c.conferenceCityLine() + 1) {
        return;
    }
    const telephony::LiniaMiejska* city = p_.lines.city(line);
    const bool outgoing = city->state() == telephony::LiniaMiejska::kOutgoing;
    if (c.active() || (c.settingUp() && outgoing)) {
        p_.calls.setConnectedNumber(city->number());
    }
    if (outgoing) {
        p_.modes.changed();  // the hint names the number being dialled
    }
}

void ConferenceControl::handsetPutDown()
{
    if (!p_.conference.active() && p_.conference.anyState()) {
        p_.conference.Reset();
        p_.modes.changed();
    }
}

std::string ConferenceControl::hintText() const
{
    return p_.conference.ConferenceHintText(p_.lines, p_.directory, p_.clock.now());
}

std::string ConferenceControl::summaryText() const
{
    return p_.conference.summaryText(p_.lines, p_.clock.now());
}

}  // namespace app
