#pragma once
// A stop request that also ends waits early: the worker's pauses (the retry delay after a
// failed connect, the short idle pause, the connect itself) wait on it, so telling the
// worker to stop never costs more than the pass it is in.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace globalbook {

class StopSignal {
public:
    void request();
    bool requested() const;
    // Waits up to `duration`; true when a stop was requested (before or during the wait).
    bool waitFor(std::chrono::milliseconds duration) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stop_ = false;
};

}  // namespace globalbook
