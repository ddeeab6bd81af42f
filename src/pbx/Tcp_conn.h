#pragma once
// A polled TCP client that carries one request per connection: connect, send the buffered
// bytes, keep what the peer answers until it closes, close. poll() advances one step and
// never blocks: the connect is non-blocking and host names are resolved off the caller's
// thread (numeric addresses never touch the resolver). A refused or failed connect keeps the
// request and tries again after a pause that starts at 100 ms and doubles up to 5 s; a
// connection made, or a new peer, starts the pauses over.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pbx/CommandChannel.h"
#include "pbx/HostResolver.h"
#include "platform/Clock.h"
#include "platform/Socket.h"

namespace pbx {

class Tcp_conn final : public CommandChannel {
public:
    enum class State : std::uint8_t { Idle = 0, Connecting = 1, Sending = 2, Awaiting = 3, Closing = 4 };
    static constexpr std::size_t kBufferSize = 100;
    static constexpr std::size_t kMaxHost = 99;
    static constexpr std::uint32_t kFirstRetryMs = 100;
    static constexpr std::uint32_t kLongestRetryMs = 5000;  // the command queue's resend period

    // `sendCapacity`: size of the send buffer; the PBX link uses 100 bytes. `lookUp`: the name
    // service for host names.
    explicit Tcp_conn(const platform::Clock& clock = platform::systemClock(),
                      std::size_t sendCapacity = kBufferSize,
                      HostResolver::LookUp lookUp = HostResolver::lookUpHost);
    ~Tcp_conn() override;
    Tcp_conn(const Tcp_conn&) = delete;
    Tcp_conn& operator=(const Tcp_conn&) = delete;

    // Sets the peer (dotted IPv4 or host name, cut to 99 characters) and port; closes any
    // connection, empties both buffers and returns to idle.
    bool configure(std::string_view host, std::uint16_t port);
    // Closes the connection and returns to idle; the buffers stay, the retry pauses start over.
    void shutDown();

    // Appends what fits of the bytes to the send buffer (the rest is cut off).
    int enqueue(const char* bytes, std::size_t length) override;
    // One step of the state machine.
    void poll();

    bool nothingToSend() const override;
    bool idle() const { return state_ == State::Idle; }
    // While a failed connect waits for its next attempt: when that attempt is due (a poll
    // before then does nothing). Nothing otherwise.
    std::optional<platform::Tick> retryAt() const { return retryAt_; }
    State state() const { return state_; }
    // Copies up to `size` answer bytes out and removes them; returns the count held before.
    int takeAnswer(char* buffer, std::size_t size);
    int answerCount() const { return receiveCount_; }
    // The socket's descriptor while a connection exists, else -1 (for readiness notifiers).
    int fd() const { return socket_.isOpen() ? socket_.fd() : -1; }
    const std::string& host() const { return host_; }
    std::uint16_t port() const { return port_; }

private:
    void stepIdle();
    bool stepConnecting();
    // A connect failed now: the next attempt waits for the current pause, which then doubles.
    bool connectFailed();
    void stepSending();
    void stepAwaiting();
    void stepClosing();
    // The peer's address once known. Nothing while a name is still being resolved (`failed`
    // false) or when there is none (`failed` true).
    std::optional<platform::Ipv4> peerAddress(bool& failed);

    const platform::Clock& clock_;
    HostResolver::LookUp lookUp_;
    std::string host_;
    std::uint16_t port_ = 0;
    mutable std::mutex bufferLock_;
    platform::TcpSocket socket_;
    bool connectStarted_ = false;
    std::optional<platform::Tick> retryAt_;
    std::uint32_t retryPauseMs_ = kFirstRetryMs;
    State state_ = State::Idle;
    std::vector<char> sendBuffer_;
    int sendCount_ = 0;
    std::array<char, kBufferSize> receiveBuffer_{};
    int receiveCount_ = 0;
    std::unique_ptr<HostResolver> resolver_;
};

}  // namespace pbx
