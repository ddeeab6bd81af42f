// pbxsim: the substitute exchange as a program. With its default endpoints it answers on the
// real ports, so run it that way only inside tools/netns-run; for a trial on the host pass
// loopback test ports.
#include <poll.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "Console.h"
#include "Demo.h"
#include "PbxSim.h"
#include "PbxThread.h"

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
    "  --address A.B.C.D      address to listen on (default 0.0.0.0)\n"
    "  --discovery-port N     discovery port (default 30303)\n"
    "  --command-port N       command port (default 80)\n"
    "  --event-port N         the clients' event port (default 2007)\n"
    "  --name TEXT            the exchange's name, at most 15 characters (default Centrala)\n"
    "  --firmware MAJOR.MINOR firmware version (default 1.7)\n"
    "  --user ID:PASSWORD:EXT[:PERMISSIONS]  add a user (permissions: a byte, default 255)\n"
    "  --demo                 run the demo office (calls, city callers, parties that answer)\n"
    "  --no-console           do not read commands from standard input\n"
    "  --help                 this text\n"
    "\n"
    "Users always present: demo/demo at extension 10, and colleagues anna, piotr, marta,\n"
    "tomasz, ewa, jan (password 1234) at extensions 11..16.\n"
    "\n";

struct Settings {
    pbxsim::PbxOptions options;
    std::vector<pbxsim::User> users;
    bool demo = false;
    bool console = true;
};

std::optional<pbxsim::User> parseUser(const std::string& text)
{
    pbxsim::User u;
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ':') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (parts.size() < 3 || parts[0].empty()) {
        return std::nullopt;
    }
    u.id = parts[0];
    u.password = parts[1];
    u.extension = std::atoi(parts[2].c_str());
    u.name = u.id;
    if (parts.size() > 3) {
        u.permissions = static_cast<std::uint8_t>(std::atoi(parts[3].c_str()));
    }
    return u;
}

std::optional<Settings> parseArgs(int argc, char** argv)
{
    Settings s;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        auto port = [&] { return static_cast<std::uint16_t>(std::atoi(argv[++i])); };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::fputs(pbxsim::Console::help().c_str(), stdout);
            std::exit(0);
        } else if (arg == "--demo") {
            s.demo = true;
        } else if (arg == "--no-console") {
            s.console = false;
        } else if (arg == "--address" && hasValue) {
            const auto a = platform::parseIpv4(argv[++i]);
            if (!a) {
                return std::nullopt;
            }
            s.options.address = *a;
        } else if (arg == "--discovery-port" && hasValue) {
            s.options.discoveryPort = port();
        } else if (arg == "--command-port" && hasValue) {
            s.options.commandPort = port();
        } else if (arg == "--event-port" && hasValue) {
            s.options.clientEventPort = port();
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
            pollfd none{};
            ::poll(&none, 0, 200);
            continue;
        }
        pollfd in{0, POLLIN, 0};
        if (::poll(&in, 1, 200) <= 0) {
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
    const auto settings = parseArgs(argc, argv);
    if (!settings) {
        std::fputs(kUsage, stderr);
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
    pbxsim::Demo demo;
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
