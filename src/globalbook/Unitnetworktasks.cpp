#include "globalbook/Unitnetworktasks.h"

namespace globalbook {

TNetworkTasks::TNetworkTasks(GlobalBookClient& client, Timing timing)
    : client_(client), timing_(timing), thread_([this] { Execute(); })
{
}

TNetworkTasks::~TNetworkTasks()
{
    stop_.request();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void TNetworkTasks::Execute()
{
    while (!stop_.requested()) {
        switch (client_.runPass(&stop_)) {
            case GlobalBookClient::PassOutcome::Busy:
                break;
            case GlobalBookClient::PassOutcome::Idle:
                stop_.waitFor(timing_.idlePause);
                break;
            case GlobalBookClient::PassOutcome::ConnectFailed:
                stop_.waitFor(timing_.retryDelay);
                break;
        }
    }
}

}  // namespace globalbook
