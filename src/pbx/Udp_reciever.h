#pragma once
// The non-blocking UDP socket on which the PBX's event frames arrive, one datagram per call,
// with the sender of the last one for the from-PBX test.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "pbx/EventFrame.h"
#include "pbx/PbxDefaults.h"
#include "platform/Socket.h"

namespace pbx {

class Udp_reciever {
public:
    // `bindAddress`: the local address to listen on; any local address in the program.
    explicit Udp_reciever(platform::Ipv4 bindAddress = platform::Ipv4::any());

    // Binds to the port (0: an ephemeral one) with address reuse, non-blocking. On failure
    // the socket stays closed.
    bool open(std::uint16_t port = kEventPort);
    void close();
    bool ready() const { return socket_.isOpen(); }
    // One datagram of at most `size` bytes: its size, or 0 when nothing was read (nothing
    // waiting or an error; the caller treats both alike).
    int receive(void* buffer, std::size_t size);
    // One event frame (at most 107 bytes), or nothing when none is waiting.
    std::optional<EventFrame> receiveFrame();
    // True when the last datagram came from `pbxAddress`.
    bool fromPbx(platform::Ipv4 pbxAddress) const { return hasSender_ && lastSender_.address == pbxAddress; }
    platform::Endpoint lastSender() const { return lastSender_; }
    std::uint16_t localPort() const { return socket_.localEndpoint().port; }
    int fd() const { return socket_.isOpen() ? socket_.fd() : -1; }

private:
    platform::Ipv4 bindAddress_;
    platform::UdpSocket socket_;
    platform::Endpoint lastSender_;
    bool hasSender_ = false;
};

}  // namespace pbx
