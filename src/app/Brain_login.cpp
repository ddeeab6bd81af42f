// Login and logout of the brain: the login page's input, the login reply, the two layouts
// and every way back to the login page.
#include "app/Brain.h"
#include "app/LoginInput.h"

namespace app {

bool Brain::EditUserKeyPress(char32_t key, bool ctrlHeld) const
{
    return app::EditUserKeyPress(key, ctrlHeld);
}

bool Brain::EditPassKeyPress(char32_t key, bool ctrlHeld, const std::string& user,
                             const std::string& password)
{
    if (!ctrlHeld && key == kEnter) {
        ButtonOkClick(user, password);
    }
    return app::EditPassKeyPress(key, ctrlHeld);
}

// The button is disabled while the exchange is searched for; a click that slips through
// then only tidies the field.
void Brain::ButtonOkClick(const std::string& user, const std::string& password)
{
    const std::string trimmed = trimUser(user);
    if (trimmed != user) {
        view_.setUserId(trimmed);
    }
    if (loginEnabled_) {
        StartLogin(trimmed, password);
    }
}

void Brain::StartLogin(const std::string& user, const std::string& password)
{
    protocol_.login(user, password);
    enteredUser_ = user;
    enteredPassword_ = password;
    view_.clearPasswordField();
    showLoginPage(1);
}

void Brain::showLoginPage(int page)
{
    loginPage_ = page;
    view_.showLoginPage(page);
}

void Brain::onLoginReply(const pbx::LoginReply& reply)
{
    if (!reply.accepted()) {
        view_.showMessage("Logowanie",
                          reply.result == 'F'
                              ? "Zła nazwa użytkownika lub hasło"
                              : "Użytkownik nie jest zalogowany linią telefoniczną do centrali",
                          MessageIcon::Error);
        showLoginPage(0);
        return;
    }
    const pbx::LoginValues& values = protocol_.loginValues();
    lineEvents_.setOwnLogin(values.ownLine, values.loginCodeText());
    rules_.setOwnLine(values.ownLine);
    conference_.setOwnLine(values.ownLine);
    LoggedInLayout();
    ResetCallState();
    protocol_.startSynchronisation();
    faceDirty_ = true;
    if (services_ != nullptr) {
        services_->startGlobalBook();
    }
    view_.setOptionsAutoLogin(autoLoginChecked_);
    storeCredentials();
    if (startHidden_ && !settings_.storedUser().empty() && !settings_.storedPassword().empty()) {
        view_.hideWindow();
        startHidden_ = false;
    }
}

// With "Zaloguj automatycznie" ticked the login is remembered, without it forgotten; either
// way the configuration is saved. A ticked box without a user ID leaves things as they are.
void Brain::storeCredentials()
{
    if (!autoLoginChecked_) {
        settings_.storeCredentials("", "");
    } else if (!enteredUser_.empty()) {
        settings_.storeCredentials(enteredUser_, enteredPassword_);
    }
}

void Brain::LoggedInLayout()
{
    loggedIn_ = true;
    view_.applyLoggedInLayout();
    modes_.SetMode(mode::Idle);
    view_.setTray(1, "RovizovVKL - zalogowany");
}

void Brain::LoggedOutLayout()
{
    loggedIn_ = false;
    faceInput_.reset();
    view_.hideHint();
    view_.applyLoggedOutLayout();
    showLoginPage(0);
    protocol_.forgetPbxVersion();
    protocol_.queue().clear();
    // A logged-out telephone places no calls: AutoRedial would otherwise go on queueing
    // redials for a login that is gone.
    timers_.stopAutoRedial();
    view_.setTray(0, "RovizovVKL - wylogowany");
    integrations_.loggedOut();
    // The status bar is visible again: it shows the link's state as it stands.
    statusText_.clear();
    lostStepShownFor_ = -1;
}

void Brain::ResetCallState()
{
    protocol_.reset();
    lines_.resetCityLines();
    lamps_.fill(telephony::LampColour::Grey);
    alertFirst_.clear();
    alertSecond_.clear();
    view_.showAlert("", "");
    modes_.waitingSelection = 0;
    resetCalls();
    calls_.pickupPrompted = false;
    calls_.rejected = false;
    calls_.ringing = false;
    calls_.currentNumber.clear();
    calls_.callerNumber.clear();
    // The alert was cleared: a call that is still there must be described again.
    lineEvents_.forgetCallInfo();
    modes_.typedNumber.clear();
    // The last dialled number is gone, so AutoRedial has nothing left to redial.
    timers_.stopAutoRedial();
    faceDirty_ = true;
}

void Brain::LogoutSequence(bool stopRingSound)
{
    if (stopRingSound) {
        view_.stopRing();
    } else {
        endRinging();
    }
    ResetCallState();
    if (services_ != nullptr) {
        services_->stopGlobalBook();
    }
    LoggedOutLayout();
}

void Brain::MenuLogout()
{
    endRinging();
    if (services_ != nullptr) {
        services_->stopGlobalBook();
    }
    LoggedOutLayout();
}

// Once the face is gone no report of the line reaches the line model, so a ring still
// playing would never be stopped: a logout ends it as the line going quiet would.
void Brain::endRinging()
{
    if (!calls_.ringing) {
        return;
    }
    calls_.ringing = false;
    view_.stopRing();
    timers_.ringLampOff();
    clearAlertCallText();
}

void Brain::pbxNameChanged()
{
    searchCount_ = 3;
    lostStepShownFor_ = -1;  // the lost-link step runs again even if the count was 3 already
    ResetCallState();
}

void Brain::escapePressed()
{
    if (loginPage_ != 1 || (loggedIn_ && !protocol_.synchronising())) {
        return;
    }
    // A reply that is still on its way must not log in after the user gave up.
    protocol_.queue().setLoginPending(false);
    if (services_ != nullptr) {
        services_->stopGlobalBook();
    }
    LoggedOutLayout();
}

void Brain::onLogoutEvent()
{
    LogoutSequence(true);
}

void Brain::onForeignLogin()
{
    LogoutSequence(true);
}

void Brain::onVersionMismatch(int major, int minor)
{
    LogoutSequence(false);
    view_.showMessage(std::string(pbx::kVersionMismatchCaption), pbx::versionMismatchText(major, minor),
                      MessageIcon::Warning);
}

void Brain::onFirmwareSupported(const std::string& pbxVersion)
{
    if (services_ != nullptr) {
        services_->firmwareSupported(pbxVersion);
    }
}

}  // namespace app
