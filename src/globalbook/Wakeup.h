#pragma once
// What the worker thread sleeps on between passes: the server's socket and a wake-up that
// any thread can raise (a message queued by the user-interface thread, a closed link, a stop
// request). One wait covers both, so an idle worker costs nothing until one of them fires.
//
// The wake-up is a self-pipe: its read end is polled together with the socket. Windows can
// wait on sockets only, so there it is a connected pair of loopback TCP sockets instead;
// nothing outside this class knows which it is.
#include <chrono>
#include <optional>

#ifdef _WIN32
#include "platform/Socket.h"
#endif

namespace globalbook {

class Wakeup {
public:
    Wakeup();
    ~Wakeup();
    Wakeup(const Wakeup&) = delete;
    Wakeup& operator=(const Wakeup&) = delete;

    // Any thread, never blocks: the wait in progress, or the next one, returns at once.
    // Raised several times before a wait, it still ends only that one wait.
    void raise();

    // A socket to wait on as well; no descriptor: the wake-up alone.
    struct Watch {
        int fd = -1;
        bool readable = false;  // data, end of stream or an error
        bool writable = false;  // room in the socket's send buffer (or a connect finished)
    };
    struct Woken {
        bool raised = false;  // raise() was called since the last wait
        bool socket = false;  // the socket is ready as asked
    };
    // Waits until the socket is ready as asked, the wake-up is raised or `limit` has passed
    // (none: no limit), and takes the wake-up down. One thread at a time waits (the worker). Both false: the
    // limit passed, or a signal interrupted the wait; the caller looks again either way.
    Woken wait(Watch socket, std::optional<std::chrono::milliseconds> limit);

private:
    void takeDown();

#ifdef _WIN32
    platform::TcpSocket raiser_;  // raise() sends a byte here
    platform::TcpSocket waiter_;  // waited on and emptied by takeDown()
#else
    int readEnd_ = -1;
    int writeEnd_ = -1;
#endif
};

}  // namespace globalbook
