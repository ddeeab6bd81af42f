#pragma once
// What every whole-phone run on loopback needs, whether its clock is fake (tests) or real
// (benchmarks): a user of the substitute exchange, a free event port, and the brain's
// endpoints pointed at the exchange.
#include <cstdint>
#include <string>

#include "PbxSim.h"
#include "app/Brain.h"
#include "platform/Socket.h"

namespace e2e {

inline constexpr platform::Ipv4 kPbxAddress{0x7F000001u};  // 127.0.0.1

inline pbxsim::User user(const std::string& id, const std::string& password, int extension)
{
    pbxsim::User u;
    u.id = id;
    u.password = password;
    u.extension = extension;
    return u;
}

// A UDP port that was free a moment ago (the exchange must know the client's event port
// before the client opens it).
inline std::uint16_t freeUdpPort()
{
    platform::UdpSocket probe;
    probe.open({kPbxAddress, 0}, {});
    return probe.localEndpoint().port;
}

// The brain's endpoints on loopback, aimed at `pbx`, with events on `eventPort`.
inline app::BrainEndpoints loopbackEndpoints(const pbxsim::PbxSim& pbx, std::uint16_t eventPort)
{
    app::BrainEndpoints e;
    e.discoveryDestination = kPbxAddress;
    e.discoveryPort = pbx.discoveryEndpoint().port;
    e.bindAddress = kPbxAddress;
    e.eventPort = eventPort;
    e.commandPort = pbx.commandEndpoint().port;
    return e;
}

}  // namespace e2e
