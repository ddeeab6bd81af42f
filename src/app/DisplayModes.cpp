#include "app/DisplayModes.h"

namespace app {

void DisplayModes::SetMode(std::int32_t m, int seconds)
{
    if (seconds > 0 && timeoutStarting_) {
        timeoutStarting_();
    }
    displayMode_ = m;
    if (seconds > 0) {
        modeTimeout_ = seconds * kTicksPerSecond;
    }
    if (m == mode::Idle) {
        waitingSelection = 0;
        returnMode = 0;
        leftKey_.clear();
        rightKey_.clear();
    }
    changed();
}

void DisplayModes::SkinAsk(bool show, std::int32_t m, const std::string& message, const std::string& left,
                           const std::string& right)
{
    if (!show) {
        clearSoftKeys();
        return;
    }
    question_ = message;
    leftKey_ = left;
    rightKey_ = right;
    displayMode_ = m;
    changed();
}

void DisplayModes::clearSoftKeys()
{
    leftKey_.clear();
    rightKey_.clear();
    changed();
}

void DisplayModes::setWaitingSelection(std::int32_t s)
{
    waitingSelection = s;
    changed();
}

}  // namespace app
