#include "app/RedirectPickup.h"

#include "telephony/PrzejecieDialog.h"

namespace app {

namespace {

constexpr int kPickupLast = 1;
constexpr int kPickupFrom = 2;

}  // namespace

RedirectIcon redirectIcon(int target)
{
    if (target == 0) {
        return {};
    }
    return {true, telephony::isInternalNumber(target) ? target : 0};
}

void RedirectPickup::openRedirectDialog()
{
    const pbx::PbxSettings& s = p_.protocol.settings();
    p_.view.openRedirectDialog(
        telephony::RedirectDialog(p_.login().ownNumber, s.permanentRedirect, s.temporaryRedirect));
}

void RedirectPickup::applyRedirect(const telephony::RedirectChoice& choice)
{
    const pbx::PbxSettings& s = p_.protocol.settings();
    const telephony::FeatureCommand c =
        telephony::redirectCommand(choice, s.permanentRedirect, s.temporaryRedirect);
    p_.protocol.featureSet(c.code, c.state, c.argument);
}

bool RedirectPickup::pickupAllowed()
{
    if (p_.conference.anyState() || group_.active()) {
        return false;
    }
    if (!p_.login().pickupAllowed) {
        p_.timers.startNoPermissionNotice();
        return false;
    }
    const std::int32_t m = p_.modes.displayMode();
    return m != mode::Dialling && m != mode::Connecting && m != mode::InCall;
}

void RedirectPickup::pickupLast()
{
    if (pickupAllowed()) {
        applyPickup(0);
    }
}

void RedirectPickup::openPickupDialog()
{
    if (pickupAllowed()) {
        p_.view.openPickupDialog(telephony::PrzejecieDialog(p_.login().ownNumber));
    }
}

void RedirectPickup::applyPickup(int number)
{
    pickupNumber_ = number;
    if (p_.calls.offHook) {
        sendPendingPickup();
    } else {
        p_.modes.SetMode(mode::LiftToPickUp, kLiftSeconds);
    }
}

void RedirectPickup::sendPendingPickup()
{
    if (pickupNumber_ != 0) {
        p_.protocol.featureSet(kPickupFrom, '0', pickupNumber_);
    } else {
        p_.protocol.featureSet(kPickupLast, '0');
    }
    if (p_.modes.displayMode() == mode::LiftToPickUp) {
        p_.modes.SetMode(mode::Idle);
    }
}

}  // namespace app
