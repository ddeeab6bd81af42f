#include "app/KeyActions.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "app/DisplayBuilder.h"

namespace app {

using namespace mode;

namespace {

bool oneOf(std::int32_t m, std::initializer_list<std::int32_t> modes)
{
    return std::find(modes.begin(), modes.end(), m) != modes.end();
}

// The lists whose rows the green key and Enter take.
bool listMode(std::int32_t m)
{
    return oneOf(m, {ContactSearch, DialledList, MissedList, ReceivedList});
}

}  // namespace

bool KeyActions::selectingNumber() const
{
    const std::int32_t r = p_.modes.returnMode;
    return r == ConferenceInfo || r == RedirectEntry;
}

// The two soft keys answer what the display asks, mode by mode.
void KeyActions::softKey(bool left)
{
    using Action = void (*)(KeyActions&);
    struct SoftKeys {
        std::int32_t mode;
        Action left;
        Action right;
    };
    const auto idle = [](KeyActions& k) { k.p_.modes.SetMode(Idle); };
    const auto none = [](KeyActions&) {};
    const auto offerContact = [](KeyActions& k) { k.offerNewContact(); };
    static const std::array<SoftKeys, 14> kSoftKeys = {{
        {InCall, [](KeyActions& k) { k.x_.calls.SwapToWaiting(); },
         [](KeyActions& k) { k.x_.calls.ReleaseWaiting(); }},
        {QuestionInCall, [](KeyActions& k) { k.x_.calls.HoldAndDial(); },
         [](KeyActions& k) { k.x_.calls.ReleaseAndDial(); }},
        {QuestionBusy, [](KeyActions& k) { k.x_.calls.EnterCallQueue(); }, idle},
        {QuestionCityLineBusy, [](KeyActions& k) { k.x_.calls.StartAutoRedial(); }, idle},
        {QuestionCityNumberBusy, [](KeyActions& k) { k.x_.calls.StartAutoRedial(); }, idle},
        {QuestionWaitingLine, [](KeyActions& k) { k.x_.calls.LeaveWaitingAndDial(); }, idle},
        {MissedNotice,
         [](KeyActions& k) {
             k.x_.cursor.showCallList(MissedList);
             k.missedCallsSeen();
         },
         [](KeyActions& k) {
             k.p_.modes.SetMode(Idle);
             k.missedCallsSeen();
         }},
        {QuestionAutoRedialOff, [](KeyActions& k) { k.x_.calls.StopAutoRedial(); },
         [](KeyActions& k) { k.x_.calls.KeepAutoRedial(); }},
        {QuestionAddToConference, [](KeyActions& k) { k.x_.conference.answerAdd(true); },
         [](KeyActions& k) { k.x_.conference.answerAdd(false); }},
        {RedirectEntry, [](KeyActions& k) { k.openBookForRedirect(); },
         [](KeyActions& k) {
             DisplayModes& modes = k.p_.modes;
             if (modes.redirectNumber.empty()) {
                 modes.SetMode(modes.redirectReturnMode);
             }
         }},
        {QuestionHeld, [](KeyActions& k) { k.x_.calls.ResumeHeld(); },
         [](KeyActions& k) { k.x_.calls.ReleaseHeld(); }},
        {DialledList, none, offerContact},
        {MissedList, none, offerContact},
        {ReceivedList, none, offerContact},
    }};
    const std::int32_t m = p_.modes.displayMode();
    for (const SoftKeys& keys : kSoftKeys) {
        if (keys.mode == m) {
            (left ? keys.left : keys.right)(*this);
            return;
        }
    }
}

// "Dodaj kontakt": only where the display offers it, for a number the phone book does not
// name yet.
void KeyActions::offerNewContact()
{
    const std::string number = x_.cursor.currentNumber(p_.modes.displayMode());
    if (!selectingNumber() && offersNewContact(p_.directory, number)) {
        p_.view.openContactWindow(number);
    }
}

void KeyActions::missedCallsSeen()
{
    p_.calls.missedCount = 0;
    x_.host.updateTray();
}

void KeyActions::openBookForRedirect()
{
    x_.cursor.showBook();
    p_.modes.returnMode = RedirectEntry;
}

void KeyActions::rocker(bool up)
{
    DisplayModes& modes = p_.modes;
    const std::int32_t m = modes.displayMode();
    if (oneOf(m, {Dialling, Connecting, CallInfo, QuestionHeld, ConferenceStarting, QuestionAddToConference,
                  GroupConnecting}) ||
        foreignConference()) {
        return;
    }
    if (m == ConferenceInfo || m == InCall) {
        modes.returnMode = m;
    }
    if (m == InCall && modes.waitingSelection != 0) {
        const telephony::LiniaWewnetrzna* own = p_.ownLine();
        if (own == nullptr) {
            return;
        }
        if (up && own->waiting2().party != 0) {
            modes.setWaitingSelection(1);
        } else if (!up && own->waiting3().party != 0) {
            modes.setWaitingSelection(2);
        }
        return;
    }
    if (listMode(m) || m == ContactNumbers) {
        x_.cursor.move(m, up);
    } else if (up) {
        x_.cursor.showCallList(ReceivedList);
    } else {
        x_.cursor.showBook();
    }
}

// The number of the current row: to the conference, as the redirect target, or dialled.
void KeyActions::useCurrentRow()
{
    const std::int32_t m = p_.modes.displayMode();
    if (m == ContactSearch && x_.cursor.severalNumbers()) {
        x_.cursor.showContactNumbers();
        return;
    }
    const std::string number = x_.cursor.currentNumber(m);
    const std::int32_t r = p_.modes.returnMode;
    if (r == ConferenceInfo) {
        x_.conference.addMember(number);
    } else if (r == RedirectEntry && (m == ContactSearch || m == ContactNumbers)) {
        x_.calls.RedirectCallTo(number);
    } else {
        x_.calls.DialNumber(number);
    }
}

void KeyActions::enterTypedNumber()
{
    DisplayModes& modes = p_.modes;
    if (modes.returnMode == ConferenceInfo) {
        x_.conference.addMember(modes.typedNumber);
        modes.typedNumber.clear();
    } else if (x_.calls.DialNumber(modes.typedNumber)) {
        modes.typedNumber.clear();
    }
}

// What the green key and Enter share: the dialled calls from idle, the typed number, and the
// current row of a list.
bool KeyActions::dialOrTakeRow(std::int32_t m)
{
    if (m == Idle) {
        x_.cursor.showCallList(DialledList);
    } else if (m == NumberEntry) {
        enterTypedNumber();
    } else if (listMode(m) || m == ContactNumbers) {
        useCurrentRow();
    } else {
        return false;
    }
    return true;
}

void KeyActions::greenKey()
{
    DisplayModes& modes = p_.modes;
    const std::int32_t m = modes.displayMode();
    if (dialOrTakeRow(m)) {
        return;
    }
    if (m == QuestionBusy && p_.login().intrusionAllowed) {
        x_.calls.Intrude();
    } else if (m == RedirectEntry) {
        if (modes.redirectNumber.empty()) {
            openBookForRedirect();
        } else {
            x_.calls.RedirectCallTo(modes.redirectNumber);
        }
    } else if (m == InCall) {
        modes.returnMode = InCall;
        x_.cursor.showCallList(DialledList);
    }
}

void KeyActions::redKey()
{
    DisplayModes& modes = p_.modes;
    // A notice that ends by itself ends at the next tick of the window's timer.
    if (modes.modeTimeout() > 0) {
        modes.setModeTimeout(1);
    }
    p_.timers.stopAutoRedial();
    const std::int32_t m = modes.displayMode();
    const std::int32_t r = modes.returnMode;
    const bool list = listMode(m);
    if (m == ContactSearch && r == RedirectEntry) {
        modes.SetMode(RedirectEntry);
    } else if (list && (r == ConferenceInfo || r == InCall)) {
        modes.SetMode(r);
    } else if (m == MissedNotice) {
        modes.SetMode(Idle);
        missedCallsSeen();
    } else if (list || m == QuestionAutoRedialOff) {
        // The AutoRedial question has nothing left to ask once the red key stopped it.
        modes.SetMode(Idle);
    } else if (m == ContactNumbers) {
        modes.SetMode(ContactSearch);
    } else if (m == NumberEntry) {
        x_.typing.eraseTyped();
    } else if (m == RedirectEntry) {
        if (!x_.typing.eraseRedirect()) {
            modes.SetMode(modes.redirectReturnMode);
        }
    } else if (m == CallInfo) {
        x_.calls.RejectCall();
    } else if (oneOf(m, {Dialling, Connecting, ConferenceInfo, InCall, GroupConnecting})) {
        x_.calls.Release();
    } else if (m == QuestionInCall) {
        p_.rules.recompute();
    }
}

void KeyActions::digit(char c, bool fromKeyboard)
{
    const std::int32_t m = p_.modes.displayMode();
    if (m == RedirectEntry) {
        x_.typing.addRedirect(c);
    } else if (!oneOf(m, {Dialling, Connecting, CallInfo}) && !(fromKeyboard && m == QuestionHeld) &&
               !foreignConference()) {
        x_.typing.addTyped(c);
    }
}

void KeyActions::callListsKey()
{
    DisplayModes& modes = p_.modes;
    const std::int32_t m = modes.displayMode();
    if (oneOf(m, {Dialling, Connecting, CallInfo, QuestionHeld}) || foreignConference()) {
        return;
    }
    switch (m) {
        case MissedList:
            x_.cursor.showCallList(ReceivedList);
            break;
        case ReceivedList:
            x_.cursor.showCallList(DialledList);
            break;
        case InCall:
            modes.returnMode = InCall;
            x_.cursor.showCallList(MissedList);
            break;
        default:
            if (oneOf(m, {DialledList, Idle, ContactSearch, ContactNumbers})) {
                x_.cursor.showCallList(MissedList);
            }
            break;
    }
}

void KeyActions::enter()
{
    const std::int32_t m = p_.modes.displayMode();
    if (!dialOrTakeRow(m) && m == RedirectEntry) {
        x_.calls.RedirectCallTo(p_.modes.redirectNumber);
    }
}

void KeyActions::backspace()
{
    switch (p_.modes.displayMode()) {
        case NumberEntry:
            x_.typing.eraseTyped();
            break;
        case RedirectEntry:
            x_.typing.eraseRedirect();
            break;
        case ContactSearch:
            x_.cursor.eraseFromFilter();
            break;
        case ContactNumbers:
            p_.modes.SetMode(ContactSearch);
            break;
        default:
            break;
    }
}

}  // namespace app
