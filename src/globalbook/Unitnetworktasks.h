#pragma once
// The worker thread of the global phone book: connects to the server, receives its messages
// and applies them, pass after pass, until told to stop. It starts running when created.
//
// Lifetime: requestStop() only raises the flag and returns at once (logout, a lost exchange
// link); the owner keeps the object and destroys it later, before the next worker is made
// or at exit. The destructor stops and joins the thread, so no thread outlives the objects
// it uses. Joining costs at most the pass in progress: the retry wait, the idle pause and a
// connect still waiting all end as soon as the stop is requested.
#include <chrono>
#include <thread>

#include "globalbook/GlobalBookClient.h"
#include "globalbook/StopSignal.h"

namespace globalbook {

class TNetworkTasks {
public:
    struct Timing {
        std::chrono::milliseconds retryDelay{5000};  // after a failed connect
        std::chrono::milliseconds idlePause{2};      // after a pass with nothing to do
    };

    explicit TNetworkTasks(GlobalBookClient& client) : TNetworkTasks(client, Timing{}) {}
    TNetworkTasks(GlobalBookClient& client, Timing timing);
    ~TNetworkTasks();
    TNetworkTasks(const TNetworkTasks&) = delete;
    TNetworkTasks& operator=(const TNetworkTasks&) = delete;

    void requestStop() { stop_.request(); }
    bool stopRequested() const { return stop_.requested(); }

private:
    void Execute();

    GlobalBookClient& client_;
    Timing timing_;
    StopSignal stop_;
    std::thread thread_;  // last: starts once everything it uses is built
};

}  // namespace globalbook
