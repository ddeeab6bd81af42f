#pragma once
// A View that records what the brain asks for: the latest state of each visible thing plus
// an ordered log of the calls, for tests that care about order.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/View.h"

namespace app::test {

class RecordingView final : public View {
public:
    struct Message {
        std::string caption;
        std::string text;
        MessageIcon icon;
    };

    int page = 0;
    bool loginEnabled = false;
    std::string status;
    std::string userId;
    bool faceLayout = false;
    bool autoLoginChecked = false;
    bool optionsAutoLogin = false;
    std::vector<Message> messages;
    int linkLostShown = 0;
    int linkLostClosed = 0;
    std::string alertFirst;
    std::string alertSecond;
    int alertShows = 0;
    bool ringing = false;
    int ringStarts = 0;
    int trayPicture = -1;
    std::string trayTip;
    std::vector<std::string> notes;
    int redraws = 0;
    bool hidden = false;
    int pbxListRefreshes = 0;
    std::vector<std::string> debugLines;
    std::vector<std::string> log;
    // The call windows the brain opened, latest first in each; the test answers them.
    std::vector<telephony::RedirectDialog> redirectDialogs;
    std::vector<telephony::PrzejecieDialog> pickupDialogs;
    std::vector<telephony::KonferencjaDialog> conferenceDialogs;
    std::vector<telephony::KonferencjaDodajDialog> conferenceAddDialogs;
    int conferenceHintsHidden = 0;
    std::vector<bool> passwordResults;
    // The hint as the brain last asked for it (owner -1: hidden).
    int hintOwner = -1;
    std::string hint;
    int alertHides = 0;
    std::optional<std::string> clipboard;

    void showLoginPage(int p) override
    {
        page = p;
        note("page" + std::to_string(p));
    }
    void setLoginEnabled(bool e) override { loginEnabled = e; }
    void setStatusText(const std::string& t) override
    {
        status = t;
        note("status:" + t);
    }
    void clearPasswordField() override { note("clearpass"); }
    void setUserId(const std::string& text) override
    {
        userId = text;
        note("user:" + text);
    }
    void setAutoLoginChecked(bool c) override { autoLoginChecked = c; }
    void setOptionsAutoLogin(bool c) override
    {
        optionsAutoLogin = c;
        note(c ? "options:auto" : "options:manual");
    }
    void applyLoggedInLayout() override
    {
        faceLayout = true;
        note("face");
    }
    void applyLoggedOutLayout() override
    {
        faceLayout = false;
        note("loginwindow");
    }
    void showMessage(const std::string& c, const std::string& t, MessageIcon i) override
    {
        messages.push_back({c, t, i});
        note("message:" + c);
    }
    void showLinkLostMessage(const std::string& c, const std::string& t) override
    {
        ++linkLostShown;
        messages.push_back({c, t, MessageIcon::Warning});
    }
    void closeLinkLostMessage() override { ++linkLostClosed; }
    void showAlert(const std::string& f, const std::string& s) override
    {
        alertFirst = f;
        alertSecond = s;
        ++alertShows;
    }
    void startRing() override
    {
        ringing = true;
        ++ringStarts;
        note("ring");
    }
    void stopRing() override
    {
        ringing = false;
        note("ringstop");
    }
    void setTray(int p, const std::string& tip) override
    {
        trayPicture = p;
        trayTip = tip;
        note("tray" + std::to_string(p));
    }
    void showNotes(const std::string& n) override { notes.push_back(n); }
    void closeNotes() override {}
    void restoreWindow() override
    {
        hidden = false;
        note("restore");
    }
    void hideWindow() override
    {
        hidden = true;
        note("hide");
    }
    void minimise() override { note("minimise"); }
    void redrawFace() override { ++redraws; }
    void refreshPbxList() override { ++pbxListRefreshes; }
    void appendDebugLines(const std::vector<std::string>& lines) override
    {
        debugLines.insert(debugLines.end(), lines.begin(), lines.end());
    }

    void openRedirectDialog(const telephony::RedirectDialog& d) override
    {
        redirectDialogs.push_back(d);
        note("dialog:redirect");
    }
    void openPickupDialog(const telephony::PrzejecieDialog& d) override
    {
        pickupDialogs.push_back(d);
        note("dialog:pickup");
    }
    void openConferenceDialog(const telephony::KonferencjaDialog& d) override
    {
        conferenceDialogs.push_back(d);
        note("dialog:conference");
    }
    void openConferenceAddDialog(const telephony::KonferencjaDodajDialog& d) override
    {
        conferenceAddDialogs.push_back(d);
        note("dialog:conferenceadd");
    }
    void hideConferenceHint() override { ++conferenceHintsHidden; }
    void openPhoneBook() override { note("phonebook"); }
    void openContactWindow(const std::string& number) override { note("contact:" + number); }
    void passwordResult(bool success) override { passwordResults.push_back(success); }
    void showHint(int owner, const std::string& text) override
    {
        hintOwner = owner;
        hint = text;
    }
    void hideHint() override
    {
        hintOwner = -1;
        hint.clear();
    }
    void hideAlert() override { ++alertHides; }
    std::optional<std::string> clipboardText() const override { return clipboard; }

    // Desktop integrations.
    std::vector<std::pair<std::string, std::string>> missedNotices;  // summary, body
    int missedBadge = 0;
    std::vector<ScreenPopAction> screenPops;
    void notifyMissedCall(const std::string& summary, const std::string& body) override
    {
        missedNotices.emplace_back(summary, body);
        note("missed-notice");
    }
    void setMissedBadge(int count) override
    {
        missedBadge = count;
        note("badge:" + std::to_string(count));
    }
    void runScreenPop(const ScreenPopAction& action) override
    {
        screenPops.push_back(action);
        note("screen-pop:" + action.target);
    }

    // Lets a fake beside the view put its calls into the same ordered log.
    void note(std::string s) { log.push_back(std::move(s)); }
};

}  // namespace app::test
