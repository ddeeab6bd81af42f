#include "Demo.h"

namespace pbxsim {

namespace {

struct Colleague {
    const char* id;
    const char* name;
};
constexpr Colleague kColleagues[] = {
    {"anna", "Anna Nowak"},        {"piotr", "Piotr Wiśniewski"}, {"marta", "Marta Wójcik"},
    {"tomasz", "Tomasz Kamiński"}, {"ewa", "Ewa Lewandowska"},    {"jan", "Jan Zieliński"},
};
constexpr const char* kCallers[] = {"601234567", "221234567", "123456789",
                                    "698765432", "587654321", "717778899"};

}  // namespace

void Demo::install(PbxSim& sim) const
{
    User demo;
    demo.id = kDemoUser;
    demo.password = kDemoPassword;
    demo.extension = settings_.demoExtension;
    demo.name = "Użytkownik demonstracyjny";
    demo.keyPorts = {1, 2, kNoKeyPort, kNoKeyPort};
    sim.addUser(demo);
    int ext = settings_.demoExtension;
    for (const Colleague& c : kColleagues) {
        ext = ext >= 25 ? 10 : ext + 1;
        User u;
        u.id = c.id;
        u.password = "1234";
        u.extension = ext;
        u.name = c.name;
        sim.addUser(u);
    }
}

void Demo::step(PbxSim& sim)
{
    const platform::Tick now = sim.exchange().clock().now();
    if (!started_) {
        started_ = true;
        lastEvent_ = now;
    }
    colleagues(sim, now);
    demoPhone(sim, now);
    cityCallers(sim, now);
    if (platform::elapsed(now, lastEvent_, settings_.eventEveryMs)) {
        lastEvent_ = now;
        somethingHappens(sim);
    }
}

// Colleagues answer after a few seconds, talk a while and hang up; a handset left up with
// nobody on the line goes down too.
void Demo::colleagues(PbxSim& sim, platform::Tick now)
{
    const int demoLine = sim.lineOf(settings_.demoExtension);
    for (int line = 1; line <= kExtensions; ++line) {
        if (line == demoLine) {
            continue;
        }
        const Extension& e = sim.exchange().extension(line);
        const int state = static_cast<int>(e.state()) * 100 + e.connectedTo;
        if (state != seen_[line]) {
            seen_[line] = state;
            since_[line] = now;
        }
        const int ext = sim.exchange().numbering().numberOf(line);
        if (e.ringing && platform::elapsed(now, since_[line], settings_.answerMs)) {
            sim.liftHandset(ext);
        } else if (e.offHook && e.connectedTo == 0 &&
                   platform::elapsed(now, since_[line], settings_.answerMs)) {
            sim.hangUp(ext);
        } else if (e.offHook && platform::elapsed(now, since_[line], settings_.talkMs)) {
            sim.hangUp(ext);
        }
    }
}

// The demo user has no real desk phone: it lifts itself when the exchange rings it for a
// call the client asked for, and goes down when nobody is left on the line.
void Demo::demoPhone(PbxSim& sim, platform::Tick now)
{
    const int line = sim.lineOf(settings_.demoExtension);
    if (line == 0) {
        return;
    }
    const Extension& e = sim.exchange().extension(line);
    const int state = static_cast<int>(e.state()) * 100 + e.connectedTo;
    if (state != seen_[line]) {
        seen_[line] = state;
        since_[line] = now;
    }
    const bool prompted = e.ringing && !e.pending.empty();
    const bool held = !e.waiting[0].empty() || !e.waiting[1].empty();
    if (prompted && platform::elapsed(now, since_[line], settings_.promptLiftMs)) {
        sim.liftHandset(settings_.demoExtension);
    } else if (e.offHook && e.connectedTo == 0 && !held &&
               platform::elapsed(now, since_[line], settings_.answerMs)) {
        sim.hangUp(settings_.demoExtension);
    }
}

// City callers give up when nobody answers; a call over a city line ends when it has lasted
// the talk time, held or not, so no line stays taken for good.
void Demo::cityCallers(PbxSim& sim, platform::Tick now)
{
    for (int c = 1; c <= kCityLines; ++c) {
        const CityLine& cl = sim.cityLine(c);
        const bool ringing =
            cl.incoming && cl.extension != 0 && sim.exchange().extension(cl.extension).ringing;
        const int state = static_cast<int>(cl.state) * 100 + cl.extension + (ringing ? 50 : 0);
        if (state != citySeen_[c]) {
            citySeen_[c] = state;
            citySince_[c] = now;
        }
        if (cl.state != CityState::Busy) {
            continue;  // free, out of service, or still dialling out (it answers by itself)
        }
        if (platform::elapsed(now, citySince_[c], ringing ? settings_.giveUpMs : settings_.talkMs)) {
            sim.externalHangUp(c);
        }
    }
}

void Demo::somethingHappens(PbxSim& sim)
{
    if (random_() % 2 == 0) {
        for (int c = 1; c <= kCityLines; ++c) {
            if (sim.cityLine(c).state == CityState::Free) {
                sim.ringFromCity(c, kCallers[random_() % std::size(kCallers)], settings_.demoExtension);
                return;
            }
        }
        return;
    }
    const int from = 11 + static_cast<int>(random_() % 6);
    const int to = 11 + static_cast<int>(random_() % 6);
    if (from != to && sim.phone(from).idle() && sim.phone(to).idle()) {
        sim.callExtension(from, to);
    }
}

}  // namespace pbxsim
