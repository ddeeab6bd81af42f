#pragma once
// What the telephone tells the rest of the desktop, each part only when the user has turned it
// on (IntegrationSettings):
// - a missed call becomes a desktop notification and raises the count of unseen missed calls
//   drawn on the notification-area icon;
// - a ringing call runs the screen pop once.
//
// A missed call counts exactly when the telephone itself counts it (the caller gave up while
// the phone rang and nobody here touched the call). It is "seen", and the count goes to 0,
// once the user has had the telephone in front of them with the missed calls on it:
// - the missed-calls list is on the display (whichever way it was opened);
// - the missed-call question is answered ("Pokaż", "Ukryj" or the red key);
// - the telephone is brought to the front (the tray's "Pokaż telefon" or double click, the
//   alert, a notification's action, a second start, lifting the handset with "Pokaż telefon
//   gdy podnoszę słuchawkę"): its display shows the question with the count;
// - the user logs out (the count belongs to the extension that was logged in).
//
// "Once per call": one screen pop from the moment the own line starts ringing until it
// rings again, at the first description that has the caller's number (a city line's caller ID
// may come a report later); repeated reports and a changed description of the same ringing
// call pop nothing more. A caller whose number never comes (hidden) pops nothing: there is
// nothing to look up.
#include <string>

#include "app/IntegrationSettings.h"
#include "app/ScreenPop.h"
#include "common/CallTime.h"

namespace app {

class View;

struct MissedCallNotice {
    std::string summary;
    std::string body;
};

// "Nieodebrane połączenie"; the body names the caller (the contact's name when the phone book
// knows the number), the number ("numer nieznany" without one) and the time.
MissedCallNotice missedCallNotice(const std::string& number, const std::string& name,
                                  const common::CallTime& when, const common::CallTime& today);

class CallIntegrations {
public:
    explicit CallIntegrations(View& view) : view_(view) {}

    // New settings (start, options stored): the count of a switched-off notice goes, and the
    // template is split once here.
    void setSettings(const IntegrationSettings& settings);
    const IntegrationSettings& settings() const { return settings_; }

    // The own line starts ringing: a new call.
    void newCall() { popped_ = false; }
    // The ringing call is described (number and name as identified); the first description
    // with a number runs the screen pop.
    void callRinging(const std::string& number, const std::string& name);
    void missedCall(const std::string& number, const std::string& name, const common::CallTime& when,
                    const common::CallTime& today);
    void seen();
    void loggedOut();

    int unseen() const { return unseen_; }

private:
    void showCount();

    View& view_;
    IntegrationSettings settings_;
    ScreenPopTemplate template_;
    int unseen_ = 0;
    int badge_ = 0;  // what the tray shows now
    bool popped_ = false;
};

}  // namespace app
