#pragma once
// Everything visible that the telephone's brain asks for. The Qt main window implements it;
// tests implement it by recording the calls. The brain never draws: it asks.
#include <optional>
#include <string>
#include <vector>

#include "app/ScreenPop.h"
#include "telephony/KonferencjaDialog.h"
#include "telephony/KonferencjaDodajDialog.h"
#include "telephony/PrzejecieDialog.h"
#include "telephony/RedirectDialog.h"

namespace app {

enum class MessageIcon { Error, Warning, Information };

class View {
public:
    virtual ~View() = default;

    // Login page and layouts.
    virtual void showLoginPage(int page) = 0;  // 0 user ID and password, 1 "Logowanie..."
    virtual void setLoginEnabled(bool enabled) = 0;
    virtual void setStatusText(const std::string& text) = 0;  // status bar panel 0
    virtual void clearPasswordField() = 0;
    // The user ID field shows `text` (its blanks trimmed before a login).
    virtual void setUserId(const std::string& text) = 0;
    virtual void setAutoLoginChecked(bool checked) = 0;
    // The automatic-login box of the options window follows the login page's after a login.
    virtual void setOptionsAutoLogin(bool checked) = 0;
    // The phone face replaces the login page (812 x 435, borderless, skin, topmost by option).
    virtual void applyLoggedInLayout() = 0;
    // Back to the small login window (285 x 206) with the application title; the passwords
    // window closes.
    virtual void applyLoggedOutLayout() = 0;

    // Message boxes.
    virtual void showMessage(const std::string& caption, const std::string& text, MessageIcon icon) = 0;
    virtual void showLinkLostMessage(const std::string& caption, const std::string& text) = 0;
    virtual void closeLinkLostMessage() = 0;

    // Incoming-call alert: both texts empty hide it.
    virtual void showAlert(const std::string& first, const std::string& second) = 0;
    virtual void startRing() = 0;  // the ring file of the options, looped
    virtual void stopRing() = 0;
    // Notification-area icon: picture number and tip.
    virtual void setTray(int picture, const std::string& tip) = 0;

    // Note popup for the contact owning `number` (the view knows the notes).
    virtual void showNotes(const std::string& number) = 0;
    virtual void closeNotes() = 0;

    // Window.
    virtual void restoreWindow() = 0;
    virtual void hideWindow() = 0;  // hidden, minimised, no taskbar button
    virtual void minimise() = 0;
    // Repaint the phone face from the brain's state (once per pass at most): the window
    // re-applies "Zawsze na wierzchu" without activating itself, refreshes the hint of the
    // element under the mouse and redraws.
    virtual void redrawFace() = 0;

    // Windows of the call operations. Each opens without waiting, starting from the rules
    // object it is given (texts, checks, initial state); when the user confirms, the window
    // answers through the brain entry point named, never from inside this call.
    virtual void openRedirectDialog(const telephony::RedirectDialog& dialog) = 0;  // -> applyRedirect
    virtual void openPickupDialog(const telephony::PrzejecieDialog& dialog) = 0;   // -> applyPickup
    // -> createConference
    virtual void openConferenceDialog(const telephony::KonferencjaDialog& dialog) = 0;
    // -> addConferenceMember
    virtual void openConferenceAddDialog(const telephony::KonferencjaDodajDialog& dialog) = 0;
    // The conference has ended: the hint of the conference icon goes.
    virtual void hideConferenceHint() = 0;
    // The exchange's answer to the password change (changePassword).
    virtual void passwordResult(bool success) = 0;

    // The phone book window (the face's book key, the menu): it opens without waiting; when it
    // closes the display's contact list is rebuilt.
    virtual void openPhoneBook() = 0;
    // The contact window, to add `number` (a call list's row) to the phone book as a new
    // local contact.
    virtual void openContactWindow(const std::string& number) = 0;

    // The face's hint beside the pointer (styled text) for `owner` (a face element, or another
    // number the brain chooses); it appears after a moment. Hiding hides whatever is shown.
    virtual void showHint(int owner, const std::string& text) = 0;
    virtual void hideHint() = 0;
    // The incoming-call alert goes away (a click on the face); its texts stay.
    virtual void hideAlert() = 0;
    // The text on the clipboard; nothing when it holds no text.
    virtual std::optional<std::string> clipboardText() const = 0;

    // The PBX choice window's list lost an exchange that stopped answering.
    virtual void refreshPbxList() = 0;
    // Raw PBX frames ("/debug"): the lines are appended to the debug window, which is shown.
    virtual void appendDebugLines(const std::vector<std::string>& lines) = 0;

    // --- desktop integrations (CallIntegrations asks only for what the user turned on) ---
    // A desktop notification of one missed call; each is its own, none replaces another.
    virtual void notifyMissedCall(const std::string& summary, const std::string& body) = 0;
    // The count of unseen missed calls on the notification-area icon; 0 takes it away.
    virtual void setMissedBadge(int count) = 0;
    // Starts the program with its arguments (never through a shell), or opens the address.
    virtual void runScreenPop(const ScreenPopAction& action) = 0;
    // --- end of desktop integrations ---
};

}  // namespace app
