// bookserver: the substitute global phone book server, for demos and manual tests. Run it
// with its default port only inside tools/netns-run.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "bookserver/Arguments.h"
#include "bookserver/BookServer.h"
#include "platform/NetworkGuard.h"

namespace {

// The signal handler sets this and run() reads it between rounds, so SIGINT or SIGTERM ends the
// loop after the current round and main returns 0.
std::atomic<bool> stopRequested{false};

extern "C" void onSignal(int)
{
    stopRequested.store(true);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string error;
    // argv[0], the program's own path, is left out of the parsed arguments.
    const auto args = bookserver::parseArguments(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!args) {
        std::fprintf(stderr, "bookserver: %s\n\n%s", error.c_str(), bookserver::kUsage);
        return 2;
    }
    if (args->help) {
        std::fputs(bookserver::kUsage, stdout);
        return 0;
    }
    // Without the network option, an address reaching past loopback is refused before anything is
    // bound, with exit code 2 like other usage errors.
    if (!args->allowNetwork && platform::listensBeyondLoopback(args->options.listen.address)) {
        std::fputs(platform::beyondLoopbackMessage("bookserver", args->options.listen.address).c_str(),
                   stderr);
        return 2;
    }
    bookserver::BookServer server(args->options);
    if (!server.start()) {
        std::fprintf(stderr, "bookserver: cannot read %s or listen on %s:%u\n",
                     args->options.dataFile.string().c_str(),
                     platform::formatIpv4(args->options.listen.address).c_str(), args->options.listen.port);
        return 1;
    }
    // The handlers go in only once the server is listening, so a signal during start still ends
    // the process at once.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // endpoint() reports the port actually bound, which differs from the options when port 0 was
    // asked for.
    const auto at = server.endpoint();
    std::fprintf(stderr, "bookserver: listening on %s:%u, version %u.%u, %zu contacts, %zu notes\n",
                 platform::formatIpv4(at.address).c_str(), at.port, args->options.versionMajor,
                 args->options.versionMinor, server.data().contacts().size(), server.data().notes().size());
    server.run(stopRequested);
    return 0;
}
