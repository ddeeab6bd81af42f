#pragma once
// The rules that pick the display mode from the own line's state, and the call information
// text shown while the own line rings or is off hook.
#include <string>

#include "app/DisplayModes.h"
#include "telephony/CallTracking.h"
#include "telephony/CallerDirectory.h"
#include "telephony/Konferencja.h"
#include "telephony/Linie.h"

namespace app {

// What a rebuilt call information asks of the window besides the display.
struct CallInfoOutcome {
    bool showAlert = false;   // the alert shows DisplayModes::callInfo
    std::string notesNumber;  // open the caller's notes (when the option allows); empty: no
};

class ModeRules {
public:
    ModeRules(const telephony::Linie& lines, telephony::CallTracking& calls, DisplayModes& modes,
              const telephony::Konferencja& conference, const telephony::CallerDirectory& directory);

    void setOwnLine(int ownLine) { ownLine_ = ownLine; }

    // Recomputes the mode after an own-line change, a time-out or some keys.
    void recompute();
    // Question 22: the missed calls.
    void askMissedCalls();
    // "Dzwoni " / "Rozmowa z " + the caller, and the mode that goes with it.
    CallInfoOutcome rebuildCallInfo();

private:
    bool noConference() const;
    std::string callerName(const std::string& number, bool cityCall) const;

    const telephony::Linie& lines_;
    telephony::CallTracking& calls_;
    DisplayModes& modes_;
    const telephony::Konferencja& conference_;
    const telephony::CallerDirectory& directory_;
    int ownLine_ = 0;
};

}  // namespace app
