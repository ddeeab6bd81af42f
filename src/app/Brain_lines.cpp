// The brain's side of the line model: PBX line events go to the line model, and what the
// line model asks for lands on the display, the alert, the tray and the view.
#include "app/Brain.h"

namespace app {

void Brain::onCityLineState(const pbx::EventFrame& f)
{
    lineEvents_.onCityLineState(f.line, f.payload());
}

void Brain::onInternalLineState(const pbx::EventFrame& f)
{
    lineEvents_.onInternalLineState(f.line, f.payload(), f.loginCode());
}

void Brain::onWaitingCalls(const pbx::EventFrame& f)
{
    lineEvents_.onWaitingCalls(f.line, f.payload());
}

void Brain::onNumberingEntry(int index, int value)
{
    lines_.setNumberingEntry(index, value);
}

void Brain::onPickupNumber(const std::string& number)
{
    calls_.setCurrentNumber(number);
    calls_.pickupPrompted = true;
    modes_.SetMode(mode::Dialling);
    showNotesWhenCalling(calls_.currentNumber);
}

void Brain::rebuildCallInfo()
{
    const CallInfoOutcome outcome = rules_.rebuildCallInfo();
    if (outcome.showAlert) {
        alertFirst_ = modes_.callInfo;
        showAlert();
    }
    if (calls_.ringing) {
        // The party as the description names it: a city line's caller ID may come in a report
        // after the one that starts the ring.
        const telephony::LiniaWewnetrzna* own = lines_.internal(lineEvents_.ownLine());
        const std::string number = lines_.partyNumber(own != nullptr ? own->connectedTo() : 0);
        integrations_.callRinging(number, callerNameOf(number));
    }
    if (!outcome.notesNumber.empty() && settings_.notesWhenCalled()) {
        view_.showNotes(outcome.notesNumber);
    }
}

void Brain::clearTypedNumber()
{
    modes_.typedNumber.clear();
    modes_.changed();
}

void Brain::cityLamp(int line, telephony::LampColour colour)
{
    lamps_.at(static_cast<std::size_t>(line - 1)) = colour;
    faceDirty_ = true;
}

void Brain::ringLamp(bool on)
{
    if (!on) {
        timers_.ringLampOff();
    }
}

// The notification-area icon follows the own line (pictures of the program's icon set).
void Brain::updateTray()
{
    const telephony::LiniaWewnetrzna* own = lines_.internal(lineEvents_.ownLine());
    if (own == nullptr) {
        return;
    }
    const bool missed = calls_.missedCount > 0;
    if (!missed) {
        integrations_.seen();  // the missed-call question was answered
    }
    switch (own->state()) {
        case telephony::LiniaWewnetrzna::kOnHook:
            view_.setTray(missed ? 2 : 1, missed ? "RovizovVKL - słuchawka odlożona, nieodebrane połączenia"
                                                 : "RovizovVKL - słuchawka odlożona");
            break;
        case telephony::LiniaWewnetrzna::kOffHook:
            view_.setTray(missed ? 5 : 4, missed
                                              ? "RovizovVKL - słuchawka podniesiona, nieodebrane połączenia"
                                              : "RovizovVKL - słuchawka podniesiona");
            break;
        case telephony::LiniaWewnetrzna::kFaulty:
            view_.setTray(7, "RovizovVKL - linia uszkodzona");
            break;
        case telephony::LiniaWewnetrzna::kRinging:
            view_.setTray(3, "RovizovVKL - trwa wywołanie");
            break;
        default:
            break;
    }
}

void Brain::showAlert()
{
    view_.showAlert(alertFirst_, alertSecond_);
}

void Brain::clearAlertCallText()
{
    alertFirst_.clear();
    showAlert();
}

void Brain::setAlertWaitingText(const std::string& text)
{
    alertSecond_ = text;
    showAlert();
}

void Brain::showNotesWhenCalling(const std::string& number)
{
    if (settings_.notesWhenCalling() && !number.empty()) {
        view_.showNotes(number);
    }
}

void Brain::handsetLifted()
{
    if (settings_.showOnLift()) {
        restoreWindow();
    }
}

void Brain::handsetPutDown()
{
    conferenceControl_.handsetPutDown();
    if (settings_.hideOnPutDown()) {
        view_.closeNotes();
        view_.minimise();
    }
}

void Brain::sendPendingPickup()
{
    redirectPickup_.sendPendingPickup();
}

void Brain::sendPendingIntrusion()
{
    callControl_.sendPendingIntrusion();
}

void Brain::endGroupCall()
{
    group_.end();
    faceDirty_ = true;
}

}  // namespace app
