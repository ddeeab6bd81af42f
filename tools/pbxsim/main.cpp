// pbxsim: the substitute exchange as a program. With its default endpoints it answers on the
// real ports, so run it that way only inside tools/netns-run; for a trial on the host pass
// loopback test ports.
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "Console.h"
#include "ConsoleInput.h"
#include "Demo.h"
#include "PbxSim.h"
#include "PbxThread.h"
#include "platform/NetworkGuard.h"

namespace {

volatile std::sig_atomic_t gStop = 0;
void onSignal(int)
{
    gStop = 1;
}

constexpr const char* kUsage =
    "Usage: pbxsim [options]\n"
    "A substitute office exchange: answers discovery, takes one command per connection on its\n"
    "command port and sends event frames to the clients' event port.\n"
    "With the default endpoints it uses the real ports: run it so only inside tools/netns-run.\n"
    "\n"
    "Options:\n"
    "  --address A.B.C.D      address to listen on and send event frames from (default 0.0.0.0)\n"
    "  --discovery-port N     discovery port (default 30303)\n"
    "  --command-port N       command port (default 80)\n"
    "  --event-port N         the clients' event port (default 2007)\n"
    "  --name TEXT            the exchange's name, at most 15 characters (default Centrala)\n"
    "  --firmware MAJOR.MINOR firmware version (default 1.7)\n"
    "  --user ID:PASSWORD:EXT[:PERMISSIONS[:EVENTPORT]]\n"
    "                         add a user (or replace one with the same ID); PERMISSIONS is the\n"
    "                         byte of the login reply (default 255); EVENTPORT sends this user's\n"
    "                         events to a port of its own, for two clients on one machine;\n"
    "                         a user whose EXT has no telephone line is told so at login\n"
    "  --demo                 run the demo office (colleagues calling each other, city callers\n"
    "                         ringing the demo user, external numbers answering after 3 s)\n"
    "  --talk-seconds N       with --demo: calls end after N seconds of talk (default 15)\n"
    "  --no-console           do not read commands from standard input\n"
    "  --allow-network        listen beyond loopback although this machine has a network\n"
    "                         (otherwise refused: run it inside tools/netns-run instead)\n"
    "  --help                 this text\n"
    "\n"
    "Users always present: demo/demo at extension 10, and colleagues anna, piotr, marta,\n"
    "tomasz, ewa, jan (password 1234) at extensions 11..16.\n"
    "The program runs until quit, SIGINT (Ctrl-C) or SIGTERM.\n"
    "\n";

struct Settings {
    pbxsim::PbxOptions options;
    pbxsim::DemoSettings demoSettings;
    std::vector<pbxsim::User> users;
    bool demo = false;
    bool console = true;
    bool allowNetwork = false;  // listen beyond loopback on a machine with a network
};

// A whole decimal number from `low` to `high`; nothing for anything else.
std::optional<long> number(std::string_view text, long low, long high)
{
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

std::optional<pbxsim::User> parseUser(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ':') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (parts.size() < 3 || parts.size() > 5 || parts[0].empty()) {
        return std::nullopt;
    }
    const auto extension = number(parts[2], 0, 99);
    const auto permissions = parts.size() > 3 ? number(parts[3], 0, 255) : std::optional<long>(255);
    const auto eventPort = parts.size() > 4 ? number(parts[4], 1, 65535) : std::optional<long>(0);
    if (!extension || !permissions || !eventPort) {
        return std::nullopt;
    }
    pbxsim::User u;
    u.id = parts[0];
    u.password = parts[1];
    u.name = u.id;
    u.extension = static_cast<int>(*extension);
    u.permissions = static_cast<std::uint8_t>(*permissions);
    u.eventPort = static_cast<std::uint16_t>(*eventPort);
    return u;
}

// Nothing when an option is unknown, lacks its value or has a wrong one; `bad` names it.
std::optional<Settings> parseArgs(int argc, char** argv, std::string& bad)
{
    Settings s;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        bad = arg;
        const bool hasValue = i + 1 < argc;
        // Port 0 lets the system choose one (printed at start-up), for trials on the host.
        auto port = [&](std::uint16_t& to) {
            const auto p = number(argv[++i], 0, 65535);
            to = static_cast<std::uint16_t>(p.value_or(0));
            return p.has_value();
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::fputs(pbxsim::Console::help().c_str(), stdout);
            std::exit(0);
        } else if (arg == "--demo") {
            s.demo = true;
        } else if (arg == "--no-console") {
            s.console = false;
        } else if (arg == "--allow-network") {
            s.allowNetwork = true;
        } else if (arg == "--address" && hasValue) {
            const auto a = platform::parseIpv4(argv[++i]);
            if (!a) {
                return std::nullopt;
            }
            s.options.address = *a;
        } else if (arg == "--discovery-port" && hasValue) {
            if (!port(s.options.discoveryPort)) {
                return std::nullopt;
            }
        } else if (arg == "--command-port" && hasValue) {
            if (!port(s.options.commandPort)) {
                return std::nullopt;
            }
        } else if (arg == "--event-port" && hasValue) {
            if (!port(s.options.clientEventPort) || s.options.clientEventPort == 0) {
                return std::nullopt;
            }
        } else if (arg == "--talk-seconds" && hasValue) {
            const auto seconds = number(argv[++i], 1, 3600);
            if (!seconds) {
                return std::nullopt;
            }
            s.demoSettings.talkMs = static_cast<std::uint32_t>(*seconds) * 1000;
        } else if (arg == "--name" && hasValue) {
            s.options.name = argv[++i];
        } else if (arg == "--firmware" && hasValue) {
            int major = 0;
            int minor = 0;
            if (std::sscanf(argv[++i], "%d.%d", &major, &minor) != 2) {
                return std::nullopt;
            }
            s.options.firmware = pbxsim::Firmware{major, minor};
        } else if (arg == "--user" && hasValue) {
            const auto u = parseUser(argv[++i]);
            if (!u) {
                return std::nullopt;
            }
            s.users.push_back(*u);
        } else {
            return std::nullopt;
        }
    }
    return s;
}

