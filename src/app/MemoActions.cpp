#include "app/MemoActions.h"

#include <algorithm>

#include "telephony/KonferencjaDialog.h"

namespace app {

namespace {

constexpr int kGroupMarker = 33;  // the group-call marker on a Dial's first digit

}  // namespace

void MemoActions::click(int button)
{
    const MemoButton b = p_.settings.memoButton(button);
    switch (b.kind) {
        case MemoButton::SpeedDial:
            // An empty button has no number: dialling it would seize a city line for nothing.
            if (!b.numbers.empty()) {
                DialOrAdd(b.numbers.front());
            }
            break;
        case MemoButton::Redirect:
            redirect_.openRedirectDialog();
            break;
        case MemoButton::DoNotDisturb:
            calls_.ToggleDoNotDisturb();
            break;
        case MemoButton::PickupFrom:
            redirect_.openPickupDialog();
            break;
        case MemoButton::Pickup:
            redirect_.pickupLast();
            break;
        case MemoButton::OneOffConference:
            oneOffConference();
            break;
        case MemoButton::DefinedConference:
            definedConference(b);
            break;
        case MemoButton::GroupCall:
            groupCall(b);
            break;
        default:
            if (b.kind >= MemoButton::Latch1 && b.kind <= MemoButton::Latch4) {
                calls_.FunctionKey(static_cast<int>(b.kind - MemoButton::Latch1));
            }
            break;
    }
}

void MemoActions::DialOrAdd(const std::string& number)
{
    if (number.empty() || group_.active()) {
        return;
    }
    if (p_.conference.anyState()) {
        if (p_.conference.owned()) {
            conference_.askToAdd(number);
        }
        return;
    }
    const std::int32_t m = p_.modes.displayMode();
    if (m == mode::RedirectEntry) {
        calls_.RedirectCallTo(number);
    } else if (m != mode::Dialling && m != mode::Connecting && m != mode::CallInfo) {
        calls_.DialNumber(number);
    }
}

bool MemoActions::conferenceMayStart(bool alsoWhileRinging)
{
    if (!p_.login().conferenceAllowed) {
        calls_.refuse();
        return false;
    }
    const std::int32_t m = p_.modes.displayMode();
    return !p_.conference.anyState() && !group_.active() && m != mode::Dialling && m != mode::Connecting &&
           !(alsoWhileRinging && m == mode::CallInfo);
}

void MemoActions::oneOffConference()
{
    if (conferenceMayStart(false)) {
        p_.conference.members().Clear();
        p_.view.openConferenceDialog(telephony::KonferencjaDialog(p_.login().ownNumber, p_.directory));
    }
}

void MemoActions::definedConference(const MemoButton& button)
{
    if (conferenceMayStart(true)) {
        conference_.createDefined(button.numbers);
    }
}

void MemoActions::groupCall(const MemoButton& button)
{
    const std::int32_t m = p_.modes.displayMode();
    if (group_.active() || p_.conference.anyState() || m == mode::Dialling || m == mode::Connecting ||
        m == mode::CallInfo || m == mode::InCall) {
        return;
    }
    if (!p_.login().conferenceAllowed) {
        calls_.refuse();
        return;
    }
    std::vector<int> members;
    for (const std::string& number : button.numbers) {
        if (const int line = p_.lines.lineForNumber(telephony::leadingNumber(number)); line != 0) {
            members.push_back(line);
        }
    }
    group_.start(button.label);
    for (int line = 1; line <= telephony::Linie::kInternalLines; ++line) {
        const std::int32_t number = p_.lines.extensionNumber(line);
        if (number == 0 || number == p_.login().ownNumber ||
            std::find(members.begin(), members.end(), line) == members.end()) {
            continue;
        }
        std::string marked = std::to_string(number);
        marked[0] = static_cast<char>(marked[0] + kGroupMarker);
        if (p_.protocol.dial(marked)) {
            group_.memberDialled();
        }
    }
    if (group_.pending() == 0) {
        // Nobody to ring: the group call fails at once rather than running for ever.
        group_.end();
        p_.modes.SetMode(mode::GroupFailed, 5);
    } else {
        p_.modes.SetMode(mode::GroupConnecting);
    }
    p_.modes.changed();
}

}  // namespace app
