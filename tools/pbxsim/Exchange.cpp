#include "Exchange.h"

#include <algorithm>

#include "Frame.h"
#include "Request.h"

namespace pbxsim {

Exchange::Exchange(const platform::Clock& clock, ExchangeTiming timing)
    : clock_(clock), timing_(timing), scheduler_(clock)
{
}

void Exchange::notify(Notice::Kind kind, int line, std::string payload)
{
    changes_.notices.push_back(Notice{kind, line, std::move(payload)});
}

Changes Exchange::takeChanges()
{
    serveQueues();
    Changes out = std::move(changes_);
    changes_ = Changes{};
    return out;
}

void Exchange::tick()
{
    scheduler_.runDue();
}

// ---------------------------------------------------------------- desk phones

bool Exchange::liftHandset(int line)
{
    if (!validLine(line) || !ext_[line].usable() || ext_[line].offHook) {
        return false;
    }
    ext_[line].offHook = true;
    touch(line);
    if (ext_[line].ringing) {
        answer(line);
    }
    return true;
}

void Exchange::answer(int line)
{
    Extension& e = ext_[line];
    e.ringing = false;
    if (!e.pending.empty()) {
        // The exchange rang this phone so that its client's call could go ahead.
        const std::vector<PendingDial> dials = std::move(e.pending);
        e.pending.clear();
        for (const PendingDial& d : dials) {
            place(line, d);
        }
        return;
    }
    if (joinConference(line) || groupAnswered(line)) {
        return;
    }
    if (isInternal(e.connectedTo)) {
        touch(e.connectedTo);
    }
}

bool Exchange::hangUp(int line)
{
    if (!validLine(line) || !ext_[line].usable() || !ext_[line].offHook) {
        return false;
    }
    Extension& e = ext_[line];
    e.offHook = false;
    touch(line);
    cancelGroup(line);
    if (const int n = conferenceOf(line); n != 0) {
        endConference(n);
    } else {
        leaveConference(line);
    }
    const int party = e.connectedTo;
    e.connectedTo = 0;
    if (party != 0) {
        detach(party, line);
    }
    // A caller knocking during the call now rings the phone; a held call stays held and
    // the client is reminded of it.
    for (Waiting& w : e.waiting) {
        if (!w.empty() && w.online && !e.ringing) {
            const int caller = w.party;
            dropWaiting(line, caller);
            ring(line, caller);
            break;
        }
    }
    if (std::any_of(e.waiting.begin(), e.waiting.end(),
                    [](const Waiting& w) { return !w.empty() && !w.online; })) {
        notify(Notice::Kind::Held, line, "4");
    }
    return true;
}

void Exchange::setPresent(int line, bool present)
{
    if (!validLine(line)) {
        return;
    }
    if (!present) {
        hangUp(line);
        release(line, '0');
    }
    ext_[line].present = present;
    touch(line);
}

void Exchange::setFaulty(int line, bool faulty)
{
    if (validLine(line)) {
        ext_[line].faulty = faulty;
        touch(line);
    }
}

void Exchange::setCityOutOfService(int c, bool outOfService)
{
    if (c < 1 || c > kCityLines) {
        return;
    }
    if (outOfService) {
        externalHangUp(c);
        city_[c].state = CityState::OutOfService;
    } else if (city_[c].state == CityState::OutOfService) {
        city_[c].state = CityState::Free;
    }
    touchCity(c);
}

void Exchange::setExternalBusy(const std::string& number, bool busy)
{
    if (busy) {
        busyExternal_.insert(number);
    } else {
        busyExternal_.erase(number);
    }
}

void Exchange::setHideNumber(int line, bool on)
{
    if (validLine(line)) {
        ext_[line].hideNumber = on;
    }
}

void Exchange::ring(int line, int party)
{
    Extension& e = ext_[line];
    e.ringing = true;
    e.connectedTo = party;
    e.ringSince = clock_.now();
    if (party != 0) {
        lastRinging_ = line;
    }
    touch(line);
}

// The party loses its connection to `from`: a ringing extension stops ringing (the caller
// gave up), a talking one keeps its handset up with nobody on the line, a city line is freed.
void Exchange::detach(int party, int from)
{
    if (isCity(party)) {
        const int c = party - kCityBase;
        if (city_[c].extension == from) {
            freeCity(c);
        }
        return;
    }
    if (!isInternal(party)) {
        return;
    }
    dropWaiting(party, from);
    Extension& p = ext_[party];
    if (p.connectedTo != from) {
        return;
    }
    p.connectedTo = 0;
    p.ringing = false;
    touch(party);
}

void Exchange::dropWaiting(int line, int party)
{
    auto& w = ext_[line].waiting;
    for (int i = 0; i < 2; ++i) {
        if (w[i].party == party) {
            w[i] = Waiting{};
            touchWaiting(line);
        }
    }
    if (w[0].empty() && !w[1].empty()) {
        std::swap(w[0], w[1]);
    }
}

// ---------------------------------------------------------------- city lines

bool Exchange::ringFromCity(int c, const std::string& callerNumber, int number)
{
    if (c < 1 || c > kCityLines || city_[c].state != CityState::Free) {
        return false;
    }
    const int line = numbering_.lineOf(number);
    if (line == 0) {
        return false;
    }
    const Route r = route(0, line, true);
    const int party = kCityBase + c;
    Extension& target = ext_[r.line];
    const int slot = target.freeWaitingSlot();
    const bool knock = r.result == dial::kBusy && !target.ringing && target.connectedTo != 0 && slot >= 0;
    if (r.result != dial::kAccepted && !knock) {
        return false;
    }
    CityLine& cl = city_[c];
    cl = CityLine{CityState::Busy, r.line, callerNumber.substr(0, 31), true, 0, 0, nextId_++};
    touchCity(c);
    if (knock) {
        target.waiting[slot] = Waiting{party, true};
        touchWaiting(r.line);
    } else {
        ring(r.line, party);
    }
    return true;
}

bool Exchange::externalAnswer(int c)
{
    if (c < 1 || c > kCityLines || city_[c].state != CityState::Outgoing) {
        return false;
    }
    city_[c].state = CityState::Busy;
    touchCity(c);
    if (const int n = city_[c].conference; n != 0 && conf_[n].used()) {
        conf_[n].cities |= static_cast<std::uint8_t>(1u << (c - 1));
        changes_.conferences.insert(n);
    }
    return true;
}

bool Exchange::externalHangUp(int c)
{
    if (c < 1 || c > kCityLines) {
        return false;
    }
    const CityLine& cl = city_[c];
    if (cl.state == CityState::Free || cl.state == CityState::OutOfService) {
        return false;
    }
    const int party = kCityBase + c;
    if (const int line = cl.extension; validLine(line)) {
        Extension& e = ext_[line];
        dropWaiting(line, party);
        if (e.connectedTo == party) {
            e.connectedTo = 0;
            e.ringing = false;
            touch(line);
        }
    }
    freeCity(c);
    return true;
}

int Exchange::seizeCity(int line, const std::string& number, int conference)
{
    for (int c = 1; c <= kCityLines; ++c) {
        if (city_[c].state == CityState::Free) {
            city_[c] =
                CityLine{CityState::Outgoing, line, number.substr(0, 31), false, conference, 0, nextId_++};
            touchCity(c);
            return c;
        }
    }
    return 0;
}

// A city line put through to another one ends that call too.
void Exchange::freeCity(int c)
{
    if (city_[c].conference != 0) {
        cityLeavesConference(c);
    }
    const unsigned id = city_[c].callId;
    const int other = city_[c].transit;
    city_[c] = CityLine{};
    city_[c].callId = id;
    touchCity(c);
    if (other != 0 && city_[other].transit == c) {
        city_[other].transit = 0;
        freeCity(other);
    }
}

void Exchange::scheduleExternalAnswer(int c)
{
    if (timing_.externalAnswerMs == 0) {
        return;
    }
    const unsigned id = city_[c].callId;
    scheduler_.after(timing_.externalAnswerMs, [this, c, id] {
        if (city_[c].callId == id && city_[c].state == CityState::Outgoing) {
            externalAnswer(c);
        }
    });
}

// ---------------------------------------------------------------- dialling

int Exchange::callExtension(int fromLine, int toNumber)
{
    if (!validLine(fromLine)) {
        return dial::kWrongNumber;
    }
    if (!ext_[fromLine].offHook && !liftHandset(fromLine)) {
        return dial::kNoFurtherCall;
    }
    return dial(fromLine, std::to_string(toNumber), '0', 0);
}

int Exchange::dial(int line, const std::string& text, char seq, std::uint8_t permissions)
{
    if (!validLine(line)) {
        return dial::kWrongNumber;
    }
    std::string digits = text;
    int marker = 0;
    if (!digits.empty()) {
        const auto first = static_cast<unsigned char>(digits[0]);
        if (first >= 'Q') {
            marker = 33;
        } else if (first >= 'A' && first <= 'P') {
            marker = 17;
        }
        digits[0] = static_cast<char>(first - marker);
    }
    if (marker == 17 && (permissions & 0x20) == 0) {
        return dial::kConferenceFailed;
    }
    if (marker == 33 && (permissions & 0x20) == 0) {
        return dial::kGroupFailed;
    }
    Extension& e = ext_[line];
    const bool groupRunning =
        group_[line].active ||
        std::any_of(e.pending.begin(), e.pending.end(), [](const PendingDial& d) { return d.marker == 33; });
    Target target;
    if (const int r = validate(line, digits, marker, target); r != dial::kAccepted) {
        return r;
    }
    if (marker == 17 && conferenceOf(line) == 0 && openConference(line) == 0) {
        return dial::kConferenceFailed;
    }
    if (marker == 33) {
        groupSeq_[line] = seq;
    }
    const PendingDial d{digits, marker};
    if (!e.offHook) {
        promptFor(line, d, target.external ? target.number : digits, seq);
    } else {
        place(line, d);
    }
    return marker == 33 && !groupRunning ? dial::kGroupStarted : dial::kAccepted;
}

std::optional<Exchange::Target> Exchange::parseTarget(const std::string& digits, int& result) const
{
    result = dial::kWrongNumber;
    if (digits.empty() || digits.size() > 31 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    if (digits[0] == '0') {
        if (digits.size() < 4) {
            return std::nullopt;
        }
        return Target{true, 0, digits.substr(1)};
    }
    if (digits.size() > 2) {
        return std::nullopt;
    }
    const int line = numbering_.lineOf(leadingNumber(digits).value_or(0));
    if (line == 0) {
        return std::nullopt;
    }
    return Target{false, line, digits};
}

// Where a call to `toLine` ends up: permanent redirects always apply, temporary ones when
// the extension is busy.
Exchange::Route Exchange::route(int fromLine, int toLine, bool incoming) const
{
    (void)incoming;
    int target = toLine;
    if (const int p = numbering_.lineOf(ext_[toLine].permanentTarget);
        p != 0 && p != fromLine && p != toLine) {
        target = p;
    }
    const Extension& x = ext_[target];
    if (!x.usable() || x.dnd) {
        return {dial::kUnavailable, target};
    }
    if (x.idle()) {
        return {dial::kAccepted, target};
    }
    if (const int t = numbering_.lineOf(x.temporaryTarget); t != 0 && t != fromLine && t != target) {
        const Extension& y = ext_[t];
        if (y.usable() && !y.dnd && y.idle()) {
            return {dial::kAccepted, t};
        }
    }
    return {dial::kBusy, target};
}

int Exchange::checkCaller(int line, int marker) const
{
    const Extension& e = ext_[line];
    if (!e.usable()) {
        return dial::kNoFurtherCall;
    }
    if ((marker == 17 && conferenceOf(line) != 0) || (marker == 33 && group_[line].active)) {
        return dial::kAccepted;
    }
    const bool samePending =
        marker != 0 && std::any_of(e.pending.begin(), e.pending.end(),
                                   [&](const PendingDial& d) { return d.marker == marker; });
    if (samePending) {
        return dial::kAccepted;
    }
    if (e.ringing || !e.pending.empty()) {
        return dial::kWaitingForCall;
    }
    const int p = e.connectedTo;
    if (p == 0) {
        return dial::kAccepted;
    }
    const bool answered = isInternal(p) ? !ext_[p].ringing : city_[p - kCityBase].state == CityState::Busy;
    if (!answered) {
        return dial::kWaitingForCall;
    }
    return e.freeWaitingSlot() >= 0 ? dial::kInCall : dial::kNoFurtherCall;
}

int Exchange::validate(int line, const std::string& digits, int marker, Target& target) const
{
    if (const int r = checkCaller(line, marker); r != dial::kAccepted) {
        return r;
    }
    int result = dial::kWrongNumber;
    const auto t = parseTarget(digits, result);
    if (!t) {
        return result;
    }
    if (t->external) {
        if (marker == 33) {
            return dial::kWrongNumber;
        }
        if (busyExternal_.count(t->number) != 0) {
            return dial::kExternalBusy;
        }
        const bool freeLine = std::any_of(city_.begin() + 1, city_.end(),
                                          [](const CityLine& c) { return c.state == CityState::Free; });
        if (!freeLine) {
            return dial::kNoCityLine;
        }
        target = *t;
        return dial::kAccepted;
    }
    if (t->line == line) {
        return dial::kWrongNumber;
    }
    const Route r = route(line, t->line, false);
    if (r.result != dial::kAccepted) {
        return r.result;
    }
    target = *t;
    target.line = r.line;
    return dial::kAccepted;
}

void Exchange::promptFor(int line, const PendingDial& d, const std::string& shownNumber, char seq)
{
    Extension& e = ext_[line];
    e.pending.push_back(d);
    if (!e.ringing) {
        ring(line, 0);
    }
    notify(Notice::Kind::Setting, line, std::string(1, seq) + "03" + shownNumber);
}

void Exchange::place(int line, const PendingDial& d)
{
    int result = 0;
    const auto t = parseTarget(d.digits, result);
    if (!t) {
        return;
    }
    Extension& e = ext_[line];
    if (t->external) {
        const int conference = d.marker == 17 ? conferenceOf(line) : 0;
        const int c = seizeCity(line, t->number, conference);
        if (c == 0) {
            return;
        }
        if (conference == 0) {
            e.connectedTo = kCityBase + c;
            touch(line);
        }
        scheduleExternalAnswer(c);
        return;
    }
    const Route r = route(line, t->line, false);
    if (r.result != dial::kAccepted || r.line == line) {
        return;
    }
    if (d.marker == 33) {
        groupRing(line, r.line);
        return;
    }
    if (d.marker == 17) {
        if (const int n = conferenceOf(line); n != 0) {
            conf_[n].invited |= static_cast<std::uint16_t>(1u << (r.line - 1));
            ring(r.line, line);
        }
        return;
    }
    e.connectedTo = r.line;
    touch(line);
    ring(r.line, line);
}

// ---------------------------------------------------------------- call queues

void Exchange::queueFor(int line, int number)
{
    const int target = numbering_.lineOf(number);
    if (!validLine(line) || target == 0 || target == line) {
        return;
    }
    auto& q = ext_[target].queue;
    const bool already = std::find(q.begin(), q.end(), line) != q.end();
    if (!already && !ext_[target].idle() && q.size() < timing_.queueLimit) {
        q.push_back(line);
    }
}

std::vector<int> Exchange::queuedAt(int line) const
{
    std::vector<int> numbers;
    for (int t = 1; t <= kExtensions; ++t) {
        const auto& q = ext_[t].queue;
        if (std::find(q.begin(), q.end(), line) != q.end()) {
            numbers.push_back(numbering_.numberOf(t));
        }
    }
    return numbers;
}

// When an extension with a queue becomes free, the first waiting caller is called back: its
// phone rings (or, off hook, the call goes straight through) and its client is told.
void Exchange::serveQueues()
{
    for (int t = 1; t <= kExtensions; ++t) {
        Extension& target = ext_[t];
        while (!target.queue.empty() && target.idle() && target.usable()) {
            const int caller = target.queue.front();
            target.queue.pop_front();
            std::string list;
            for (const int n : queuedAt(caller)) {
                list += dec2(n);
            }
            notify(Notice::Kind::QueueList, caller, list);
            const Extension& c = ext_[caller];
            const PendingDial d{std::to_string(numbering_.numberOf(t)), 0};
            if (!c.offHook && !c.ringing && c.pending.empty()) {
                promptFor(caller, d, d.digits, '0');
                break;
            }
            if (c.offHook && c.connectedTo == 0) {
                place(caller, d);
                break;
            }
        }
    }
}

}  // namespace pbxsim
