// Feeds arbitrary bytes to the substitute exchange the way they reach it: requests as they
// arrive on the command port, each ended by "\r\n\r\n", and, for pieces that start with '!',
// console lines (lift, hangup, ring, answer, ...). Two users are logged in first (terminal
// 01 code AB at extension 12, terminal 02 code AC at extension 14), so that the commands of
// a login reach the call model, and the clock moves on between pieces so that scheduled
// answers, group time-outs and delayed frames run. The exchange is never started: nothing
// leaves the process.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Console.h"
#include "PbxSim.h"
#include "platform/Clock.h"

namespace {

constexpr std::string_view kEnd = "\r\n\r\n";
constexpr platform::Ipv4 kPeer{0x7F000001u};

pbxsim::User user(const char* id, const char* password, int extension, bool hideNumber)
{
    pbxsim::User u;
    u.id = id;
    u.password = password;
    u.extension = extension;
    u.hideNumber = hideNumber;
    u.name = id;
    u.keyPorts = {1, 2, pbxsim::kNoKeyPort, 4};
    return u;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::FakeClock clock;
    pbxsim::PbxOptions options;
    options.address = kPeer;
    options.timing = pbxsim::ExchangeTiming{3000, 30000, 4};
    pbxsim::PbxSim sim(clock, options);
    sim.addUser(user("jan", "tajne", 12, false));
    sim.addUser(user("ola", "haslo", 14, true));
    sim.handleRequest("CENTR /FFFF?jan=tajne\r\n\r\n", kPeer);
    sim.handleRequest("CENTR /FFFF?ola=haslo\r\n\r\n", kPeer);
    pbxsim::Console console;

    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        const std::size_t end = input.find(kEnd);
        const std::string_view piece = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + kEnd.size());
        if (!piece.empty() && piece[0] == '!') {
            (void)console.execute(sim, piece.substr(1));
        } else {
            sim.handleRequest(std::string(piece) + std::string(kEnd), kPeer);
        }
        clock.advance(700);
        sim.poll();
    }
    clock.advance(60000);
    sim.poll();
    (void)console.execute(sim, "status");
    return 0;
}
