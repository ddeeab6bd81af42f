#include "app/ModeTimers.h"

#include <algorithm>
#include <array>

namespace app {

namespace {

// A stall longer than this (a suspended machine) is not caught up tick by tick.
constexpr std::uint32_t kMaxCatchUpTicks = 200;

// Timed notices that recompute the mode when they end; a return mode naming one is stale.
constexpr std::array<std::int32_t, 7> kRecomputeWhenDone = {
    mode::QuestionInCall, mode::Unreachable, mode::InvalidNumber, mode::NoFurtherCall,
    mode::LiftToPickUp,   mode::QueueFull,   mode::Redirecting};

bool contains(const auto& list, std::int32_t m)
{
    return std::find(list.begin(), list.end(), m) != list.end();
}

// True when `a` lies strictly before `b` on the wrapping tick scale.
bool before(platform::Tick a, platform::Tick b)
{
    return static_cast<std::int32_t>(b - a) > 0;
}

}  // namespace

ModeTimers::ModeTimers(const platform::Clock& clock, DisplayModes& modes, ModeRules& rules,
                       const telephony::CallTracking& calls, telephony::Konferencja& conference,
                       Redialer& redialer)
    : clock_(clock),
      modes_(modes),
      rules_(rules),
      calls_(calls),
      conference_(conference),
      redialer_(redialer),
      nextRing_(clock.now() + kRingPeriodMs)
{
    modes_.onTimeoutStarting([this] { timeoutStarting(); });
}

ModeTimers::~ModeTimers()
{
    modes_.onTimeoutStarting(nullptr);
}

bool ModeTimers::ringBusy() const
{
    return calls_.ringing || ringLamp_ || modes_.modeTimeout() > 0 || autoRedialDue_ != 0 ||
           noPermissionUntil_.has_value() || conference_.nextNoticeEnd().has_value();
}

void ModeTimers::run()
{
    running_ = true;
    runDue();
    running_ = false;
}

// A time-out is about to start. The ticks owed since the last pass belong to what was shown
// before it, so they run first. With nothing else keeping the 50 ms rhythm (no ring, no
// other time-out, no notice) its phase is invisible, and it restarts now so that the mode
// gets its whole time; otherwise the rhythm stays, as a running window timer would.
void ModeTimers::timeoutStarting()
{
    if (running_) {
        return;
    }
    run();
    if (!ringBusy()) {
        nextRing_ = clock_.now() + kRingPeriodMs;
    }
}

void ModeTimers::runDue()
{
    const platform::Tick now = clock_.now();
    if (clearDue_ && !before(now, *clearDue_)) {
        clearDue_.reset();
        timerClear();
    }
    if (before(now, nextRing_)) {
        return;
    }
    const std::uint32_t due = platform::ticksSince(now, nextRing_) / kRingPeriodMs + 1;
    if (!ringBusy() || due > kMaxCatchUpTicks) {
        // Nothing observable but the blink phase: move it on without replaying the ticks.
        blink_ = static_cast<int>((static_cast<std::uint32_t>(blink_) + due) % kBlinkCycle);
        nextRing_ += due * kRingPeriodMs;
        if (ringBusy()) {
            timerRingTick();
        }
        return;
    }
    for (std::uint32_t i = 0; i < due; ++i) {
        nextRing_ += kRingPeriodMs;
        timerRingTick();
    }
}

std::optional<platform::Tick> ModeTimers::nextDue() const
{
    std::optional<platform::Tick> next;
    if (ringBusy()) {
        next = nextRing_;
    }
    if (clearDue_ && (!next || before(*clearDue_, *next))) {
        next = clearDue_;
    }
    return next;
}

void ModeTimers::timerRingTick()
{
    const platform::Tick now = clock_.now();
    blink_ = (blink_ + 1) % kBlinkCycle;
    endNotices(now);
    const bool lamp = calls_.ringing && blink_ <= 12 && (blink_ & 1) != 0;
    if (lamp != ringLamp_) {
        ringLamp_ = lamp;
        modes_.changed();
    }
    if (autoRedialDue_ != 0 && before(autoRedialDue_, now)) {
        startAutoRedial(redialSeconds_);
        redialer_.redialNow();
    }
    countDownMode();
}

void ModeTimers::endNotices(platform::Tick now)
{
    if (noPermissionUntil_ && !before(now, *noPermissionUntil_)) {
        noPermissionUntil_.reset();
        modes_.changed();
    }
    if (conference_.endNotices(now)) {
        modes_.changed();
    }
}

void ModeTimers::countDownMode()
{
    if (modes_.modeTimeout() <= 0) {
        return;
    }
    modes_.setModeTimeout(modes_.modeTimeout() - 1);
    if (modes_.modeTimeout() > 0) {
        return;
    }
    const std::int32_t m = modes_.displayMode();
    if (contains(kRecomputeWhenDone, m)) {
        rules_.recompute();
    } else if (m == mode::GroupFailed || m == mode::ConferenceFailed) {
        modes_.SetMode(mode::Idle);
    } else if (contains(kRecomputeWhenDone, modes_.returnMode) || modes_.returnMode == mode::GroupFailed ||
               modes_.returnMode == mode::ConferenceFailed) {
        modes_.returnMode = 0;
    }
}

void ModeTimers::startAutoRedial(std::uint32_t intervalSeconds)
{
    autoRedialDue_ = clock_.now() + intervalSeconds * 1000u;
    if (autoRedialDue_ == 0) {
        autoRedialDue_ = 1;  // 0 means "off"
    }
}

void ModeTimers::startNoPermissionNotice()
{
    noPermissionUntil_ = clock_.now() + kNoPermissionMs;
    modes_.changed();
}

void ModeTimers::ringLampOff()
{
    if (ringLamp_) {
        ringLamp_ = false;
        modes_.changed();
    }
}

void ModeTimers::startClearTimer()
{
    clearDue_ = clock_.now() + kClearDelayMs;
}

void ModeTimers::timerClear()
{
    if (modes_.displayMode() == mode::NumberEntry) {
        modes_.typedNumber.clear();
        modes_.SetMode(modes_.returnMode != 0 ? modes_.returnMode : mode::Idle);
        ++clearsDone_;
    } else if (modes_.displayMode() == mode::RedirectEntry) {
        modes_.redirectNumber.clear();
        modes_.SetMode(modes_.redirectReturnMode);
        ++clearsDone_;
    }
}

}  // namespace app
