/*
 * Turns a typed line into an action on the simulator and returns the text to print. The line is
 * split into words. The first word is checked against the built-in commands (help, quit or exit,
 * status, log), then against the action table. The first action whose name matches runs its lambda
 * on the PbxSim. The table is a function-local static built on first use and shared by help and
 * execute; quit or exit only set quit_ and answer "bye".
 */
#include "Console.h"

#include <functional>
#include <sstream>
#include <vector>

#include "Frame.h"

namespace pbxsim {

namespace {

using Args = std::vector<std::string>;

int num(const Args& a, std::size_t i)
{
    // A missing argument gives 0, and atoi also gives 0 for a word that is not a number, so "lift
    // abc" acts on extension 0.
    return i < a.size() ? std::atoi(a[i].c_str()) : 0;
}
bool on(const Args& a, std::size_t i)
{
    // Only "on" and "1" count as true; "off", "yes" or a missing word are all false.
    return i < a.size() && (a[i] == "on" || a[i] == "1");
}
std::string done(bool ok)
{
    return ok ? "ok" : "not possible now";
}

struct Action {
    const char* name;
    // Minimum number of words after the verb; execute checks it before run, which is why the
    // lambdas index a[1], a[2] directly.
    std::size_t args;
    const char* usage;
    std::function<std::string(PbxSim&, const Args&)> run;
};

const std::vector<Action>& actions()
{
    static const std::vector<Action> table = {
        {"ring", 3, "ring CITY NUMBER EXT    a city caller on line 1..4 rings extension EXT",
         [](PbxSim& s, const Args& a) { return done(s.ringFromCity(num(a, 1), a[2], num(a, 3))); }},
        {"lift", 1, "lift EXT                lift the handset (answers a ringing phone)",
         [](PbxSim& s, const Args& a) { return done(s.liftHandset(num(a, 1))); }},
        {"hangup", 1, "hangup EXT              put the handset down",
         [](PbxSim& s, const Args& a) { return done(s.hangUp(num(a, 1))); }},
        {"call", 2, "call FROM TO            extension FROM calls extension TO from its desk phone",
         [](PbxSim& s, const Args& a) {
             const int r = s.callExtension(num(a, 1), num(a, 2));
             // Any result other than dial::kAccepted is shown as its number.
             return r == dial::kAccepted ? std::string("ringing") : "dial result " + std::to_string(r);
         }},
        {"answer", 1, "answer CITY             the external party of a city line answers",
         [](PbxSim& s, const Args& a) { return done(s.externalAnswer(num(a, 1))); }},
        {"giveup", 1, "giveup CITY             the external party of a city line hangs up",
         [](PbxSim& s, const Args& a) { return done(s.externalHangUp(num(a, 1))); }},
        {"private", 2, "private EXT MEMBER      conference owner EXT talks alone with MEMBER (EXT or CITY)",
         [](PbxSim& s, const Args& a) { return done(s.privateTalk(num(a, 1), num(a, 2))); }},
        {"dnd", 2, "dnd EXT on|off          do-not-disturb",
         [](PbxSim& s, const Args& a) {
             s.setDoNotDisturb(num(a, 1), on(a, 2));
             return std::string("ok");
         }},
        {"present", 2, "present EXT on|off      a telephone is (not) connected to the extension",
         [](PbxSim& s, const Args& a) {
             s.setPresent(num(a, 1), on(a, 2));
             return std::string("ok");
         }},
        {"faulty", 2, "faulty EXT on|off       the extension's line is faulty",
         [](PbxSim& s, const Args& a) {
             s.setFaulty(num(a, 1), on(a, 2));
             return std::string("ok");
         }},
        {"busynumber", 2, "busynumber NUMBER on|off  an external number answers busy",
         [](PbxSim& s, const Args& a) {
             s.setExternalBusy(a[1], on(a, 2));
             return std::string("ok");
         }},
        {"cityout", 2, "cityout CITY on|off     a city line is out of service",
         [](PbxSim& s, const Args& a) {
             s.setCityOutOfService(num(a, 1), on(a, 2));
             return std::string("ok");
         }},
        {"logout", 1, "logout EXT              the exchange takes the extension's login away",
         [](PbxSim& s, const Args& a) {
             s.logoutExtension(num(a, 1));
             return std::string("ok");
         }},
        {"logoutall", 0, "logoutall               the exchange logs every client out",
         [](PbxSim& s, const Args&) {
             s.logoutAll();
             return std::string("ok");
         }},
        {"firmware", 2, "firmware MAJOR MINOR    change the firmware version",
         [](PbxSim& s, const Args& a) {
             s.setFirmware(num(a, 1), num(a, 2));
             return std::string("ok");
         }},
        {"silent", 1, "silent on|off           answer nothing at all",
         [](PbxSim& s, const Args& a) {
             s.setSilent(on(a, 1));
             return std::string("ok");
         }},
        {"faults", 3, "faults DROP DUP DELAYMS drop a share (0..1) of frames, send twice (0/1), delay",
         [](PbxSim& s, const Args& a) {
             // DUP goes through on, so "1" or "on" enables sending twice; the drop share is parsed
             // as a floating value.
             s.setFaults(Faults{std::atof(a[1].c_str()), on(a, 2), static_cast<std::uint32_t>(num(a, 3))});
             return std::string("ok");
         }},
    };
    return table;
}

Args split(std::string_view line)
{
    Args out;
    std::istringstream in{std::string(line)};
    // Words are separated by any whitespace, runs of spaces collapse, and a blank line gives no
    // words.
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    return out;
}

const char* stateName(PhoneState s)
{
    static constexpr const char* kNames[] = {"absent", "on hook", "off hook", "faulty", "ringing"};
    // Indexed by the enumerator's value, so the names must stay in PhoneState's order.
    return kNames[static_cast<int>(s)];
}

}  // namespace

std::string Console::help()
{
    // The usage lines come from the table; the built-in commands are not in it and are added by
    // hand.
    std::string text = "Console commands (EXT is a directory number, CITY a city line 1..4):\n";
    for (const Action& a : actions()) {
        text += "  " + std::string(a.usage) + "\n";
    }
    text += "  status                  extensions, city lines and logins\n";
    text += "  log                     the last commands received\n";
    text += "  help                    this list\n";
    text += "  quit                    stop the exchange\n";
    return text;
}

std::string Console::status(PbxSim& sim)
{
    std::ostringstream out;
    for (int line = 1; line <= kExtensions; ++line) {
        const Extension& e = sim.exchange().extension(line);
        out << "ext " << sim.exchange().numbering().numberOf(line) << ": " << stateName(e.state());
        // 0 means the extension talks to nobody.
        if (e.connectedTo != 0) {
            out << ", with "
                << (isCity(e.connectedTo)
                        ? "M" + std::to_string(e.connectedTo - kCityBase)
                        : std::to_string(sim.exchange().numbering().numberOf(e.connectedTo)));
        }
        out << (e.dnd ? ", do not disturb" : "") << "\n";
    }
    for (int c = 1; c <= kCityLines; ++c) {
        const CityLine& cl = sim.cityLine(c);
        out << "M" << c << ": state " << static_cast<int>(cl.state) << " " << cl.number << "\n";
    }
    for (const Login& l : sim.logins().all()) {
        out << "login " << l.user << " terminal " << l.terminalId << " code " << l.code << " line " << l.line
            << "\n";
    }
    return out.str();
}

std::string Console::execute(PbxSim& sim, std::string_view line)
{
    const Args args = split(line);
    if (args.empty()) {
        return {};
    }
    const std::string& verb = args[0];
    if (verb == "help") {
        return help();
    }
    if (verb == "quit" || verb == "exit") {
        quit_ = true;
        return "bye";
    }
    if (verb == "status") {
        return status(sim);
    }
    if (verb == "log") {
        std::string text;
        const auto& log = sim.commandLog();
        // Only the last 20 entries: with 25 logged, printing starts at index 5.
        for (std::size_t i = log.size() > 20 ? log.size() - 20 : 0; i < log.size(); ++i) {
            text += platform::formatIpv4(log[i].peer) + " " + log[i].text + "\n";
        }
        return text;
    }
    for (const Action& a : actions()) {
        if (verb == a.name) {
            // Extra words are ignored; too few give the usage line instead of running the action.
            if (args.size() < a.args + 1) {
                return std::string("usage: ") + a.usage;
            }
            return a.run(sim, args);
        }
    }
    return "unknown command \"" + verb + "\"; type help";
}

}  // namespace pbxsim
