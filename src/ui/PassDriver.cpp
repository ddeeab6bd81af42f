#include "ui/PassDriver.h"

#include <QSocketNotifier>
#include <algorithm>

namespace ui {

PassDriver::PassDriver(PassSource source, const platform::Clock& clock, QObject* parent)
    : QObject(parent), source_(std::move(source)), clock_(clock)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &PassDriver::runPass);
}

PassDriver::~PassDriver() = default;

void PassDriver::start()
{
    stopped_ = false;
    requestPass();
}

void PassDriver::stop()
{
    stopped_ = true;
    timer_.stop();
    notifiers_.clear();
    fds_.clear();
}

void PassDriver::requestPass()
{
    if (queued_ || stopped_) {
        return;
    }
    queued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            queued_ = false;
            if (!stopped_) {
                runPass();
            }
        },
        Qt::QueuedConnection);
}

void PassDriver::runPass()
{
    if (running_ || stopped_) {
        return;
    }
    running_ = true;
    source_.pass();
    ++passes_;
    running_ = false;
    if (!stopped_) {
        rearm();
    }
    emit passDone();
}

void PassDriver::rearm()
{
    watch(source_.watchedSockets());
    const platform::Tick now = clock_.now();
    const auto delay = static_cast<std::int32_t>(source_.nextWakeAt() - now);
    timer_.start(std::max<std::int32_t>(0, delay));
}

void PassDriver::watch(const std::vector<int>& fds)
{
    if (fds == fds_) {
        return;
    }
    fds_ = fds;
    notifiers_.clear();
    for (int fd : fds_) {
        auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connect(notifier.get(), &QSocketNotifier::activated, this, &PassDriver::runPass);
        notifiers_.push_back(std::move(notifier));
    }
}

std::vector<int> PassDriver::watchedFds() const
{
    return fds_;
}

}  // namespace ui
