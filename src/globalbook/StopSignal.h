#pragma once
// A stop request for the worker thread. Raising it does not end a wait by itself: whoever
// requests the stop also wakes the connection the worker sleeps on (TNetworkTasks does both),
// so telling the worker to stop never costs more than the pass it is in.
#include <atomic>

namespace globalbook {

class StopSignal {
public:
    void request() { stop_.store(true); }
    bool requested() const { return stop_.load(); }

private:
    std::atomic<bool> stop_{false};
};

}  // namespace globalbook
