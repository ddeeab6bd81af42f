#include "globalbook/Wakeup.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace globalbook {

namespace {

// Without a pipe (the process is out of descriptors) a wait still ends this often, so a
// raised wake-up is noticed late rather than never.
constexpr std::chrono::milliseconds kFallbackLimit{50};

bool prepare(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL, 0);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0 &&
           ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

int pollTimeout(std::optional<std::chrono::milliseconds> limit)
{
    if (!limit) {
        return -1;
    }
    const auto ms = std::clamp<std::chrono::milliseconds::rep>(limit->count(), 0, 24 * 3600 * 1000);
    return static_cast<int>(ms);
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
    if (::poll(fds, count, pollTimeout(limit)) <= 0) {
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

}  // namespace globalbook
