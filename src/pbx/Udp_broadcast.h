#pragma once
// The discovery socket: broadcasts the one-byte request and reads the PBXs' replies.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pbx/PbxDefaults.h"
#include "platform/Socket.h"

namespace pbx {

// One discovery reply.
struct DiscoveryReply {
    std::string name;         // the first 15 bytes up to a zero, UTF-8, padding kept
    platform::Ipv4 address;   // the sender
    std::string addressText;  // "%d.%d.%d.%d"
};

class Udp_broadcast {
public:
    static constexpr char kRequest = 'D';
    static constexpr std::size_t kReplySize = 64;
    static constexpr std::size_t kNameSize = 15;

    // `destination`: where requests go (255.255.255.255 in the program); `bindAddress`: the
    // local address the socket is bound to (an ephemeral port).
    explicit Udp_broadcast(platform::Ipv4 destination = platform::Ipv4::broadcast(),
                           platform::Ipv4 bindAddress = platform::Ipv4::any());

    // Opens a non-blocking socket with broadcasting enabled; requests go to the port.
    bool open(std::uint16_t port = kDiscoveryPort);
    void close();
    bool ready() const { return socket_.isOpen(); }
    // One datagram to the destination: bytes sent or -1.
    int send(const void* bytes, std::size_t length);
    // The discovery request 'D'.
    bool sendRequest();
    // One waiting datagram of at most `size` bytes: its size, or 0 when nothing was read.
    int receive(void* buffer, std::size_t size);
    // One waiting reply, or nothing.
    std::optional<DiscoveryReply> receiveReply();
    platform::Ipv4 senderAddress() const { return lastSender_.address; }
    std::string senderText() const { return platform::formatIpv4(lastSender_.address); }
    int fd() const { return socket_.isOpen() ? socket_.fd() : -1; }

private:
    platform::Ipv4 destination_;
    platform::Ipv4 bindAddress_;
    std::uint16_t port_ = 0;
    platform::UdpSocket socket_;
    platform::Endpoint lastSender_;
};

// True when the first 15 characters of the configured name (padded with spaces to 15) equal
// the first 15 of the reply's name, case-sensitive. A blank configured name matches nothing.
bool matchesConfiguredName(std::string_view configuredName, std::string_view replyName);

}  // namespace pbx
