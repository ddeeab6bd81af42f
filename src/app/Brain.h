#pragma once
// The telephone's brain: everything the main window knows and decides, without a window.
// One pass of ApplicationIdle does the link watch, discovery, sending, receiving and
// dispatch; the PBX's events reach the line model and the login handling through the
// PbxEvents receivers below; everything visible goes out through View.
//
// The pass never waits. nextWakeAt() tells the shell when time-based work is next due, and
// watchedSockets() which descriptors should wake it earlier.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BrainServices.h"
#include "app/CallControl.h"
#include "app/CallIntegrations.h"
#include "app/CallParts.h"
#include "app/ConferenceControl.h"
#include "app/DisplayCursor.h"
#include "app/DisplayModes.h"
#include "app/FaceInput.h"
#include "app/FrameDump.h"
#include "app/GroupCall.h"
#include "app/HoverTexts.h"
#include "app/KeyActions.h"
#include "app/KeyboardInput.h"
#include "app/MemoActions.h"
#include "app/ModeRules.h"
#include "app/ModeTimers.h"
#include "app/NumberTyping.h"
#include "app/PasswordChange.h"
#include "app/RedirectPickup.h"
#include "app/Settings.h"
#include "app/View.h"
#include "pbx/Lista_urzadzen.h"
#include "pbx/PbxDefaults.h"
#include "pbx/PbxEvents.h"
#include "pbx/PbxProtocol.h"
#include "pbx/Tcp_conn.h"
#include "pbx/Udp_broadcast.h"
#include "pbx/Udp_reciever.h"
#include "platform/Clock.h"
#include "telephony/CallTracking.h"
#include "telephony/CallerDirectory.h"
#include "telephony/Konferencja.h"
#include "telephony/LineEvents.h"
#include "telephony/LineHost.h"
#include "telephony/Linie.h"

namespace app {

// Where the brain talks to the PBX. The defaults are the real ones; tests pass loopback.
struct BrainEndpoints {
    platform::Ipv4 discoveryDestination = platform::Ipv4::broadcast();
    std::uint16_t discoveryPort = pbx::kDiscoveryPort;
    platform::Ipv4 bindAddress = platform::Ipv4::any();
    std::uint16_t eventPort = pbx::kEventPort;
    std::uint16_t commandPort = pbx::kCommandPort;
};

class Brain final : public pbx::PbxEvents, public telephony::LineHost, private CallHost, private Redialer {
public:
    static constexpr std::uint32_t kDiscoveryPeriodMs = 5000;

    // `lists` are the phone book and call lists the display shows and the keys move through.
    Brain(const platform::Clock& clock, View& view, Settings& settings, telephony::CallerDirectory& directory,
          PhoneLists lists, BrainEndpoints endpoints = {}, BrainServices* services = nullptr);
    ~Brain() override;

    // Opens the discovery socket and shows the first state (logged out; "Logowanie..." when
    // stored credentials will log in automatically).
    bool start();

    // One pass of the main loop.
    void ApplicationIdle();
    // The tick by which the next pass must run even if no socket becomes readable.
    platform::Tick nextWakeAt() const;
    // Descriptors whose readiness should run a pass.
    std::vector<int> watchedSockets() const;

    // "/debug" and "/filedebug": every frame sent or received is dumped.
    FrameDump& frameDump() { return dump_; }

    // --- login page ---
    bool EditUserKeyPress(char32_t key, bool ctrlHeld) const;
    // Enter starts the login (when the PBX answers) and is then discarded like any other
    // key that is not a letter, digit or Backspace.
    bool EditPassKeyPress(char32_t key, bool ctrlHeld, const std::string& user, const std::string& password);
    void ButtonOkClick(const std::string& user, const std::string& password);
    void StartLogin(const std::string& user, const std::string& password);
    void setAutoLoginChecked(bool checked) { autoLoginChecked_ = checked; }
    void setStartHidden(bool hidden) { startHidden_ = hidden; }
    // Esc: cancels a login attempt on the "Logowanie..." page.
    void escapePressed();
    // Menu "Wyloguj".
    void MenuLogout();
    // The user chose another exchange name (already in the settings): the current address is
    // forgotten on the next pass and the search starts for the new name; the call state is
    // reset.
    void pbxNameChanged();

    // --- numbers from outside ---
    // A second start handed its argument over (a "tel:" link, or nothing): the window comes
    // to the front and the number waits for the telephone to be ready.
    void forwardNumber(const std::string& text);
    // The number of a "tel:" argument of the program's own start, as parseStartArgument()
    // cleaned it: dialled once logged in and synchronised.
    void setStartNumber(const std::string& number);
    const std::string& pendingNumber() const { return pendingNumber_; }

