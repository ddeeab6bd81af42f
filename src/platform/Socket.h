#pragma once
// Thin RAII wrappers over non-blocking IPv4 sockets. Every call returns at once; results are
// counts or flags (-1 error, 0 nothing waiting) as the callers poll again on their next pass.
// Every endpoint comes from the caller: nothing here knows a real address or port.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// An IPv4 address in host byte order.
struct Ipv4 {
    std::uint32_t value = 0;
    static constexpr Ipv4 any() { return Ipv4{0}; }
    static constexpr Ipv4 loopback() { return Ipv4{0x7F000001u}; }
    static constexpr Ipv4 broadcast() { return Ipv4{0xFFFFFFFFu}; }
    friend bool operator==(Ipv4, Ipv4) = default;
};

struct Endpoint {
    Ipv4 address;
    std::uint16_t port = 0;
    friend bool operator==(const Endpoint&, const Endpoint&) = default;
};

// Dotted-quad text to an address; nothing for anything else (names are not resolved here).
std::optional<Ipv4> parseIpv4(std::string_view text);
std::string formatIpv4(Ipv4 address);

// Starts the socket library where the platform needs it (Windows); harmless elsewhere.
void initSockets();

using NativeSocket = std::intptr_t;
inline constexpr NativeSocket kNoSocket = -1;

// Owns one OS socket and closes it on destruction.
class SocketHandle {
public:
    SocketHandle() = default;
    explicit SocketHandle(NativeSocket s) : s_(s) {}
    ~SocketHandle() { reset(); }
    SocketHandle(SocketHandle&& o) noexcept : s_(o.release()) {}
    SocketHandle& operator=(SocketHandle&& o) noexcept;
    SocketHandle(const SocketHandle&) = delete;
    SocketHandle& operator=(const SocketHandle&) = delete;

    bool valid() const { return s_ != kNoSocket; }
    NativeSocket get() const { return s_; }
    // The descriptor for poll()/QSocketNotifier.
    int fd() const { return static_cast<int>(s_); }
    NativeSocket release();
    void reset(NativeSocket s = kNoSocket);

private:
    NativeSocket s_ = kNoSocket;
};

class UdpSocket {
public:
    struct Options {
        bool broadcast = false;     // allowed to send to 255.255.255.255
        bool reuseAddress = false;  // several listeners may share the port
    };
    // Opens a non-blocking UDP socket bound to `local` (port 0: an ephemeral port).
    bool open(Endpoint local, Options options);
    void close() { h_.reset(); }
    bool isOpen() const { return h_.valid(); }
    int fd() const { return h_.fd(); }
    // The bound endpoint (useful after binding port 0).
    Endpoint localEndpoint() const;

    // Bytes sent, or -1.
    int sendTo(const void* data, std::size_t size, Endpoint to);
    // One datagram: its size (0 for an empty one), -1 when none is waiting or on error.
    // `truncated` (when given) tells whether the datagram was longer than the buffer.
    int receiveFrom(void* buf, std::size_t size, Endpoint& from, bool* truncated = nullptr);
    // True when a datagram is waiting.
    bool readable() const;

private:
    SocketHandle h_;
};

class TcpSocket {
public:
    enum class ConnectState { Failed, InProgress, Connected };

    TcpSocket() = default;
    explicit TcpSocket(SocketHandle h) : h_(std::move(h)) {}

    // Starts a non-blocking connect. Whatever connection the socket held is closed first,
    // also when the new attempt fails at once.
    ConnectState startConnect(Endpoint to);
    // Completes a connect started earlier; InProgress until the peer answers.
    ConnectState pollConnect();

    // Bytes sent (possibly fewer than asked), 0 when the socket cannot take more now, -1 error.
    int send(const void* data, std::size_t size);
    // Bytes received, 0 when nothing is waiting, -1 on error, -2 when the peer closed.
    int receive(void* buf, std::size_t size);
    static constexpr int kClosed = -2;

    void close() { h_.reset(); }
    // Shuts the sending direction (the peer reads end of stream).
    void shutdownSend();
    bool isOpen() const { return h_.valid(); }
    int fd() const { return h_.fd(); }
    // This end's address and port (nothing when closed).
    Endpoint localEndpoint() const;

private:
    SocketHandle h_;
};

class TcpListener {
public:
    // Listens on `local` (port 0: ephemeral) with address reuse; non-blocking.
    bool open(Endpoint local, int backlog = 16);
    void close() { h_.reset(); }
    bool isOpen() const { return h_.valid(); }
    int fd() const { return h_.fd(); }
    Endpoint localEndpoint() const;
    // A connected non-blocking socket, or nothing when no connection is waiting.
    std::optional<TcpSocket> accept(Endpoint* peer = nullptr);

private:
    SocketHandle h_;
};

// Waits up to `timeoutMs` for any of `fds` to become readable (tools and tests; the GUI never
// waits; a negative `timeoutMs` waits without limit). Returns the number of readable
// descriptors, 0 on time-out or interruption, -1 on error.
int waitReadable(const int* fds, std::size_t count, int timeoutMs);

}  // namespace platform
