#pragma once
// A click on a programmable button does what the button is configured for, and a number
// chosen elsewhere while the display is idle (DialOrAdd) is dialled, redirected to, or
// offered to the conference.
#include <string>

#include "app/CallControl.h"
#include "app/CallParts.h"
#include "app/ConferenceControl.h"
#include "app/GroupCall.h"
#include "app/RedirectPickup.h"

namespace app {

class MemoActions {
public:
    MemoActions(CallParts parts, GroupCall& group, CallControl& calls, ConferenceControl& conference,
                RedirectPickup& redirect)
        : p_(parts), group_(group), calls_(calls), conference_(conference), redirect_(redirect)
    {
    }

    // Button 1..24.
    void click(int button);
    // The rules of a speed-dial button for `number`.
    void DialOrAdd(const std::string& number);

private:
    void oneOffConference();
    void definedConference(const MemoButton& button);
    void groupCall(const MemoButton& button);
    bool conferenceMayStart(bool alsoWhileRinging);

    CallParts p_;
    GroupCall& group_;
    CallControl& calls_;
    ConferenceControl& conference_;
    RedirectPickup& redirect_;
};

}  // namespace app
