#include "globalbook/Unitnetworktasks.h"

#include <utility>

namespace globalbook {

TNetworkTasks::TNetworkTasks(GlobalBookClient& client, Options options)
    : client_(client), options_(std::move(options)), thread_([this] { Execute(); })
{
}

TNetworkTasks::~TNetworkTasks()
{
    requestStop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void TNetworkTasks::requestStop()
{
    stop_.request();
    // After the flag: a worker that wakes up finds it raised.
    client_.wake();
}

void TNetworkTasks::Execute()
{
    while (!stop_.requested()) {
        switch (client_.runPass(&stop_)) {
            case GlobalBookClient::PassOutcome::Busy:
                break;
            case GlobalBookClient::PassOutcome::Idle:
                sleep(std::nullopt);
                break;
            case GlobalBookClient::PassOutcome::ConnectFailed:
                waitBeforeRetry();
                break;
        }
    }
}

void TNetworkTasks::sleep(std::optional<std::chrono::milliseconds> limit)
{
    if (options_.onSleep) {
        options_.onSleep(limit);
    }
    client_.waitForWork(limit);
}

void TNetworkTasks::waitBeforeRetry()
{
    // Messages queued meanwhile wake the worker too; they wait for the next connect, and so
    // does the worker.
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + options_.retryDelay;
    for (auto now = Clock::now(); now < until && !stop_.requested(); now = Clock::now()) {
        sleep(std::chrono::ceil<std::chrono::milliseconds>(until - now));
    }
}

}  // namespace globalbook
