#include "platform/NetworkGuard.h"

#include <algorithm>

#ifndef _WIN32
#include <ifaddrs.h>
#include <net/if.h>
#endif

namespace platform {

std::vector<std::string> nonLoopbackInterfaces()
{
    std::vector<std::string> names;
#ifndef _WIN32
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        return names;
    }
    for (const ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
        const bool up = (i->ifa_flags & IFF_UP) != 0;
        const bool loopback = (i->ifa_flags & IFF_LOOPBACK) != 0;
        if (up && !loopback && i->ifa_name != nullptr &&
            std::find(names.begin(), names.end(), i->ifa_name) == names.end()) {
            names.emplace_back(i->ifa_name);
        }
    }
    ::freeifaddrs(list);
#endif
    return names;
}

bool listensBeyondLoopback(Ipv4 address)
{
    const bool loopbackAddress = (address.value >> 24) == 127;
    return !loopbackAddress && !nonLoopbackInterfaces().empty();
}

std::string beyondLoopbackMessage(const std::string& tool, Ipv4 address)
{
    std::string names;
    for (const std::string& n : nonLoopbackInterfaces()) {
        names += names.empty() ? n : ", " + n;
    }
    return tool + ": refusing to listen on " + formatIpv4(address) + " while this machine has a network (" +
           names +
           ").\nRun it inside tools/netns-run, give --address 127.0.0.1, or pass --allow-network on a "
           "network set aside for trials.\n";
}

}  // namespace platform
