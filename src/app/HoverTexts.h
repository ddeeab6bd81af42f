#pragma once
// What the face says about the element under the pointer: the text the display shows while
// the pointer rests on a status icon, and the hint that appears beside the pointer.
#include <string>

#include "app/CallParts.h"
#include "app/ConferenceControl.h"

namespace app {

class HoverTexts {
public:
    HoverTexts(CallParts parts, const ConferenceControl& conference) : p_(parts), conference_(conference) {}

    // The display's text over the status icons (76..80), styled; "" for every other element.
    std::string statusText(int element) const;
    // The element's hint, styled; "" when it has none. The help hints only with the option
    // on; the conference icon's information always.
    std::string hint(int element) const;
    // The hint over a waiting call's row in mode 27 (1 the second call, 2 the third).
    std::string waitingCallHint(int waiting) const;

private:
    std::string redirectText(const char* text, int target) const;
    std::string queueText() const;
    std::string extensionName(int number) const;

    CallParts p_;
    const ConferenceControl& conference_;
};

}  // namespace app
