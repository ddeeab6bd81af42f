#include "platform/NetworkGuard.h"

#include <algorithm>

#ifdef _WIN32
// winsock2.h must come before windows.h, which iphlpapi.h includes.
#include <winsock2.h>

#include <iphlpapi.h>
#include <windows.h>

#include <memory>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif

namespace platform {

namespace {

void addOnce(std::vector<std::string>& names, std::string name)
{
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        names.push_back(std::move(name));
    }
}

#ifdef _WIN32
std::string utf8(const wchar_t* text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) {
        return {};
    }
    std::string out(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.pop_back();  // the terminating zero
    return out;
}
#endif

}  // namespace

std::vector<std::string> nonLoopbackInterfaces()
{
    std::vector<std::string> names;
#ifdef _WIN32
    // The adapter list may grow between the size query and the read: ask again a few times.
    ULONG size = 16 * 1024;
    std::unique_ptr<unsigned char[]> buf;
    ULONG rc = ERROR_BUFFER_OVERFLOW;
    constexpr ULONG kFlags = GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;
    for (int attempt = 0; attempt < 4 && rc == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buf = std::make_unique<unsigned char[]>(size);
        rc = ::GetAdaptersAddresses(AF_UNSPEC, kFlags, nullptr,
                                    reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buf.get()), &size);
    }
    if (rc != NO_ERROR) {
        return names;
    }
    for (auto* a = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buf.get()); a != nullptr; a = a->Next) {
        if (a->OperStatus == IfOperStatusUp && a->IfType != IF_TYPE_SOFTWARE_LOOPBACK) {
            const std::string name = a->FriendlyName != nullptr ? utf8(a->FriendlyName) : std::string();
            addOnce(names, name.empty() ? std::string(a->AdapterName) : name);
        }
    }
#else
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        return names;
    }
    for (const ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
        const bool up = (i->ifa_flags & IFF_UP) != 0;
        const bool loopback = (i->ifa_flags & IFF_LOOPBACK) != 0;
        if (up && !loopback && i->ifa_name != nullptr) {
            addOnce(names, i->ifa_name);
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
