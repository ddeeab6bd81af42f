#pragma once
// The parts of the telephone that the call operations act on, handed to each of the small
// classes that carry them out (CallControl, ConferenceControl, RedirectPickup, MemoActions).
// All of them belong to the brain and live as long as it does.
#include <string>

#include "app/DisplayModes.h"
#include "app/ModeRules.h"
#include "app/ModeTimers.h"
#include "app/Settings.h"
#include "app/View.h"
#include "pbx/PbxProtocol.h"
#include "platform/Clock.h"
#include "telephony/CallTracking.h"
#include "telephony/CallerDirectory.h"
#include "telephony/Konferencja.h"
#include "telephony/Linie.h"

namespace app {

// What the operations ask of the brain itself.
class CallHost {
public:
    virtual ~CallHost() = default;
    // The contact's notes for a number being called, when the option wants them.
    virtual void showNotesWhenCalling(const std::string& number) = 0;
};

struct CallParts {
    const platform::Clock& clock;
    pbx::PbxProtocol& protocol;
    DisplayModes& modes;
    ModeRules& rules;
    ModeTimers& timers;
    telephony::CallTracking& calls;
    const telephony::Linie& lines;
    telephony::Konferencja& conference;
    telephony::CallerDirectory& directory;
    View& view;
    const Settings& settings;
    CallHost& host;

    const pbx::LoginValues& login() const { return protocol.loginValues(); }
    const telephony::LiniaWewnetrzna* ownLine() const { return lines.internal(login().ownLine); }
};

// The number last dialled, ready to be dialled again: Dial puts back the access digit that
// the stored number begins with.
std::string strippedLastDialled(const pbx::PbxProtocol& protocol);

}  // namespace app
