#pragma once
// The window's two timers on the brain's clock: TimerRing (every 50 ms: mode time-outs,
// the ring lamp, AutoRedial, the no-permission and conference notices) and TimerClear (2 s after the red key
// is pressed: the long press clears the whole number).
#include <cstdint>
#include <optional>

#include "app/DisplayModes.h"
#include "app/ModeRules.h"
#include "platform/Clock.h"
#include "telephony/CallTracking.h"
#include "telephony/Konferencja.h"

namespace app {

// What AutoRedial does when its time comes.
class Redialer {
public:
    virtual ~Redialer() = default;
    virtual void redialNow() = 0;
};

class ModeTimers {
public:
    static constexpr std::uint32_t kRingPeriodMs = 50;
    static constexpr std::uint32_t kClearDelayMs = 2000;
    static constexpr int kBlinkCycle = 21;
    static constexpr std::uint32_t kNoPermissionMs = 3000;

    ModeTimers(const platform::Clock& clock, DisplayModes& modes, ModeRules& rules,
               const telephony::CallTracking& calls, telephony::Konferencja& conference, Redialer& redialer);
    ~ModeTimers();
    ModeTimers(const ModeTimers&) = delete;
    ModeTimers& operator=(const ModeTimers&) = delete;

    // Runs every timer period that has come by now. Called at the start of each pass.
    void run();
    // When the timers next have something to do; nothing when only the blink counter would move.
    std::optional<platform::Tick> nextDue() const;

    // AutoRedial: on with the interval from now, or off.
    void startAutoRedial(std::uint32_t intervalSeconds);
    void stopAutoRedial() { autoRedialDue_ = 0; }
    bool autoRedialActive() const { return autoRedialDue_ != 0; }
    platform::Tick autoRedialDue() const { return autoRedialDue_; }
    void setRedialSeconds(std::uint32_t s) { redialSeconds_ = s; }
    std::uint32_t redialSeconds() const { return redialSeconds_; }

    // The no-permission notice, shown for 3 s.
    void startNoPermissionNotice();
    bool noPermissionNotice() const { return noPermissionUntil_.has_value(); }

    // TimerClear.
    void startClearTimer();
    void stopClearTimer() { clearDue_.reset(); }
    // How many times TimerClear has cleared a number: a press of the red key that outlived
    // it has done its work.
    int clearsDone() const { return clearsDone_; }

    bool ringLamp() const { return ringLamp_; }
    void ringLampOff();
    int blinkCounter() const { return blink_; }

private:
    void timeoutStarting();
    void runDue();
    void timerRingTick();
    void endNotices(platform::Tick now);
    void countDownMode();
    void timerClear();
    bool ringBusy() const;

    const platform::Clock& clock_;
    DisplayModes& modes_;
    ModeRules& rules_;
    const telephony::CallTracking& calls_;
    telephony::Konferencja& conference_;
    Redialer& redialer_;
    platform::Tick nextRing_;
    bool running_ = false;  // inside run(): a mode set by a tick is already on time
    int blink_ = 0;
    bool ringLamp_ = false;
    platform::Tick autoRedialDue_ = 0;
    std::uint32_t redialSeconds_ = 10;
    std::optional<platform::Tick> noPermissionUntil_;
    std::optional<platform::Tick> clearDue_;
    int clearsDone_ = 0;
};

}  // namespace app