    // --- call control: the operations the face's keys, buttons and windows call ---------
    // Each does nothing while logged out or synchronising; each checks its own conditions
    // and permission (a missing permission shows the no-permission notice).
    // False (nothing queued, display unchanged) for an empty number or one that does not
    // fit a command.
    bool DialNumber(const std::string& number);
    bool RedirectCallTo(const std::string& number);
    // The typed number is dialled (green key, Enter) and cleared.
    void DialTypedNumber();
    void Redial();               // redial key
    void Release();              // red key in modes 3, 14, 18, 27, 32
    void RejectCall();           // red key in mode 16
    void SwapToWaiting();        // mode 27, "Zamień"
    void ReleaseWaiting();       // mode 27, "Rozłącz"
    void HoldAndDial();          // question 6, "Zawieś"
    void ReleaseAndDial();       // question 6, "Rozłącz"
    void LeaveWaitingAndDial();  // question 13, "Tak"
    void ResumeHeld();           // question 30, "Przywróć"
    void ReleaseHeld();          // question 30, "Rozłącz"
    void EnterCallQueue();       // question 8, "Tak"
    void Intrude();              // question 8, green key
    void StartAutoRedial();      // questions 9 and 10, "Tak"
    void StopAutoRedial();       // question 26, "Tak"
    void KeepAutoRedial();       // question 26, "Nie"
    void HideNumber();           // hide-number key
    void MemoClick(int button);  // programmable button 1..24
    // A number picked elsewhere (the phone book window) while the display is idle.
    void DialOrAdd(const std::string& number);
    // Conference: a number added from the face (returnMode 18), question 29 answered, the
    // conference menu ("Dodaj abonenta do konferencji", "Powrót z rozmowy prywatnej do
    // konferencji"), and the hint of the conference icon.
    void AddToConference(const std::string& number);
    void AnswerAddToConference(bool yes);
    void MenuConferenceAdd();
    void MenuConferenceReturn();
    std::string conferenceHintText() const;
    // Answers of the windows the brain opened through View.
    void applyRedirect(const telephony::RedirectChoice& choice);
    void applyPickup(int number);  // 0 = the call that last started ringing
    void createConference(const telephony::ConferenceMembers& members);
    void addConferenceMember(const std::string& number);
    // The passwords window: false when a change is still waiting or nobody is logged in.
    bool changePassword(char kind, const std::string& oldPassword, const std::string& newPassword);
    bool passwordChangePending() const { return passwordChange_.pending(); }

    // What the face shows of the calls.
    const GroupCall& groupCall() const { return group_; }
    int queueFullNumber() const { return callControl_.queueFullNumber(); }
    int queuedNumber() const { return callControl_.queuedNumber(); }
    int pickupNumber() const { return redirectPickup_.pickupNumber(); }
    const std::string& conferenceCandidate() const { return conferenceControl_.candidate(); }
    // The display's conference summary (mode 18), styled text.
    std::string conferenceSummary() const { return conferenceControl_.summaryText(); }
    bool conferenceIconVisible() const { return conference_.active(); }
    RedirectIcon permanentRedirectIcon() const
    {
        return redirectIcon(protocol_.settings().permanentRedirect);
    }
    RedirectIcon temporaryRedirectIcon() const
    {
        return redirectIcon(protocol_.settings().temporaryRedirect);
    }
    bool numberHidden() const { return protocol_.settings().numberHiding; }
    // --- end of call control ---------------------------------------------------------

    // --- face and keyboard input -----------------------------------------------------
    // The face reports in its own terms; each entry does nothing while logged out, and a
    // click does no more than hide the window while the exchange synchronises.
    void FaceEnter(int element);
    void FaceLeave(int element);
    void FacePress(int element);
    // `row`: the display row under the pointer; `yInElement`: the pointer's height within the
    // element (the rocker's upper and lower part).
    void FaceClick(int element, DisplayRow row = {}, int yInElement = 0);
    void FaceDoubleClick(int element, DisplayRow row = {}, int yInElement = 0);
    FaceMenu FaceRightClick(int element);
    void FacePointerOverRow(DisplayRow row);
    // The application or the face lost the focus: the hint goes and the face is redrawn.
    void ApplicationDeactivate();
    // The keyboard, only once logged in and synchronised (Esc also on the login's way).
    void FormKeyPress(char32_t key);
    void FormKeyDown(NavigationKey key);
    // "Wklej numer" and Ctrl+V paste the clipboard's text (View::clipboardText); a middle
    // click pastes the text it brings.
    void MenuPaste();
    void PasteNumber(const std::string& text);
    bool menuPasteEnabled() const;
    // What the face shows of the input.
    int hoverCode() const { return faceInput_.hoverCode(); }
    std::string hoverText() const { return faceInput_.hoverText(); }
    const std::string& bookFilter() const { return cursor_.bookFilter(); }
    int contactNumberRow() const { return cursor_.contactNumberRow(); }
    bool selectingNumber() const { return keys_.selectingNumber(); }
    // --- end of face and keyboard input ----------------------------------------------

