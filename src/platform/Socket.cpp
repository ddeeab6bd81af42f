#include "platform/Socket.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
using socklen_t = int;
#else
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace platform {

namespace {

#ifdef _WIN32
bool wouldBlock()
{
    return WSAGetLastError() == WSAEWOULDBLOCK;
}
bool inProgress()
{
    return WSAGetLastError() == WSAEWOULDBLOCK;
}
void closeNative(NativeSocket s)
{
    ::closesocket(static_cast<SOCKET>(s));
}
bool setNonBlocking(NativeSocket s)
{
    u_long on = 1;
    return ioctlsocket(static_cast<SOCKET>(s), FIONBIO, &on) == 0;
}
// Sockets are not handed to programs started later (the Windows form of close-on-exec).
NativeSocket makeSocket(int type)
{
    const SOCKET s =
        ::WSASocketW(AF_INET, type, 0, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    return s == INVALID_SOCKET ? kNoSocket : static_cast<NativeSocket>(s);
}
bool keepFromChildren(NativeSocket s)
{
    return ::SetHandleInformation(reinterpret_cast<HANDLE>(s), HANDLE_FLAG_INHERIT, 0) != 0;
}
constexpr int kNoSignal = 0;
#else
bool wouldBlock()
{
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}
bool inProgress()
{
    return errno == EINPROGRESS || errno == EINTR;
}
void closeNative(NativeSocket s)
{
    ::close(static_cast<int>(s));
}
bool setNonBlocking(NativeSocket s)
{
    const int flags = ::fcntl(static_cast<int>(s), F_GETFL, 0);
    return flags >= 0 && ::fcntl(static_cast<int>(s), F_SETFL, flags | O_NONBLOCK) == 0;
}
NativeSocket makeSocket(int type)
{
    const int s = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    return s < 0 ? kNoSocket : static_cast<NativeSocket>(s);
}
// Linux's accept4() sets this already, with no gap for a program started meanwhile.
bool keepFromChildren(NativeSocket s)
{
    return ::fcntl(static_cast<int>(s), F_SETFD, FD_CLOEXEC) == 0;
}
constexpr int kNoSignal = MSG_NOSIGNAL;
#endif

auto native(NativeSocket s)
{
#ifdef _WIN32
    return static_cast<SOCKET>(s);
#else
    return static_cast<int>(s);
#endif
}

sockaddr_in toSockaddr(Endpoint e)
{
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(e.port);
    sa.sin_addr.s_addr = htonl(e.address.value);
    return sa;
}

Endpoint fromSockaddr(const sockaddr_in& sa)
{
    return Endpoint{Ipv4{ntohl(sa.sin_addr.s_addr)}, ntohs(sa.sin_port)};
}

bool setFlag(NativeSocket s, int level, int option)
{
    const int on = 1;
    return ::setsockopt(native(s), level, option, reinterpret_cast<const char*>(&on), sizeof on) == 0;
}

Endpoint boundEndpoint(NativeSocket s)
{
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    if (::getsockname(native(s), reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
        return {};
    }
    return fromSockaddr(sa);
}

// The socket calls take an int length on Windows and a size_t elsewhere; a request beyond
// INT_MAX is served in part (as a short send or read), never turned negative.
int ioSize(std::size_t size)
{
    return size > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
}

bool bindTo(NativeSocket s, Endpoint local)
{
    const sockaddr_in sa = toSockaddr(local);
    return ::bind(native(s), reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0;
}

}  // namespace

std::optional<Ipv4> parseIpv4(std::string_view text)
{
    std::uint32_t value = 0;
    int parts = 0;
    std::size_t pos = 0;
    while (parts < 4) {
        std::uint32_t part = 0;
        std::size_t digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 4) {
            part = part * 10 + static_cast<std::uint32_t>(text[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0 || digits > 3 || part > 255) {
            return std::nullopt;
        }
        value = (value << 8) | part;
        ++parts;
        if (parts < 4) {
            if (pos >= text.size() || text[pos] != '.') {
                return std::nullopt;
            }
            ++pos;
        }
    }
    if (pos != text.size()) {
        return std::nullopt;
    }
    return Ipv4{value};
}

std::string formatIpv4(Ipv4 a)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%u.%u.%u.%u", (a.value >> 24) & 0xFF, (a.value >> 16) & 0xFF,
                  (a.value >> 8) & 0xFF, a.value & 0xFF);
    return buf;
}

void initSockets()
{
#ifdef _WIN32
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    (void)started;
#endif
}

SocketHandle& SocketHandle::operator=(SocketHandle&& o) noexcept
{
    if (this != &o) {
        reset(o.release());
    }
    return *this;
}

NativeSocket SocketHandle::release()
{
    const NativeSocket s = s_;
    s_ = kNoSocket;
    return s;
}

void SocketHandle::reset(NativeSocket s)
{
    if (s_ != kNoSocket) {
        closeNative(s_);
    }
    s_ = s;
}

bool UdpSocket::open(Endpoint local, Options options)
{
    initSockets();
    SocketHandle h(makeSocket(SOCK_DGRAM));
    if (!h.valid() || !setNonBlocking(h.get())) {
        return false;
    }
    if (options.reuseAddress && !setFlag(h.get(), SOL_SOCKET, SO_REUSEADDR)) {
        return false;
    }
    if (options.broadcast && !setFlag(h.get(), SOL_SOCKET, SO_BROADCAST)) {
        return false;
    }
    if (!bindTo(h.get(), local)) {
        return false;
    }
    h_ = std::move(h);
    return true;
}

Endpoint UdpSocket::localEndpoint() const
{
    return h_.valid() ? boundEndpoint(h_.get()) : Endpoint{};
}

int UdpSocket::sendTo(const void* data, std::size_t size, Endpoint to)
{
    if (!h_.valid()) {
        return -1;
    }
    const sockaddr_in sa = toSockaddr(to);
    const auto n = ::sendto(native(h_.get()), static_cast<const char*>(data), ioSize(size), kNoSignal,
                            reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
    return n < 0 ? -1 : static_cast<int>(n);
}

int UdpSocket::receiveFrom(void* buf, std::size_t size, Endpoint& from, bool* truncated)
{
    if (!h_.valid()) {
        return -1;
    }
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
#ifdef _WIN32
    const int flags = 0;
#else
    const int flags = MSG_TRUNC;  // returns the real length, so a cut datagram is noticed
#endif
    const int capacity = ioSize(size);
    auto n = ::recvfrom(native(h_.get()), static_cast<char*>(buf), capacity, flags,
                        reinterpret_cast<sockaddr*>(&sa), &len);
#ifdef _WIN32
    // Windows fills the buffer with the head of a longer datagram and reports an error.
    if (n < 0 && WSAGetLastError() == WSAEMSGSIZE) {
        n = capacity + 1;
    }
#endif
    if (n < 0) {
        return -1;
    }
    from = fromSockaddr(sa);
    const bool cut = static_cast<std::size_t>(n) > static_cast<std::size_t>(capacity);
    if (truncated != nullptr) {
        *truncated = cut;
    }
    return cut ? capacity : static_cast<int>(n);
}

bool UdpSocket::readable() const
{
    const int fds[] = {fd()};
    return h_.valid() && waitReadable(fds, 1, 0) > 0;
}

TcpSocket::ConnectState TcpSocket::startConnect(Endpoint to)
{
    h_.reset();  // a new attempt replaces whatever this socket was, even when it fails
    initSockets();
    SocketHandle h(makeSocket(SOCK_STREAM));
    if (!h.valid() || !setNonBlocking(h.get())) {
        return ConnectState::Failed;
    }
    setFlag(h.get(), IPPROTO_TCP, TCP_NODELAY);
    const sockaddr_in sa = toSockaddr(to);
    const int rc = ::connect(native(h.get()), reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
    if (rc != 0 && !inProgress()) {
        return ConnectState::Failed;
    }
    h_ = std::move(h);
    return rc == 0 ? ConnectState::Connected : ConnectState::InProgress;
}

TcpSocket::ConnectState TcpSocket::pollConnect()
{
    if (!h_.valid()) {
        return ConnectState::Failed;
    }
#ifdef _WIN32
    fd_set wr, ex;
    FD_ZERO(&wr);
    FD_ZERO(&ex);
    FD_SET(native(h_.get()), &wr);
    FD_SET(native(h_.get()), &ex);
    timeval tv{0, 0};
    const int rc = ::select(0, nullptr, &wr, &ex, &tv);
    if (rc < 0 || FD_ISSET(native(h_.get()), &ex)) {
        h_.reset();
        return ConnectState::Failed;
    }
    if (rc == 0) {
        return ConnectState::InProgress;
    }
#else
    pollfd p{fd(), POLLOUT, 0};
    const int rc = ::poll(&p, 1, 0);
    if (rc < 0 && errno == EINTR) {
        return ConnectState::InProgress;  // interrupted before it looked: ask again next pass
    }
    if (rc < 0) {
        h_.reset();
        return ConnectState::Failed;
    }
    if (rc == 0) {
        return ConnectState::InProgress;
    }
#endif
    int err = 0;
    socklen_t len = sizeof err;
    if (::getsockopt(native(h_.get()), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&err), &len) != 0 ||
        err != 0) {
        h_.reset();
        return ConnectState::Failed;
    }
    return ConnectState::Connected;
}

int TcpSocket::send(const void* data, std::size_t size)
{
    if (!h_.valid()) {
        return -1;
    }
    const auto n = ::send(native(h_.get()), static_cast<const char*>(data), ioSize(size), kNoSignal);
    if (n < 0) {
        return wouldBlock() ? 0 : -1;
    }
    return static_cast<int>(n);
}

int TcpSocket::receive(void* buf, std::size_t size)
{
    if (!h_.valid()) {
        return -1;
    }
    if (size == 0) {
        return 0;
    }
    const auto n = ::recv(native(h_.get()), static_cast<char*>(buf), ioSize(size), 0);
    if (n < 0) {
        return wouldBlock() ? 0 : -1;
    }
    if (n == 0) {
        return kClosed;
    }
    return static_cast<int>(n);
}

void TcpSocket::shutdownSend()
{
    if (h_.valid()) {
#ifdef _WIN32
        ::shutdown(native(h_.get()), SD_SEND);
#else
        ::shutdown(native(h_.get()), SHUT_WR);
#endif
    }
}

Endpoint TcpSocket::localEndpoint() const
{
    return h_.valid() ? boundEndpoint(h_.get()) : Endpoint{};
}

bool TcpListener::open(Endpoint local, int backlog)
{
    initSockets();
#ifdef _WIN32
    // SO_REUSEADDR on Windows would let another program take over the port; exclusive use
    // is the Windows way to the same quick restart.
    constexpr int kReuse = SO_EXCLUSIVEADDRUSE;
#else
    constexpr int kReuse = SO_REUSEADDR;
#endif
    SocketHandle h(makeSocket(SOCK_STREAM));
    if (!h.valid() || !setNonBlocking(h.get()) || !setFlag(h.get(), SOL_SOCKET, kReuse) ||
        !bindTo(h.get(), local) || ::listen(native(h.get()), backlog) != 0) {
        return false;
    }
    h_ = std::move(h);
    return true;
}

Endpoint TcpListener::localEndpoint() const
{
    return h_.valid() ? boundEndpoint(h_.get()) : Endpoint{};
}

std::optional<TcpSocket> TcpListener::accept(Endpoint* peer)
{
    if (!h_.valid()) {
        return std::nullopt;
    }
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
#ifdef __linux__
    // Close-on-exec from the start, so that no connection leaks into a program started later.
    const auto s = ::accept4(native(h_.get()), reinterpret_cast<sockaddr*>(&sa), &len, SOCK_CLOEXEC);
#else
    const auto s = ::accept(native(h_.get()), reinterpret_cast<sockaddr*>(&sa), &len);
#endif
#ifdef _WIN32
    if (s == INVALID_SOCKET) {
        return std::nullopt;
    }
#else
    if (s < 0) {
        return std::nullopt;
    }
#endif
    SocketHandle h(static_cast<NativeSocket>(s));
    if (!setNonBlocking(h.get()) || !keepFromChildren(h.get())) {
        return std::nullopt;
    }
    setFlag(h.get(), IPPROTO_TCP, TCP_NODELAY);
    if (peer != nullptr) {
        *peer = fromSockaddr(sa);
    }
    return TcpSocket(std::move(h));
}

int waitReadable(const int* fds, std::size_t count, int timeoutMs)
{
#ifdef _WIN32
    if (count == 0 || count > FD_SETSIZE) {
        return count == 0 ? 0 : -1;  // select() refuses an empty set and cannot hold more
    }
    fd_set rd;
    FD_ZERO(&rd);
    for (std::size_t i = 0; i < count; ++i) {
        FD_SET(static_cast<SOCKET>(fds[i]), &rd);
    }
    timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    return ::select(0, &rd, nullptr, nullptr, timeoutMs < 0 ? nullptr : &tv);
#else
    std::vector<pollfd> p(count);
    for (std::size_t i = 0; i < count; ++i) {
        p[i] = pollfd{fds[i], POLLIN, 0};
    }
    const int rc = ::poll(p.data(), static_cast<nfds_t>(count), timeoutMs);
    return rc < 0 && errno == EINTR ? 0 : rc;
#endif
}

}  // namespace platform
