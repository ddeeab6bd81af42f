// Proves that tools/netns-run gives a private network in which a broadcast to
// 255.255.255.255 reaches a listener bound to 0.0.0.0, as the discovery of the exchange needs.
// Run only through netns-run: it refuses to send anything when it sees an interface other
// than loopback, so that not a single datagram can reach a real network.
#include <ifaddrs.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/Socket.h"

namespace {

bool onlyLoopback()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return false;
    }
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(list, freeifaddrs);
    for (const ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
        if (std::strcmp(i->ifa_name, "lo") != 0) {
            std::fprintf(stderr, "probe: interface %s is present\n", i->ifa_name);
            return false;
        }
    }
    return true;
}

int fail(const char* what)
{
    std::fprintf(stderr, "probe: %s\n", what);
    return 1;
}

}  // namespace

int main()
{
    using platform::Endpoint;
    using platform::Ipv4;
    if (!onlyLoopback()) {
        return fail("not inside a private network namespace; nothing sent");
    }
    platform::UdpSocket listener;
    if (!listener.open(Endpoint{Ipv4::any(), 0}, {})) {
        return fail("cannot bind the listener to 0.0.0.0");
    }
    const std::uint16_t port = listener.localEndpoint().port;
    platform::UdpSocket sender;
    if (!sender.open(Endpoint{Ipv4::any(), 0}, {.broadcast = true})) {
        return fail("cannot open the broadcasting socket");
    }
    const std::string message = "netns probe";
    if (sender.sendTo(message.data(), message.size(), Endpoint{Ipv4::broadcast(), port}) !=
        static_cast<int>(message.size())) {
        return fail("sending to 255.255.255.255 failed");
    }
    const int fd = listener.fd();
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (platform::waitReadable(&fd, 1, 100) <= 0) {
            continue;
        }
        char buf[64];
        Endpoint from;
        const int n = listener.receiveFrom(buf, sizeof buf, from);
        if (n < 0) {
            continue;
        }
        if (std::string(buf, static_cast<std::size_t>(n)) != message) {
            return fail("received a different datagram");
        }
        if (from.address != Ipv4::loopback()) {
            return fail("the broadcast did not come from 127.0.0.1");
        }
        std::printf("probe: broadcast to 255.255.255.255:%u heard on 0.0.0.0\n", port);
        return 0;
    }
    return fail("the broadcast never arrived");
}