    // --- desktop integrations: missed-call notices, the tray's count, screen pop, the
    // selection handed over by "--dial-selection" ---
    void setIntegrations(const IntegrationSettings& settings) { integrations_.setSettings(settings); }
    const CallIntegrations& integrations() const { return integrations_; }
    // The user brought the telephone to the front: its missed calls are seen.
    void phoneShown();
    // Text selected in another program, handed over to be pasted as a number. Empty when it
    // was taken; otherwise why not, in words for the user (the second start shows them).
    std::string takeSelection(const std::string& text);
    // --- end of desktop integrations ---

    // --- state for the face, the view and tests ---
    bool loggedIn() const override { return loggedIn_; }
    bool loginEnabled() const { return loginEnabled_; }
    int loginPage() const { return loginPage_; }
    int searchCount() const { return searchCount_; }
    bool linkLost() const { return linkLost_; }
    std::optional<platform::Ipv4> pbxAddress() const { return pbxAddress_; }
    const std::string& searchText() const { return searchText_; }
    bool faceDirty() const { return faceDirty_; }
    telephony::LampColour cityLampColour(int line) const
    {
        return lamps_.at(static_cast<std::size_t>(line - 1));
    }
    const std::string& alertFirst() const { return alertFirst_; }
    const std::string& alertSecond() const { return alertSecond_; }

    const telephony::Linie& lines() const { return lines_; }
    const telephony::CallTracking& calls() const { return calls_; }
    DisplayModes& modes() { return modes_; }
    const DisplayModes& modes() const { return modes_; }
    ModeTimers& timers() { return timers_; }
    const pbx::PbxProtocol& protocol() const { return protocol_; }
    pbx::PbxProtocol& protocol() { return protocol_; }
    const pbx::Lista_urzadzen& devices() const { return devices_; }
    const pbx::Udp_reciever& eventSocket() const { return receiver_; }
    const pbx::Udp_broadcast& discoverySocket() const { return broadcast_; }
    telephony::Konferencja& conference() { return conference_; }
    const telephony::Konferencja& conference() const { return conference_; }

    // --- read access for the phone face ---
    const ModeTimers& timers() const { return timers_; }
    // Caller identification, as the display names the parties.
    const telephony::CallerDirectory& directory() const { return directory_; }
    // The status bar's text, which the display's mode 1 shows.
    const std::string& statusText() const { return statusText_; }

    // --- PbxEvents ---
    void onCityLineState(const pbx::EventFrame& f) override;
    void onInternalLineState(const pbx::EventFrame& f) override;
    void onWaitingCalls(const pbx::EventFrame& f) override;
    void onLoginReply(const pbx::LoginReply& reply) override;
    void onLogoutEvent() override;
    void onForeignLogin() override;
    void onPickupNumber(const std::string& number) override;
    void onConferenceState(const pbx::EventFrame& f) override;
    void onCallAccepted(const pbx::EventFrame& f) override;
    void onHeldCall(const pbx::EventFrame& f) override;
    void onDialResult(const pbx::EventFrame& f) override;
    void onCallQueueList(const pbx::CallQueueList& list) override;
    void onPasswordResult(bool success) override;
    void onRedirectTargets(int permanent, int temporary) override;
    void onNumberHiding(bool on) override;
    void onFirmwareSupported(const std::string& pbxVersion) override;
    void onVersionMismatch(int major, int minor) override;
    void onNumberingEntry(int index, int value) override;