void runConsole(pbxsim::PbxThread& thread, bool console)
{
    pbxsim::Console shell;
    bool input = console;
    while (gStop == 0 && !shell.quitRequested()) {
        if (!input) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            continue;
        }
        if (!pbxsim::inputWaiting(200)) {
            continue;
        }
        std::string line;
        if (!std::getline(std::cin, line)) {
            input = false;  // standard input closed: keep serving until a signal
            continue;
        }
        const std::string answer =
            thread.locked([&](pbxsim::PbxSim& sim) { return shell.execute(sim, line); });
        if (!answer.empty()) {
            std::cout << answer << (answer.back() == '\n' ? "" : "\n") << std::flush;
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::string bad;
    const auto settings = parseArgs(argc, argv, bad);
    if (!settings) {
        std::fprintf(stderr, "pbxsim: wrong option or value: %s\n\n", bad.c_str());
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!settings->allowNetwork && platform::listensBeyondLoopback(settings->options.address)) {
        std::fputs(platform::beyondLoopbackMessage("pbxsim", settings->options.address).c_str(), stderr);
        return 2;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    platform::MonotonicClock clock;
    pbxsim::PbxOptions options = settings->options;
    if (settings->demo) {
        options.timing.externalAnswerMs = 3000;
    }
    pbxsim::PbxSim sim(clock, options);
    pbxsim::Demo demo(settings->demoSettings);
    demo.install(sim);
    for (const auto& u : settings->users) {
        sim.addUser(u);
    }
    if (!sim.start()) {
        std::fprintf(stderr, "pbxsim: cannot open the exchange's ports: %s\n", std::strerror(errno));
        return 1;
    }
    std::printf("pbxsim: %s answering discovery on %s:%u, commands on port %u, events to port %u\n",
                options.name.c_str(), platform::formatIpv4(options.address).c_str(),
                sim.discoveryEndpoint().port, sim.commandEndpoint().port, options.clientEventPort);
    std::fflush(stdout);

    pbxsim::PbxThread thread(sim);
    if (settings->demo) {
        thread.setEachPass([&demo](pbxsim::PbxSim& s) { demo.step(s); });
    }
    thread.start();
    runConsole(thread, settings->console);
    thread.stop();
    sim.stop();
    return 0;
}
