#include "globalbook/Wakeup.h"

#include <algorithm>

#ifdef _WIN32
#include <winsock2.h>

#include <thread>
#else
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace globalbook {

namespace {

// Without a working wake-up (the process is out of descriptors) a wait still ends this often,
// so a raised wake-up is noticed late rather than never.
constexpr std::chrono::milliseconds kFallbackLimit{50};

// Milliseconds for the system's wait, -1 for none.
int waitTimeout(std::optional<std::chrono::milliseconds> limit)
{
    if (!limit) {
        return -1;
    }
    const auto ms = std::clamp<std::chrono::milliseconds::rep>(limit->count(), 0, 24 * 3600 * 1000);
    return static_cast<int>(ms);
}

}  // namespace

#ifdef _WIN32

namespace {

// Setting up the pair takes microseconds on loopback; this only bounds a fault.
constexpr int kPairSetupMs = 2000;

int selectSets(fd_set* read, fd_set* write, fd_set* except, int timeoutMs)
{
    timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    return ::select(0, read, write, except, timeoutMs < 0 ? nullptr : &tv);
}

bool completeConnect(platform::TcpSocket& sock)
{
    // Each round either ends the connect or waits until the socket says it has ended.
    for (int round = 0; round < 3; ++round) {
        const auto state = sock.pollConnect();
        if (state != platform::TcpSocket::ConnectState::InProgress) {
            return state == platform::TcpSocket::ConnectState::Connected;
        }
        fd_set write;
        fd_set except;
        FD_ZERO(&write);
        FD_ZERO(&except);
        FD_SET(static_cast<SOCKET>(sock.fd()), &write);
        FD_SET(static_cast<SOCKET>(sock.fd()), &except);
        if (selectSets(nullptr, &write, &except, kPairSetupMs) <= 0) {
            return false;
        }
    }
    return false;
}

// `raiser` connected to `waiter` over loopback through a listener that lives only for this.
// The connection taken must be the raiser's own: another local program may connect to the
// short-lived listener as well, and its bytes must never pass for a wake-up.
bool connectPair(platform::TcpSocket& raiser, platform::TcpSocket& waiter)
{
    platform::TcpListener listener;
    if (!listener.open(platform::Endpoint{platform::Ipv4::loopback(), 0}, 1) ||
        raiser.startConnect(listener.localEndpoint()) == platform::TcpSocket::ConnectState::Failed) {
        return false;
    }
    const int listening = listener.fd();
    if (platform::waitReadable(&listening, 1, kPairSetupMs) != 1) {
        return false;
    }
    platform::Endpoint peer;
    auto accepted = listener.accept(&peer);
    if (!accepted || !completeConnect(raiser) || peer != raiser.localEndpoint()) {
        return false;
    }
    waiter = std::move(*accepted);
    return true;
}

}  // namespace

Wakeup::Wakeup()
{
    if (!connectPair(raiser_, waiter_)) {
        raiser_.close();
        waiter_.close();
    }
}

Wakeup::~Wakeup() = default;

void Wakeup::raise()
{
    const char byte = 1;
    // A full buffer (nothing sent) leaves the waiter readable all the same.
    raiser_.send(&byte, 1);
}

void Wakeup::takeDown()
{
    char buf[64];
    for (;;) {
        const int n = waiter_.receive(buf, sizeof buf);
        if (n < 0) {
            // The pair broke: it would read as raised for ever. Short waits from now on
            // rather than a worker that never sleeps.
            waiter_.close();
            return;
        }
        if (n < static_cast<int>(sizeof buf)) {
            return;
        }
    }
}

Wakeup::Woken Wakeup::wait(Watch socket, std::optional<std::chrono::milliseconds> limit)
{
    const bool hasPair = waiter_.isOpen();
    if (!hasPair && (!limit || *limit > kFallbackLimit)) {
        limit = kFallbackLimit;
    }
    const bool watchSocket = socket.fd >= 0 && (socket.readable || socket.writable);
    const int timeout = waitTimeout(limit);
    Woken woken;
    if (!hasPair && !watchSocket) {
        // select() refuses to wait on nothing.
        std::this_thread::sleep_for(std::chrono::milliseconds(timeout));
        return woken;
    }
    const auto pair = static_cast<SOCKET>(waiter_.fd());
    const auto watched = static_cast<SOCKET>(socket.fd);
    fd_set read;
    fd_set write;
    fd_set except;
    FD_ZERO(&read);
    FD_ZERO(&write);
    FD_ZERO(&except);
    if (hasPair) {
        FD_SET(pair, &read);
    }
    if (watchSocket && socket.readable) {
        FD_SET(watched, &read);
    }
    if (watchSocket && socket.writable) {
        // A connect that fails shows in the exception set, not as writable.
        FD_SET(watched, &write);
        FD_SET(watched, &except);
    }
    if (selectSets(&read, &write, &except, timeout) <= 0) {
        return woken;
    }
    if (hasPair && FD_ISSET(pair, &read)) {
        woken.raised = true;
        takeDown();
    }
    woken.socket =
        watchSocket && (FD_ISSET(watched, &read) || FD_ISSET(watched, &write) || FD_ISSET(watched, &except));
    return woken;
}

#else

namespace {

bool prepare(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL, 0);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0 &&
           ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

}  // namespace

Wakeup::Wakeup()
{
    int ends[2];
    if (::pipe(ends) != 0) {
        return;
    }
    if (!prepare(ends[0]) || !prepare(ends[1])) {
        ::close(ends[0]);
        ::close(ends[1]);
        return;
    }
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
}

Wakeup::~Wakeup()
{
    if (readEnd_ >= 0) {
        ::close(readEnd_);
        ::close(writeEnd_);
    }
}

void Wakeup::raise()
{
    if (writeEnd_ < 0) {
        return;
    }
    const char byte = 1;
    // A full pipe is still readable, so a write that would block loses nothing.
    while (::write(writeEnd_, &byte, 1) < 0 && errno == EINTR) {
    }
}

void Wakeup::takeDown()
{
    char buf[64];
    for (;;) {
        const ssize_t n = ::read(readEnd_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < static_cast<ssize_t>(sizeof buf)) {
            return;
        }
    }
}

Wakeup::Woken Wakeup::wait(Watch socket, std::optional<std::chrono::milliseconds> limit)
{
    pollfd fds[2];
    nfds_t count = 0;
    const bool hasPipe = readEnd_ >= 0;
    if (hasPipe) {
        fds[count++] = pollfd{readEnd_, POLLIN, 0};
    } else if (!limit || *limit > kFallbackLimit) {
        limit = kFallbackLimit;
    }
    const bool watchSocket = socket.fd >= 0 && (socket.readable || socket.writable);
    if (watchSocket) {
        const short events =
            static_cast<short>((socket.readable ? POLLIN : 0) | (socket.writable ? POLLOUT : 0));
        fds[count++] = pollfd{socket.fd, events, 0};
    }
    Woken woken;
    if (::poll(fds, count, waitTimeout(limit)) <= 0) {
        return woken;
    }
    if (hasPipe && fds[0].revents != 0) {
        woken.raised = true;
        takeDown();
    }
    // Hang-up and error count as ready: the next pass finds out what happened.
    woken.socket = watchSocket && fds[count - 1].revents != 0;
    return woken;
}

#endif

}  // namespace globalbook
