#pragma once
// Redirecting the user's calls (permanent or temporary) and taking over calls that ring
// elsewhere: the last one that started ringing, or the one at a chosen extension, at once
// with the handset up or, with it down, once it is lifted (mode 15).
#include "app/CallParts.h"
#include "app/GroupCall.h"
#include "telephony/RedirectDialog.h"

namespace app {

// A redirect indicator on the face, from a target the exchange reported.
struct RedirectIcon {
    bool shown = false;
    int extension = 0;  // 10..25: that extension's picture; 0 with `shown`: a plain mark
    friend bool operator==(const RedirectIcon&, const RedirectIcon&) = default;
};
RedirectIcon redirectIcon(int target);

class RedirectPickup {
public:
    static constexpr int kLiftSeconds = 10;

    RedirectPickup(CallParts parts, const GroupCall& group) : p_(parts), group_(group) {}

    // "Przekierowania": the window opens with the redirects as last reported.
    void openRedirectDialog();
    // Its answer: the setting the exchange is asked for.
    void applyRedirect(const telephony::RedirectChoice& choice);

    // "Przejmij wywołanie" and "Przejmij wyw. z nr" (which opens its window first).
    void pickupLast();
    void openPickupDialog();
    // The window's answer: the extension, or 0 for the call that last started ringing.
    void applyPickup(int number);
    // Mode 15 and the handset lifted: the prepared pickup goes out and the display goes idle.
    void sendPendingPickup();
    int pickupNumber() const { return pickupNumber_; }

private:
    bool pickupAllowed();

    CallParts p_;
    const GroupCall& group_;
    int pickupNumber_ = 0;
};

}  // namespace app
