#include "app/NumberTyping.h"

namespace app {

std::string numberFromText(std::string_view text, std::size_t limit)
{
    std::string number;
    for (const char c : text) {
        if (number.size() >= limit) {
            break;
        }
        if (c >= '0' && c <= '9') {
            number += c;
        } else if (c == '+' && number.empty()) {
            number = "00";
        }
    }
    if (number.size() > limit) {
        number.resize(limit);
    }
    return number;
}

void NumberTyping::addTyped(char c)
{
    const std::int32_t m = modes_.displayMode();
    if (m == mode::ConferenceInfo) {
        modes_.returnMode = mode::ConferenceInfo;
    }
    if (m == mode::ConferenceStarting || m == mode::QuestionAddToConference || m == mode::GroupConnecting) {
        return;
    }
    if (m != mode::NumberEntry && modes_.returnMode == 0) {
        modes_.returnMode = m;
        modes_.typedNumber.clear();
    }
    modes_.SetMode(mode::NumberEntry);
    if (modes_.typedNumber.size() < DisplayModes::kMaxTypedNumber) {
        modes_.typedNumber += c;
    }
}

void NumberTyping::addRedirect(char c)
{
    if (modes_.displayMode() != mode::RedirectEntry) {
        modes_.redirectNumber.clear();
        modes_.redirectReturnMode = modes_.displayMode();
        modes_.SetMode(mode::RedirectEntry);
    }
    if (modes_.redirectNumber.size() < DisplayModes::kMaxRedirectNumber) {
        modes_.redirectNumber += c;
        modes_.changed();
    }
}

void NumberTyping::eraseTyped()
{
    std::string& typed = modes_.typedNumber;
    if (!typed.empty()) {
        typed.pop_back();
    }
    if (typed.empty()) {
        modes_.SetMode(modes_.returnMode != 0 ? modes_.returnMode : mode::Idle);
    } else {
        modes_.changed();
    }
}

bool NumberTyping::eraseRedirect()
{
    if (modes_.redirectNumber.empty()) {
        return false;
    }
    modes_.redirectNumber.pop_back();
    modes_.changed();
    return true;
}

bool NumberTyping::paste(std::string_view text)
{
    const std::int32_t m = modes_.displayMode();
    if (m == mode::RedirectEntry) {
        std::string target = numberFromText(text, DisplayModes::kMaxRedirectNumber);
        if (target.empty()) {
            return false;
        }
        modes_.redirectNumber = std::move(target);
        modes_.changed();
        return true;
    }
    if (m != mode::Idle && m != mode::NumberEntry) {
        return false;
    }
    std::string number = numberFromText(text, kMaxPasted);
    if (number.starts_with(kHomeCountry)) {
        number.erase(0, kHomeCountry.size());
    }
    // A paste never makes a number longer than one the keys could type, and text without a
    // number keeps what was typed.
    if (number.size() > DisplayModes::kMaxTypedNumber) {
        number.resize(DisplayModes::kMaxTypedNumber);
    }
    if (number.empty()) {
        return false;
    }
    modes_.typedNumber = std::move(number);
    modes_.SetMode(mode::NumberEntry);
    return true;
}

}  // namespace app