    // --- LineHost ---
    bool synchronising() const override { return protocol_.synchronising(); }
    bool conferenceActive() const override { return conference_.active(); }
    bool groupCallActive() const override { return group_.active(); }
    bool autoRedialActive() const override { return timers_.autoRedialActive(); }
    std::int32_t displayMode() const override { return modes_.displayMode(); }
    void showDialling() override { modes_.SetMode(mode::Dialling); }
    void goIdle() override { modes_.SetMode(mode::Idle); }
    void askMissedCalls() override;
    void recomputeMode() override { rules_.recompute(); }
    void rebuildCallInfo() override;
    void clearTypedNumber() override;
    void clearSoftKeys() override { modes_.clearSoftKeys(); }
    void setWaitingSelection(std::int32_t s) override { modes_.setWaitingSelection(s); }
    void cityLamp(int line, telephony::LampColour colour) override;
    void dndIcon(bool) override { faceDirty_ = true; }
    void ringLamp(bool on) override;
    void updateTray() override;
    void startRing() override
    {
        integrations_.newCall();
        view_.startRing();
    }
    void stopRing() override { view_.stopRing(); }
    void clearAlertCallText() override;
    void setAlertWaitingText(const std::string& text) override;
    void showNotesWhenCalling(const std::string& number) override;
    void closeNotes() override { view_.closeNotes(); }
    void handsetLifted() override;
    void handsetPutDown() override;
    void sendPendingPickup() override;
    void sendPendingIntrusion() override;
    void stopAutoRedial() override { timers_.stopAutoRedial(); }
    void endGroupCall() override;
    void conferenceCityReport(int line) override { conferenceControl_.onCityLineReport(line); }
    void forcedLogout() override { LogoutSequence(true); }

private:
    // Pass steps.
    void showLostLink();
    int lostLinkKey() const;
    bool lostLinkPending() const;
    void discoveryStep();
    void takeDiscoveryReply(const pbx::DiscoveryReply& reply);
    void showConnectedStatus();
    void reconnect(platform::Ipv4 address);
    void sendStep();
    void receiveStep();
    void ageingStep();
    void forwardedNumberStep();
    void redrawStep();
    std::string buildSearchText() const;

    // Login and logout.
    void LoggedInLayout();
    void LoggedOutLayout();
    void ResetCallState();
    void LogoutSequence(bool stopRingSound);
    void endRinging();
    void storeCredentials();
    void showLoginPage(int page);

    void redialNow() override;
    // Desktop integrations.
    std::string callerNameOf(const std::string& number) const;
    void restoreWindow();
    void showAlert();
    CallParts callParts();
    InputParts inputParts();
    // Call operations act only on a phone that is logged in and synchronised.
    bool ready() const { return loggedIn_ && !protocol_.synchronising(); }
    void whenReady(void (CallControl::*operation)());
    void resetCalls();

    const platform::Clock& clock_;
    View& view_;
    Settings& settings_;
    telephony::CallerDirectory& directory_;
    BrainEndpoints endpoints_;
    BrainServices* services_;
    FrameDump dump_;

    pbx::PbxProtocol protocol_;
    pbx::Udp_broadcast broadcast_;
    pbx::Udp_reciever receiver_;
    pbx::Tcp_conn tcp_;
    pbx::Lista_urzadzen devices_;

    telephony::Linie lines_;
    telephony::CallTracking calls_;
    telephony::LineEvents lineEvents_;
    telephony::Konferencja conference_;
    bool faceDirty_ = false;
    DisplayModes modes_;
    ModeRules rules_;
    ModeTimers timers_;
    GroupCall group_;
    CallControl callControl_;
    ConferenceControl conferenceControl_;
    RedirectPickup redirectPickup_;
    MemoActions memoActions_;
    PasswordChange passwordChange_;
    // Face and keyboard input.
    DisplayCursor cursor_;
    NumberTyping typing_;
    KeyActions keys_;
    HoverTexts hoverTexts_;
    FaceInput faceInput_;
    KeyboardInput keyboard_;
    // Desktop integrations.
    CallIntegrations integrations_;

    // Link watch and discovery.
    int searchCount_ = 1;
    bool linkLost_ = false;
    std::optional<platform::Ipv4> pbxAddress_;
    bool linkLostMessageArmed_ = true;
    bool linkLostMessageShown_ = false;
    std::optional<platform::Tick> lastBroadcastTime_;
    std::optional<platform::Ipv4> newAddress_;
    int lostStepShownFor_ = -1;
    std::string searchText_;
    std::string statusText_;

    // Login.
    bool loggedIn_ = false;
    bool loginEnabled_ = false;
    int loginPage_ = 0;
    bool firstFound_ = false;
    bool autoLoginChecked_ = false;
    bool startHidden_ = false;
    std::string enteredUser_;
    std::string enteredPassword_;

    std::array<telephony::LampColour, 4> lamps_{telephony::LampColour::Grey, telephony::LampColour::Grey,
                                                telephony::LampColour::Grey, telephony::LampColour::Grey};
    std::string alertFirst_;
    std::string alertSecond_;
    std::string pendingNumber_;
};

}  // namespace app
