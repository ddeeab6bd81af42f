// Release, hold and swap, redirect of the current call, pickup, intrusion and settings.
#include "Exchange.h"
#include "Users.h"

namespace pbxsim {

namespace {
std::uint16_t bit(int line)
{
    return static_cast<std::uint16_t>(1u << (line - 1));
}
}  // namespace

bool Exchange::release(int line, char arg)
{
    if (!validLine(line)) {
        return false;
    }
    Extension& e = ext_[line];
    if (arg == '2' || arg == '3') {
        const int party = e.waiting[arg - '2'].party;
        if (party == 0) {
            return false;
        }
        dropWaiting(line, party);
        detach(party, line);
        return true;
    }
    if (arg != '0' && arg != '1') {
        return false;
    }
    cancelGroup(line);
    if (!e.pending.empty()) {
        // The client gives up a call it asked for before the handset was lifted.
        e.pending.clear();
        e.ringing = e.ringing && e.connectedTo != 0;
        touch(line);
        return true;
    }
    if (const int n = conferenceOf(line); n != 0) {
        endConference(n);
    } else {
        leaveConference(line);
    }
    if (const int party = e.connectedTo; party != 0) {
        const int groupOwner = isInternal(party) && group_[party].active ? party : 0;
        e.connectedTo = 0;
        e.ringing = false;
        touch(line);
        detach(party, line);
        if (groupOwner != 0) {
            group_[groupOwner].members &= static_cast<std::uint16_t>(~bit(line));
        }
        return true;
    }
    if (arg == '1') {
        for (const Waiting& w : e.waiting) {
            if (!w.empty() && !w.online) {
                const int party = w.party;
                dropWaiting(line, party);
                detach(party, line);
                return true;
            }
        }
    }
    return false;
}

bool Exchange::hold(int line, char arg)
{
    if (!validLine(line)) {
        return false;
    }
    Extension& e = ext_[line];
    switch (arg) {
        case '0': {
            const int slot = e.freeWaitingSlot();
            if (e.connectedTo == 0 || e.ringing || slot < 0) {
                return false;
            }
            e.waiting[slot] = Waiting{e.connectedTo, false};
            e.connectedTo = 0;
            touch(line);
            touchWaiting(line);
            return true;
        }
        case '2':
            for (int i = 0; i < 2; ++i) {
                if (!e.waiting[i].empty() && !e.waiting[i].online) {
                    return swapTo(line, i);
                }
            }
            return false;
        case '5':
            return swapTo(line, 0);
        case '6':
            return swapTo(line, 1);
        default:
            return false;
    }
}

// The waiting call in `slot` becomes the current one; the current call, if any, is held in
// its place. A phone on hook rings to give the call back.
bool Exchange::swapTo(int line, int slot)
{
    Extension& e = ext_[line];
    const Waiting w = e.waiting[slot];
    if (w.empty() || e.ringing) {
        return false;
    }
    const int current = e.connectedTo;
    e.waiting[slot] = current != 0 ? Waiting{current, false} : Waiting{};
    if (e.waiting[0].empty() && !e.waiting[1].empty()) {
        std::swap(e.waiting[0], e.waiting[1]);
    }
    touchWaiting(line);
    if (e.offHook) {
        e.connectedTo = w.party;
        touch(line);
    } else {
        ring(line, w.party);
    }
    return true;
}

// The current call (answered, or ringing at this extension) goes to another number; a call
// the far side has not answered yet cannot be handed on.
int Exchange::redirectCall(int line, const std::string& digits)
{
    if (!validLine(line)) {
        return dial::kWrongNumber;
    }
    Extension& e = ext_[line];
    const int party = e.connectedTo;
    if (party == 0 || !partyAnswered(party)) {
        return dial::kNoFurtherCall;
    }
    int result = dial::kWrongNumber;
    const auto t = parseTarget(digits, result);
    if (!t || (!t->external && (t->line == line || t->line == party))) {
        return dial::kWrongNumber;
    }
    if (t->external) {
        return redirectOut(line, party, t->number);
    }
    const Route r = route(isInternal(party) ? party : 0, t->line, true);
    if (r.result != dial::kAccepted) {
        return r.result;
    }
    e.connectedTo = 0;
    e.ringing = false;
    touch(line);
    if (isInternal(party)) {
        ext_[party].connectedTo = r.line;
        touch(party);
    } else {
        city_[party - kCityBase].extension = r.line;
        touchCity(party - kCityBase);
    }
    ring(r.line, party);
    return dial::kAccepted;
}

bool Exchange::partyAnswered(int party) const
{
    if (isInternal(party)) {
        return !ext_[party].ringing;
    }
    return isCity(party) && city_[party - kCityBase].state == CityState::Busy;
}

// To an external number the party is handed to a city line that dials it: an extension then
// talks over that line as if it had dialled the number itself; a city caller is put through
// to the other city line, and the two lines stay tied together until either side hangs up.
int Exchange::redirectOut(int line, int party, const std::string& number)
{
    if (busyExternal_.count(number) != 0) {
        return dial::kExternalBusy;
    }
    const int c = seizeCity(isInternal(party) ? party : 0, number, 0);
    if (c == 0) {
        return dial::kNoCityLine;
    }
    Extension& e = ext_[line];
    e.connectedTo = 0;
    e.ringing = false;
    touch(line);
    if (isInternal(party)) {
        ext_[party].connectedTo = kCityBase + c;
        touch(party);
    } else {
        const int from = party - kCityBase;
        city_[from].extension = 0;
        city_[from].transit = c;
        city_[c].transit = from;
        touchCity(from);
    }
    scheduleExternalAnswer(c);
    return dial::kAccepted;
}

std::pair<char, int> Exchange::feature(int line, int code, char state, int argument, std::uint8_t permissions)
{
    if (!validLine(line)) {
        return {'0', 0};
    }
    Extension& e = ext_[line];
    const bool query = state == '2';
    switch (code) {
        case 1:
            return {(permissions & permission::kPickup) != 0 && pickup(line, 0) ? '1' : '0', 0};
        case 2:
            return {(permissions & permission::kPickup) != 0 && pickup(line, numbering_.lineOf(argument))
                        ? '1'
                        : '0',
                    argument};
        case 4:
        case 5:
            return redirectSetting(line, code, state, argument);
        case 7:
            if (!query && (permissions & permission::kDoNotDisturb) != 0) {
                e.dnd = state == '1';
                touch(line);
            }
            return {e.dnd ? '1' : '0', 0};
        case 8: {
            const bool ok =
                state == '1' && (permissions & permission::kIntrusion) != 0 && intrude(line, argument);
            return {ok ? '1' : '0', argument};
        }
        case 9:
            // The client always asks with '1': the exchange toggles.
            if (state == '1') {
                e.hideNumber = !e.hideNumber;
            } else if (state == '0') {
                e.hideNumber = false;
            }
            return {e.hideNumber ? '1' : '0', 0};
        default:
            return {'0', 0};
    }
}

// The permanent and the temporary redirect exclude each other; a target must be another
// extension of this exchange, or the setting stays as it was.
std::pair<char, int> Exchange::redirectSetting(int line, int code, char state, int argument)
{
    Extension& e = ext_[line];
    int& mine = code == 4 ? e.permanentTarget : e.temporaryTarget;
    int& other = code == 4 ? e.temporaryTarget : e.permanentTarget;
    if (state == '1') {
        const int target = numbering_.lineOf(argument);
        if (target != 0 && target != line) {
            mine = argument;
            other = 0;
        }
    } else if (state == '0') {
        mine = 0;
    }
    return {mine != 0 ? '1' : '0', mine};
}

bool Exchange::pickup(int line, int fromLine)
{
    const int t = fromLine != 0 ? fromLine : lastRinging_;
    Extension& e = ext_[line];
    if (!validLine(t) || t == line || e.connectedTo != 0 || e.ringing) {
        return false;
    }
    Extension& target = ext_[t];
    const int caller = target.connectedTo;
    if (!target.ringing || caller == 0 || caller == line || memberConference(t) != 0) {
        return false;
    }
    if (isInternal(caller) && group_[caller].active) {
        group_[caller].members &= static_cast<std::uint16_t>(~bit(t));
        cancelGroup(caller);
    }
    target.ringing = false;
    target.connectedTo = 0;
    touch(t);
    if (isInternal(caller)) {
        ext_[caller].connectedTo = line;
        touch(caller);
    } else {
        city_[caller - kCityBase].extension = line;
        touchCity(caller - kCityBase);
    }
    if (e.offHook) {
        e.connectedTo = caller;
        touch(line);
    } else {
        ring(line, caller);
    }
    return true;
}

// Intrusion breaks the busy extension's call off and connects the intruder in its place.
bool Exchange::intrude(int line, int number)
{
    const int t = numbering_.lineOf(number);
    if (t == 0 || t == line) {
        return false;
    }
    Extension& e = ext_[line];
    Extension& x = ext_[t];
    if (!e.offHook || e.ringing || (e.connectedTo != 0 && e.connectedTo != t)) {
        return false;
    }
    if (!x.offHook || x.ringing || x.connectedTo == 0 || x.connectedTo == line) {
        return false;
    }
    const int old = x.connectedTo;
    x.connectedTo = 0;
    detach(old, t);
    std::erase(x.queue, line);
    x.connectedTo = line;
    e.connectedTo = t;
    touch(t);
    touch(line);
    return true;
}

}  // namespace pbxsim
