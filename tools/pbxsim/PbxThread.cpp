/*
 * Drives a PbxSim on a background thread. Each pass polls and runs the hook under the mutex, then
 * waits for socket activity outside the lock, so locked() callers get their turn between passes.
 */
#include "PbxThread.h"

namespace pbxsim {

void PbxThread::start()
{
    if (thread_.joinable()) {
        return;
    }
    // Reset so that a thread stopped earlier can be started again.
    stopping_ = false;
    thread_ = std::thread([this] { run(); });
}

void PbxThread::stop()
{
    stopping_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
}

void PbxThread::run()
{
    while (!stopping_) {
        std::vector<int> fds;
        int waitMs = 50;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            sim_.poll();
            if (eachPass_) {
                eachPass_(sim_);
            }
            fds = sim_.fds();
            const long next = sim_.msToNextTimer();
            // Shortens the 50 ms wait to the next timer; for example, a held frame due in 12 ms
            // makes it 12.
            if (next >= 0 && next < waitMs) {
                waitMs = static_cast<int>(next);
            }
        }
        // Bounded wait so that stop() and console actions are never kept waiting long.
        platform::waitReadable(fds.data(), fds.size(), waitMs);
    }
}

}  // namespace pbxsim
