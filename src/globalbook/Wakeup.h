#pragma once
// What the worker thread sleeps on between passes: the server's socket and a wake-up that
// any thread can raise (a message queued by the user-interface thread, a closed link, a stop
// request). One wait covers both, so an idle worker costs nothing until one of them fires.
//
// The wake-up is a self-pipe: its read end is polled together with the socket. Where pipes
// cannot be polled with sockets (Windows), a connected loopback socket pair is to take its
// place behind this same class; nothing outside it knows which it is.
#include <chrono>
#include <optional>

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
    // (none: no limit), and takes the wake-up down. Both false: the limit passed, or a signal
    // interrupted the wait; the caller looks again either way.
    Woken wait(Watch socket, std::optional<std::chrono::milliseconds> limit);

private:
    void takeDown();

    int readEnd_ = -1;
    int writeEnd_ = -1;
};

}  // namespace globalbook
