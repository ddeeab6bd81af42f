#include "pbx/Udp_broadcast.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "common/Cp1250.h"

namespace pbx {

Udp_broadcast::Udp_broadcast(platform::Ipv4 destination, platform::Ipv4 bindAddress)
    : destination_(destination), bindAddress_(bindAddress)
{
}

bool Udp_broadcast::open(std::uint16_t port)
{
    close();
    port_ = port;
    return socket_.open(platform::Endpoint{bindAddress_, 0}, {.broadcast = true, .reuseAddress = false});
}

void Udp_broadcast::close()
{
    socket_.close();
}

int Udp_broadcast::send(const void* bytes, std::size_t length)
{
    return socket_.sendTo(bytes, length, platform::Endpoint{destination_, port_});
}

bool Udp_broadcast::sendRequest()
{
    return send(&kRequest, 1) == 1;
}

int Udp_broadcast::receive(void* buffer, std::size_t size)
{
    platform::Endpoint from;
    const int n = socket_.receiveFrom(buffer, size, from);
    if (n < 0) {
        return 0;
    }
    lastSender_ = from;
    return n;
}

std::optional<DiscoveryReply> Udp_broadcast::receiveReply()
{
    std::array<char, kReplySize> buffer{};
    const int n = receive(buffer.data(), buffer.size());
    if (n <= 0) {
        return std::nullopt;
    }
    const std::size_t limit = std::min(static_cast<std::size_t>(n), kNameSize);
    const std::size_t length =
        static_cast<std::size_t>(std::find(buffer.begin(), buffer.begin() + limit, '\0') - buffer.begin());
    return DiscoveryReply{common::cp1250::toUtf8(std::string_view(buffer.data(), length)),
                          lastSender_.address, senderText()};
}

bool matchesConfiguredName(std::string_view configuredName, std::string_view replyName)
{
    constexpr std::size_t kCompared = Udp_broadcast::kNameSize;
    std::string configured = common::cp1250::fromUtf8(configuredName);
    configured.resize(std::min(configured.size(), kCompared));
    if (configured.find_first_not_of(' ') == std::string::npos) {
        return false;
    }
    configured.append(kCompared - configured.size(), ' ');
    std::string reply = common::cp1250::fromUtf8(replyName);
    reply.resize(std::min(reply.size(), kCompared));
    // Compared like strncmp: a reply name shorter than 15 ends in a terminator, which never
    // equals the configured name's padding.
    reply.append(kCompared - reply.size(), '\0');
    return configured == reply;
}

}  // namespace pbx
