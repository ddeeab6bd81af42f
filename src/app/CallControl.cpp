#include "app/CallControl.h"

#include <algorithm>
#include <array>

namespace app {

namespace {

constexpr const char* kYes = "Tak";
constexpr const char* kNo = "Nie";

bool oneOf(std::int32_t m, std::initializer_list<std::int32_t> modes)
{
    return std::find(modes.begin(), modes.end(), m) != modes.end();
}

}  // namespace

std::string strippedLastDialled(const pbx::PbxProtocol& protocol)
{
    std::string number = protocol.lastDialled();
    if (number.starts_with('0')) {
        number.erase(0, 1);
    }
    return number;
}

bool CallControl::DialNumber(const std::string& number)
{
    if (number.empty() || !p_.protocol.dial(number)) {
        return false;
    }
    p_.calls.setCurrentNumber(number);
    p_.modes.SetMode(mode::Dialling);
    p_.host.showNotesWhenCalling(p_.calls.currentNumber);
    return true;
}

bool CallControl::RedirectCallTo(const std::string& number)
{
    if (number.empty() || !p_.protocol.callRedirect(number)) {
        return false;
    }
    p_.modes.SetMode(mode::Redirecting, 5);
    return true;
}

bool CallControl::redialAllowed() const
{
    const std::int32_t m = p_.modes.displayMode();
    return !p_.protocol.lastDialled().empty() &&
           !oneOf(m, {mode::Dialling, mode::Connecting, mode::CallInfo, mode::QuestionHeld,
                      mode::GroupConnecting}) &&
           !p_.conference.foreign();
}

void CallControl::Redial()
{
    if (!redialAllowed() || !p_.protocol.redial()) {
        return;
    }
    p_.calls.setCurrentNumber(strippedLastDialled(p_.protocol));
    p_.modes.SetMode(mode::Dialling);
    p_.host.showNotesWhenCalling(p_.calls.currentNumber);
}

void CallControl::Release()
{
    if (p_.modes.displayMode() == mode::ConferenceInfo && p_.calls.ringing) {
        p_.calls.rejected = true;
    }
    p_.protocol.releaseKey('0');
    p_.modes.SetMode(mode::Idle);
    // The exchange stops ringing the group; with the handset still up no line report would
    // ever end the group call here.
    group_.end();
}

void CallControl::RejectCall()
{
    p_.directory.addReceived(p_.calls.callerNumber);
    p_.modes.SetMode(mode::Idle);
    p_.calls.rejected = true;
    p_.protocol.releaseKey('0');
}

void CallControl::SwapToWaiting()
{
    const std::int32_t s = p_.modes.waitingSelection;
    if (s == 1 || s == 2) {
        p_.protocol.holdKey(s == 1 ? '5' : '6');
    }
}

void CallControl::ReleaseWaiting()
{
    const std::int32_t s = p_.modes.waitingSelection;
    if (s == 1 || s == 2) {
        p_.protocol.releaseKey(s == 1 ? '2' : '3');
    }
}

// The number the exchange refused is dialled once more after the current call was dealt
// with; without one there is nothing to dial (an empty Dial would seize a city line).
void CallControl::dialLastAgain()
{
    DialNumber(strippedLastDialled(p_.protocol));
}

void CallControl::HoldAndDial()
{
    p_.protocol.holdKey('0');
    dialLastAgain();
}

void CallControl::ReleaseAndDial()
{
    p_.protocol.releaseKey('1');
    const telephony::LiniaWewnetrzna* own = p_.ownLine();
    const bool external = !telephony::isInternalNumber(telephony::leadingNumber(p_.protocol.lastDialled()));
    const bool onCityLine = own != nullptr && own->connectedTo() >= telephony::Linie::kFirstCityRef;
    if (external && onCityLine) {
        // The city line needs a moment to come free before it is seized again.
        p_.protocol.pause(1500);
    }
    dialLastAgain();
}

void CallControl::LeaveWaitingAndDial()
{
    p_.protocol.releaseKey('1');
    dialLastAgain();
}

void CallControl::ResumeHeld()
{
    p_.protocol.holdKey('2');
    p_.modes.SetMode(mode::Idle);
}

void CallControl::ReleaseHeld()
{
    p_.protocol.releaseKey('1');
    p_.modes.SetMode(mode::Idle);
}

void CallControl::EnterCallQueue()
{
    const int number = telephony::leadingNumber(p_.protocol.lastDialled());
    // Only an extension has a call queue; anything else was no busy extension.
    if (telephony::isInternalNumber(number)) {
        queuedNumber_ = number;
        p_.protocol.callQueueRequest(number);
    }
    p_.modes.SetMode(mode::Idle);
}

void CallControl::Intrude()
{
    if (!p_.login().intrusionAllowed) {
        refuse();
        return;
    }
    if (p_.calls.offHook) {
        sendPendingIntrusion();
        p_.modes.SetMode(mode::Idle);
    } else {
        p_.modes.SetMode(mode::LiftHandset);
    }
    p_.modes.clearSoftKeys();
}

void CallControl::sendPendingIntrusion()
{
    p_.protocol.featureSet(8, '1', telephony::leadingNumber(p_.protocol.lastDialled()));
}

void CallControl::StartAutoRedial()
{
    p_.modes.SetMode(mode::Idle);
    startRedialTimer();
}

// The interval as the options give it now; the timer keeps it for the redials that follow.
void CallControl::startRedialTimer()
{
    p_.timers.setRedialSeconds(p_.settings.redialSeconds());
    p_.timers.startAutoRedial(p_.settings.redialSeconds());
}

void CallControl::StopAutoRedial()
{
    p_.timers.stopAutoRedial();
    p_.modes.SetMode(mode::Idle);
}

void CallControl::HideNumber()
{
    p_.protocol.featureSet(9, '1');
}

void CallControl::ToggleDoNotDisturb()
{
    if (!p_.login().dndAllowed) {
        refuse();
        return;
    }
    const telephony::LiniaWewnetrzna* own = p_.ownLine();
    p_.protocol.featureSet(7, own != nullptr && own->dnd() ? '0' : '1');
}

void CallControl::FunctionKey(int key)
{
    p_.protocol.functionKey(key);
}

void CallControl::refuse()
{
    p_.timers.startNoPermissionNotice();
}

void CallControl::askAutoRedial(std::int32_t question, const char* text)
{
    if (p_.timers.autoRedialActive()) {
        p_.modes.SetMode(mode::Idle);
        startRedialTimer();
    } else {
        p_.modes.SkinAsk(true, question, text, kYes, kNo);
    }
}

void CallControl::onDialResult(int r)
{
    const bool group = group_.active();
    const auto countDown = [&] {
        if (group_.memberFailed()) {
            p_.modes.SetMode(mode::GroupFailed, 5);
        }
    };
    switch (r) {
        case 0:
            if (!group && !p_.timers.autoRedialActive()) {
                p_.modes.SkinAsk(true, mode::QuestionInCall,
                                 "Prowadzisz w tej chwili rozmowę. Co chcesz z nią zrobić?", "Zawieś",
                                 "Rozłącz");
            }
            break;
        case 1:
            if (group) {
                countDown();
            } else {
                p_.modes.SetMode(mode::Unreachable, 5);
            }
            break;
        case 2:
            if (group) {
                countDown();
            } else {
                std::string text = "Wybrany abonent ma zajętą linię. Czy zapisać do kolejki wywołań?";
                if (p_.login().intrusionAllowed) {
                    text += "\r\nOK - wejście z zerwaniem połączenia";
                }
                p_.modes.SkinAsk(true, mode::QuestionBusy, text, kYes, kNo);
            }
            break;
        case 3:
            if (!group) {
                askAutoRedial(mode::QuestionCityLineBusy,
                              "Linia miejska jest zajęta. Czy uaktywnić funkcję AutoRedial?");
            }
            break;
        case 4:
            if (!group) {
                askAutoRedial(mode::QuestionCityNumberBusy,
                              "Wybrany numer miejski jest zajęty. Czy uaktywnić funkcję AutoRedial?");
            }
            break;
        case 5:
        case 6:
            if (!group) {
                p_.modes.SetMode(r == 5 ? mode::InvalidNumber : mode::NoFurtherCall, 5);
            }
            break;
        case 7:
            if (!group) {
                p_.modes.SkinAsk(
                    true, mode::QuestionWaitingLine,
                    "Twoja linia znajduje sie w stanie oczekiwania na rozmowę. Czy zakończyć bieżące "
                    "połączenie i wybrać numer?",
                    kYes, kNo);
            }
            break;
        case 8:
        case 9:
            group_.end();
            p_.modes.SetMode(r == 8 ? mode::GroupFailed : mode::ConferenceFailed, 5);
            break;
        case 10:
            group_.startedByExchange();
            p_.modes.SetMode(mode::GroupConnecting, 5);
            break;
        default:
            break;
    }
}

void CallControl::onCallAccepted(bool forThisLogin)
{
    if (p_.timers.autoRedialActive()) {
        p_.modes.SetMode(mode::Dialling);
        p_.host.showNotesWhenCalling(p_.calls.currentNumber);
    }
    if (!forThisLogin) {
        return;
    }
    p_.calls.dialAccepted = true;
    // A dial-out of a conference being set up has been taken on by the exchange.
    p_.conference.dialAccepted();
    if (!p_.conference.anyState() && !group_.active()) {
        p_.modes.SetMode(mode::Connecting, 5);
    } else if (p_.conference.active() && !p_.conference.settingUp()) {
        p_.modes.SetMode(mode::ConferenceInfo, 5);
    }
}

void CallControl::onHeldCall()
{
    const std::int32_t m = p_.modes.displayMode();
    const char* text =
        m == mode::Unreachable || m == mode::QuestionBusy
            ? "Nie mozna zrealizować połączenia. Masz zawieszone połączenie. Co chcesz z nim zrobić?"
            : "Masz zawieszone połączenie. Co chcesz z nim zrobić?";
    p_.modes.SkinAsk(true, mode::QuestionHeld, text, "Przywróć", "Rozłącz");
}

void CallControl::onCallQueueList(const pbx::CallQueueList& list)
{
    if (queuedNumber_ != 0 && !list.contains(queuedNumber_)) {
        queueFullNumber_ = queuedNumber_;
        p_.modes.SetMode(mode::QueueFull, 5);
    }
    queuedNumber_ = 0;
    p_.modes.changed();
}

void CallControl::reset()
{
    queuedNumber_ = 0;
}

}  // namespace app
