#include "app/ModeRules.h"

namespace app {

using telephony::LiniaMiejska;
using telephony::LiniaWewnetrzna;
using telephony::Linie;

ModeRules::ModeRules(const Linie& lines, telephony::CallTracking& calls, DisplayModes& modes,
                     const telephony::Konferencja& conference, const telephony::CallerDirectory& directory)
    : lines_(lines), calls_(calls), modes_(modes), conference_(conference), directory_(directory)
{
}

bool ModeRules::noConference() const
{
    return !conference_.anyState();
}

void ModeRules::askMissedCalls()
{
    modes_.SkinAsk(true, mode::MissedNotice, "Nieodebreane połączenia: " + std::to_string(calls_.missedCount),
                   "Pokaż", "Ukryj");
}

void ModeRules::recompute()
{
    const LiniaWewnetrzna* own = lines_.internal(ownLine_);
    if (own == nullptr) {
        return;
    }
    const std::int32_t m = modes_.displayMode();
    const std::int32_t party = own->connectedTo();
    const std::int32_t state = own->state();
    const bool missed = calls_.missedCount > 0;
    const bool notWaitingForPbx = m != mode::Connecting && m != mode::QuestionHeld;
    const bool quiet = noConference() && !missed && party == 0 && !own->altOffHook() && notWaitingForPbx;
    const bool hungUp = !calls_.ringing && !missed &&
                        (state == LiniaWewnetrzna::kOnHook ||
                         (state == LiniaWewnetrzna::kOffHook && party == 0 && !own->altOffHook()));
    if (quiet || hungUp) {
        if (m != mode::NumberEntry) {
            modes_.SetMode(mode::Idle);
        }
        return;
    }
    if ((noConference() && missed && party == 0 && notWaitingForPbx) ||
        (!calls_.ringing && state == LiniaWewnetrzna::kOnHook && missed)) {
        askMissedCalls();
        return;
    }
    if (party == 0) {
        return;
    }
    calls_.setConnectedNumber(lines_.partyNumber(party));
    const LiniaMiejska* city = lines_.city(party - Linie::kFirstCityRef + 1);
    if (conference_.active()) {
        modes_.SetMode(mode::ConferenceInfo);
    } else if (conference_.acceptedDials() != 0) {
        modes_.SetMode(mode::ConferenceStarting);
    } else if (calls_.ringing) {
        modes_.SetMode(mode::CallInfo);
    } else if (party >= Linie::kFirstCityRef && city != nullptr && city->state() == LiniaMiejska::kOutgoing) {
        calls_.setCurrentNumber(city->number());
        modes_.SetMode(mode::Dialling);
    } else {
        modes_.SetMode(mode::InCall);
    }
}

std::string ModeRules::callerName(const std::string& number, bool cityCall) const
{
    if (number.empty()) {
        return "numer nieznany.";
    }
    return telephony::partyText(directory_, number, cityCall, true);
}

CallInfoOutcome ModeRules::rebuildCallInfo()
{
    CallInfoOutcome out;
    const LiniaWewnetrzna* own = lines_.internal(ownLine_);
    if (own == nullptr) {
        return out;
    }
    const std::int32_t party = own->connectedTo();
    if (party == 0) {
        if (calls_.ringing && modes_.displayMode() == mode::Idle) {
            // Our own call set up by the PBX: it rings back to have the handset lifted.
            modes_.callInfo = "Podnieś słuchawkę";
            modes_.SetMode(mode::CallInfo);
            calls_.pickupPrompted = true;
        }
        return out;
    }
    const std::string prefix = calls_.ringing ? "Dzwoni " : "Rozmowa z ";
    const std::string number = lines_.partyNumber(party);
    const bool cityCall = party >= Linie::kFirstCityRef;
    const LiniaMiejska* city = lines_.city(party - Linie::kFirstCityRef + 1);
    if (!cityCall || (city != nullptr && city->state() == LiniaMiejska::kBusy)) {
        modes_.callInfo = prefix + "\f1b" + callerName(number, cityCall) + "\f0b";
    }
    if (conference_.active()) {
        modes_.SetMode(mode::ConferenceInfo);
    } else if (conference_.acceptedDials() != 0) {
        modes_.SetMode(mode::ConferenceStarting);
    } else if (calls_.ringing) {
        modes_.SetMode(mode::CallInfo);
        out.showAlert = true;
        out.notesNumber = number;
    }
    return out;
}

}  // namespace app
