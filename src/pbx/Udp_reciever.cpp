#include "pbx/Udp_reciever.h"

#include <array>

namespace pbx {

Udp_reciever::Udp_reciever(platform::Ipv4 bindAddress) : bindAddress_(bindAddress) {}

bool Udp_reciever::open(std::uint16_t port)
{
    close();
    return socket_.open(platform::Endpoint{bindAddress_, port}, {.broadcast = false, .reuseAddress = true});
}

void Udp_reciever::close()
{
    socket_.close();
    hasSender_ = false;
}

int Udp_reciever::receive(void* buffer, std::size_t size)
{
    platform::Endpoint from;
    const int n = socket_.receiveFrom(buffer, size, from);
    if (n < 0) {
        return 0;
    }
    lastSender_ = from;
    hasSender_ = true;
    return n;
}

std::optional<EventFrame> Udp_reciever::receiveFrame()
{
    std::array<char, EventFrame::kMaxSize> buffer;
    platform::Endpoint from;
    const int n = socket_.receiveFrom(buffer.data(), buffer.size(), from);
    if (n < 0) {
        return std::nullopt;
    }
    lastSender_ = from;
    hasSender_ = true;
    // An empty datagram reads as nothing received, as with receive().
    if (n == 0) {
        return std::nullopt;
    }
    return readEventFrame(buffer.data(), static_cast<std::size_t>(n));
}

}  // namespace pbx
