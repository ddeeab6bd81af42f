#pragma once
// The display's state machine: which mode the phone face's display is in, the question and
// soft-key texts, and the small pieces of state that go with the modes.
#include <cstdint>
#include <functional>
#include <string>

namespace app {

// The display modes the program selects (names as the face draws them).
namespace mode {
inline constexpr int Idle = 0;
inline constexpr int NumberEntry = 2;
inline constexpr int Dialling = 3;
inline constexpr int ContactSearch = 4;
inline constexpr int DialledList = 5;
inline constexpr int QuestionInCall = 6;
inline constexpr int Unreachable = 7;
inline constexpr int QuestionBusy = 8;
inline constexpr int QuestionCityLineBusy = 9;
inline constexpr int QuestionCityNumberBusy = 10;
inline constexpr int InvalidNumber = 11;
inline constexpr int NoFurtherCall = 12;
inline constexpr int QuestionWaitingLine = 13;
inline constexpr int Connecting = 14;
inline constexpr int LiftToPickUp = 15;
inline constexpr int CallInfo = 16;
inline constexpr int ConferenceInfo = 18;
inline constexpr int QueueFull = 19;
inline constexpr int RedirectEntry = 20;
inline constexpr int Redirecting = 21;
inline constexpr int MissedNotice = 22;
inline constexpr int MissedList = 23;
inline constexpr int ContactNumbers = 24;
inline constexpr int ReceivedList = 25;
inline constexpr int QuestionAutoRedialOff = 26;
inline constexpr int InCall = 27;
inline constexpr int ConferenceStarting = 28;
inline constexpr int QuestionAddToConference = 29;
inline constexpr int QuestionHeld = 30;
inline constexpr int LiftHandset = 31;
inline constexpr int GroupConnecting = 32;
inline constexpr int GroupFailed = 33;
inline constexpr int ConferenceFailed = 34;
}  // namespace mode

class DisplayModes {
public:
    static constexpr int kTicksPerSecond = 20;  // TimerRing runs every 50 ms
    static constexpr std::size_t kMaxTypedNumber = 31;
    static constexpr std::size_t kMaxRedirectNumber = 2;

    // `faceDirty` is raised by every change.
    explicit DisplayModes(bool& faceDirty) : faceDirty_(faceDirty) {}

    std::int32_t displayMode() const { return displayMode_; }
    // Sets the mode; with seconds above 0 the mode ends after that time (a mode set without
    // seconds leaves a running time-out running). Mode 0 also forgets the waiting-call
    // selection, the return mode and the soft keys.
    void SetMode(std::int32_t m, int seconds = 0);
    // A question: stores the message and the two soft-key captions and, with `show`, enters
    // the mode. Without `show` it only clears the soft keys.
    void SkinAsk(bool show, std::int32_t m, const std::string& message, const std::string& left,
                 const std::string& right);
    void clearSoftKeys();

    const std::string& question() const { return question_; }
    const std::string& leftKey() const { return leftKey_; }
    const std::string& rightKey() const { return rightKey_; }

    // Ticks of 50 ms left of a timed mode; 0 or below: none.
    std::int32_t modeTimeout() const { return modeTimeout_; }
    void setModeTimeout(std::int32_t ticks) { modeTimeout_ = ticks; }

    std::int32_t returnMode = 0;
    std::int32_t redirectReturnMode = 0;
    std::int32_t waitingSelection = 0;  // 0 none, 1 second call, 2 third call
    std::string typedNumber;
    std::string redirectNumber;
    // The call information text shown in mode 16 and by the alert.
    std::string callInfo;

    void setWaitingSelection(std::int32_t s);
    void changed() { faceDirty_ = true; }

    // Runs just before a new time-out is stored, so that the timer counting it down can first
    // settle the ticks that came before: a mode set between two passes is not charged with
    // the time the shell slept.
    void onTimeoutStarting(std::function<void()> hook) { timeoutStarting_ = std::move(hook); }

private:
    bool& faceDirty_;
    std::function<void()> timeoutStarting_;
    std::int32_t displayMode_ = mode::Idle;
    std::int32_t modeTimeout_ = 0;
    std::string question_;
    std::string leftKey_;
    std::string rightKey_;
};

}  // namespace app
