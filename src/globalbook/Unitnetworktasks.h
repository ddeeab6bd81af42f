#pragma once
// The worker thread of the global phone book: connects to the server, receives its messages
// and applies them, pass after pass, until told to stop. It starts running when created.
//
// Between passes it sleeps on the server's socket and the connection's wake-up: a message
// from the server, room for bytes waiting to be sent, a message queued by the user-interface
// thread, a closed link or a stop request ends the sleep, and nothing else does. An idle
// worker therefore costs no processor time. After a failed connect it waits the retry delay,
// which only a stop ends early.
//
// Lifetime: requestStop() only raises the flag, wakes the worker and returns at once (logout,
// a lost exchange link); the owner keeps the object and destroys it later, before the next
// worker is made or at exit. The destructor stops and joins the thread, so no thread
// outlives the objects it uses. Joining costs at most the pass in progress: the retry wait,
// the sleep and a connect still waiting all end as soon as the stop is requested.
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "globalbook/GlobalBookClient.h"
#include "globalbook/StopSignal.h"

namespace globalbook {

class TNetworkTasks {
public:
    struct Options {
        std::chrono::milliseconds retryDelay{5000};  // after a failed connect
        // Called on the worker thread as it goes to sleep, with the sleep's limit (none:
        // until something happens), so that tests and benchmarks can follow its rhythm.
        std::function<void(std::optional<std::chrono::milliseconds> limit)> onSleep;
    };

    explicit TNetworkTasks(GlobalBookClient& client) : TNetworkTasks(client, Options{}) {}
    TNetworkTasks(GlobalBookClient& client, Options options);
    ~TNetworkTasks();
    TNetworkTasks(const TNetworkTasks&) = delete;
    TNetworkTasks& operator=(const TNetworkTasks&) = delete;

    void requestStop();
    bool stopRequested() const { return stop_.requested(); }

private:
    void Execute();
    void sleep(std::optional<std::chrono::milliseconds> limit);
    void waitBeforeRetry();

    GlobalBookClient& client_;
    Options options_;
    StopSignal stop_;
    std::thread thread_;  // last: starts once everything it uses is built
};

}  // namespace globalbook
