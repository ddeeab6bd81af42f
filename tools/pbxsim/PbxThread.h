#pragma once
// Runs an exchange on its own thread for the program's console: the thread polls and
// waits for its sockets; everyone else reaches the exchange through locked().
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "PbxSim.h"

namespace pbxsim {

class PbxThread {
public:
    explicit PbxThread(PbxSim& sim) : sim_(sim) {}
    ~PbxThread() { stop(); }
    PbxThread(const PbxThread&) = delete;
    PbxThread& operator=(const PbxThread&) = delete;

    // Runs on the exchange's thread after every pass, under the lock (the demo scenario).
    void setEachPass(std::function<void(PbxSim&)> hook) { eachPass_ = std::move(hook); }
    void start();
    void stop();

    template <class F>
    auto locked(F&& f)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return f(sim_);
    }

private:
    void run();

    PbxSim& sim_;
    std::mutex mutex_;
    std::atomic<bool> stopping_{false};
    std::function<void(PbxSim&)> eachPass_;
    std::thread thread_;
};

}  // namespace pbxsim
