#include "pbx/Tcp_conn.h"

#include <algorithm>
#include <cstring>

namespace pbx {

Tcp_conn::Tcp_conn(const platform::Clock& clock, std::size_t sendCapacity, HostResolver::LookUp lookUp)
    : clock_(clock), lookUp_(std::move(lookUp)), sendBuffer_(sendCapacity)
{
}

Tcp_conn::~Tcp_conn() = default;

bool Tcp_conn::configure(std::string_view host, std::uint16_t port)
{
    shutDown();
    host_.assign(host.substr(0, kMaxHost));
    port_ = port;
    resolver_.reset();
    {
        const std::lock_guard<std::mutex> guard(bufferLock_);
        sendCount_ = 0;
    }
    receiveCount_ = 0;
    platform::initSockets();
    return true;
}

void Tcp_conn::shutDown()
{
    socket_.close();
    connectStarted_ = false;
    retryAt_.reset();
    retryPauseMs_ = kFirstRetryMs;
    state_ = State::Idle;
}

int Tcp_conn::enqueue(const char* bytes, std::size_t length)
{
    const std::lock_guard<std::mutex> guard(bufferLock_);
    const std::size_t space = sendBuffer_.size() - static_cast<std::size_t>(sendCount_);
    const std::size_t take = std::min(length, space);
    if (take > 0) {
        std::memcpy(sendBuffer_.data() + sendCount_, bytes, take);
        sendCount_ += static_cast<int>(take);
    }
    return static_cast<int>(take);
}

bool Tcp_conn::nothingToSend() const
{
    const std::lock_guard<std::mutex> guard(bufferLock_);
    return sendCount_ == 0;
}

int Tcp_conn::takeAnswer(char* buffer, std::size_t size)
{
    const int before = receiveCount_;
    const std::size_t take = std::min(size, static_cast<std::size_t>(receiveCount_));
    if (take > 0) {
        std::memcpy(buffer, receiveBuffer_.data(), take);
        std::memmove(receiveBuffer_.data(), receiveBuffer_.data() + take,
                     static_cast<std::size_t>(receiveCount_) - take);
        receiveCount_ -= static_cast<int>(take);
    }
    return before;
}

void Tcp_conn::poll()
{
    if (state_ == State::Idle) {
        if (nothingToSend()) {
            return;
        }
        state_ = State::Connecting;
    }
    if (state_ == State::Connecting) {
        if (stepConnecting()) {
            state_ = State::Sending;
            stepSending();
        }
        return;
    }
    switch (state_) {
        case State::Sending:
            stepSending();
            break;
        case State::Awaiting:
            stepAwaiting();
            break;
        case State::Closing:
            stepClosing();
            break;
        default:
            break;
    }
}

std::optional<platform::Ipv4> Tcp_conn::peerAddress(bool& failed)
{
    failed = true;
    // A host whose last character is a digit is a dotted address and never touches the
    // resolver.
    if (!host_.empty() && host_.back() >= '0' && host_.back() <= '9') {
        return platform::parseIpv4(host_);
    }
    if (host_.empty()) {
        return std::nullopt;
    }
    if (!resolver_) {
        resolver_ = std::make_unique<HostResolver>(lookUp_);
    }
    switch (resolver_->status()) {
        case HostResolver::Status::Resolved:
            return resolver_->address();
        case HostResolver::Status::Failed:
            // A name that cannot be resolved is a failed connect; the next attempt asks again.
            return std::nullopt;
        case HostResolver::Status::Idle:
            resolver_->start(host_);
            break;
        case HostResolver::Status::Pending:
            break;
    }
    failed = false;
    return std::nullopt;
}

// Returns true once connected. A connect that fails or is refused leaves the request in the
// buffer and waits for its pause; the first poll after it makes a new attempt.
bool Tcp_conn::stepConnecting()
{
    if (retryAt_) {
        if (static_cast<std::int32_t>(clock_.now() - *retryAt_) < 0) {
            return false;
        }
        retryAt_.reset();
        if (resolver_ && resolver_->status() == HostResolver::Status::Failed) {
            resolver_->start(host_);
        }
    }
    if (!connectStarted_) {
        bool failed = false;
        const std::optional<platform::Ipv4> address = peerAddress(failed);
        if (!address) {
            return failed ? connectFailed() : false;
        }
        const auto started = socket_.startConnect(platform::Endpoint{*address, port_});
        if (started == platform::TcpSocket::ConnectState::Failed) {
            return connectFailed();
        }
        connectStarted_ = true;
        if (started == platform::TcpSocket::ConnectState::Connected) {
            retryPauseMs_ = kFirstRetryMs;
            return true;
        }
    }
    switch (socket_.pollConnect()) {
        case platform::TcpSocket::ConnectState::Connected:
            retryPauseMs_ = kFirstRetryMs;
            return true;
        case platform::TcpSocket::ConnectState::InProgress:
            return false;
        case platform::TcpSocket::ConnectState::Failed:
            break;
    }
    return connectFailed();
}

// Trying again on every pass would hammer an exchange that refuses (about a thousand connects
// a second); the pause grows to the queue's resend period, so a command never waits longer
// for the connection than it would for its own repetition.
bool Tcp_conn::connectFailed()
{
    socket_.close();
    connectStarted_ = false;
    retryAt_ = clock_.now() + retryPauseMs_;
    retryPauseMs_ = std::min(2 * retryPauseMs_, kLongestRetryMs);
    return false;
}

void Tcp_conn::stepSending()
{
    const std::lock_guard<std::mutex> guard(bufferLock_);
    const int sent = socket_.send(sendBuffer_.data(), static_cast<std::size_t>(sendCount_));
    if (sent < 0) {
        // The request is dropped; the command queue repeats it after its time-out.
        sendCount_ = 0;
        state_ = State::Closing;
        return;
    }
    if (sent > 0) {
        std::memmove(sendBuffer_.data(), sendBuffer_.data() + sent,
                     static_cast<std::size_t>(sendCount_ - sent));
        sendCount_ -= sent;
    }
    if (sendCount_ == 0) {
        state_ = State::Awaiting;
    }
}

void Tcp_conn::stepAwaiting()
{
    const std::size_t space = receiveBuffer_.size() - static_cast<std::size_t>(receiveCount_);
    // A new request, a full answer buffer, the peer's close or an error all end this
    // connection.
    if (!nothingToSend() || space == 0) {
        state_ = State::Closing;
        return;
    }
    const int got = socket_.receive(receiveBuffer_.data() + receiveCount_, space);
    if (got > 0) {
        receiveCount_ += got;
    } else if (got < 0) {
        state_ = State::Closing;
    }
}

void Tcp_conn::stepClosing()
{
    socket_.close();
    connectStarted_ = false;
    state_ = State::Idle;
}

}  // namespace pbx
