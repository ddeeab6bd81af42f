#include "globalbook/Client_conn.h"

#include <utility>

namespace globalbook {

platform::TcpSocket::ConnectState ClientConn::finishConnect(platform::TcpSocket& sock,
                                                            platform::TcpSocket::ConnectState state,
                                                            const StopSignal& stop)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + options_.connectTimeout;
    while (state == platform::TcpSocket::ConnectState::InProgress) {
        const auto now = Clock::now();
        if (stop.requested() || now >= deadline) {
            return platform::TcpSocket::ConnectState::Failed;
        }
        // Writable once the server accepts or refuses; a wake-up lets the stop be seen.
        wakeup_.wait(Wakeup::Watch{sock.fd(), false, true},
                     std::chrono::ceil<std::chrono::milliseconds>(deadline - now));
        state = sock.pollConnect();
    }
    return state;
}

ClientConn::ClientConn(Options options) : options_(options), protocol_(options.sendLimit)
{
    platform::initSockets();
}

bool ClientConn::connect(std::string_view address, std::uint16_t port, const StopSignal* stop,
                         std::string_view greeting)
{
    const auto ip = platform::parseIpv4(address);
    if (!ip) {
        return false;
    }
    return connect(platform::Endpoint{*ip, port}, stop, greeting);
}

bool ClientConn::connect(platform::Endpoint to, const StopSignal* stop, std::string_view greeting)
{
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(mutex_);
        if (connected_) {
            closeLocked();
        }
        generation = generation_;
    }
    const StopSignal never;
    platform::TcpSocket sock;
    const auto state = finishConnect(sock, sock.startConnect(to), stop ? *stop : never);
    if (state != platform::TcpSocket::ConnectState::Connected) {
        return false;
    }
    std::lock_guard lock(mutex_);
    if (generation != generation_) {
        return false;
    }
    sock_ = std::move(sock);
    connected_ = true;
    greeted_ = false;
    protocol_.queueFront(greeting);
    return true;
}

void ClientConn::close()
{
    {
        std::lock_guard lock(mutex_);
        closeLocked();
    }
    // The worker may be asleep on the socket just closed: it must find out, and reconnect
    // when the settings say so.
    wakeup_.raise();
}

void ClientConn::closeLocked()
{
    sock_.close();
    protocol_.clear();
    connected_ = false;
    greeted_ = false;
    ++generation_;
}

bool ClientConn::isConnected() const
{
    std::lock_guard lock(mutex_);
    return connected_;
}

bool ClientConn::queueMessage(std::string_view payload)
{
    {
        std::lock_guard lock(mutex_);
        if (!protocol_.queueMessage(payload)) {
            return false;
        }
    }
    wakeup_.raise();
    return true;
}

void ClientConn::greetingAnswered()
{
    std::lock_guard lock(mutex_);
    greeted_ = connected_;
}

ClientConn::QueueResult ClientConn::queueIfGreeted(std::string_view payload)
{
    {
        std::lock_guard lock(mutex_);
        if (!greeted_) {
            return QueueResult::NotGreeted;
        }
        if (!protocol_.queueMessage(payload)) {
            return QueueResult::Full;
        }
    }
    wakeup_.raise();
    return QueueResult::Queued;
}

bool ClientConn::receiveLocked(bool& activity)
{
    char buf[kReadSize];
    for (int i = 0; i < options_.readsPerPoll; ++i) {
        const int n = sock_.receive(buf, sizeof buf);
        if (n == 0) {
            return true;
        }
        if (n < 0) {
            // The peer closed, reset or the socket failed: there is no coming back from any
            // of these on a stream socket.
            return false;
        }
        protocol_.received(std::string_view(buf, static_cast<std::size_t>(n)));
        activity = true;
    }
    return true;
}

bool ClientConn::flushLocked(bool& activity)
{
    if (!protocol_.hasPendingSend()) {
        return true;
    }
    const std::string_view waiting = protocol_.pendingSend();
    const int n = sock_.send(waiting.data(), waiting.size());
    if (n < 0) {
        return false;
    }
    if (n > 0) {
        protocol_.consumeSent(static_cast<std::size_t>(n));
        activity = true;
    }
    return true;
}

ClientConn::PollResult ClientConn::pollOnce()
{
    std::lock_guard lock(mutex_);
    PollResult result;
    if (!connected_) {
        return result;
    }
    const bool up = receiveLocked(result.activity) && flushLocked(result.activity);
    // What arrived before the link went down is still handed on.
    const auto extracted = protocol_.extractFrames(queue_);
    if (!up || extracted.malformed) {
        closeLocked();
    }
    result.connected = connected_;
    return result;
}

std::optional<std::string> ClientConn::takeMessage()
{
    std::lock_guard lock(mutex_);
    return queue_.take();
}

void ClientConn::waitForWork(bool watchLink, std::optional<std::chrono::milliseconds> limit)
{
    Wakeup::Watch watch;
    {
        std::lock_guard lock(mutex_);
        if (watchLink && connected_) {
            watch = Wakeup::Watch{sock_.fd(), true, protocol_.hasPendingSend()};
        }
    }
    // No lock while asleep. A close() meanwhile raises the wake-up after closing the socket,
    // so the wait ends whatever became of the descriptor it watches.
    wakeup_.wait(watch, limit);
}

bool ClientConn::hasMessages() const
{
    std::lock_guard lock(mutex_);
    return !queue_.empty();
}

}  // namespace globalbook
