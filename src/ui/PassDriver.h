#pragma once
// Runs the brain's passes when there is something to do and never otherwise: when a watched
// socket becomes readable, when the brain's next deadline comes (one single-shot precise
// timer), and once after user input (requests made before that pass runs share it). There is
// no periodic timer: with nothing due the thread sleeps in the event loop.
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Clock.h"

class QSocketNotifier;

namespace ui {

struct PassSource {
    std::function<void()> pass;
    std::function<platform::Tick()> nextWakeAt;
    std::function<std::vector<int>()> watchedSockets;
};

class PassDriver : public QObject {
    Q_OBJECT
public:
    PassDriver(PassSource source, const platform::Clock& clock, QObject* parent = nullptr);
    ~PassDriver() override;

    // The first pass runs from the event loop, then the driver keeps itself armed.
    void start();
    // Stops every trigger (at shutdown, before the brain goes).
    void stop();
    // After user input: one pass soon, shared by every request made before it runs.
    void requestPass();
    // Runs a pass now and re-arms.
    void runPass();

    std::uint64_t passes() const { return passes_; }
    // Milliseconds until the armed deadline, -1 when none (for tests).
    int armedDelayMs() const { return timer_.isActive() ? timer_.remainingTime() : -1; }
    std::vector<int> watchedFds() const;

signals:
    void passDone();

private:
    void rearm();
    void watch(const std::vector<int>& fds);

    PassSource source_;
    const platform::Clock& clock_;
    QTimer timer_;
    std::vector<std::unique_ptr<QSocketNotifier>> notifiers_;
    std::vector<int> fds_;
    bool queued_ = false;
    bool running_ = false;
    bool stopped_ = true;
    std::uint64_t passes_ = 0;
};

}  // namespace ui
