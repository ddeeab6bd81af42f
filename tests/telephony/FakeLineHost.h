#pragma once
// Records what the line model asks of the telephone, in order, as short texts.
#include <map>
#include <string>
#include <vector>

#include "telephony/CallerDirectory.h"
#include "telephony/LineHost.h"

namespace telephony::test {

class FakeDirectory final : public CallerDirectory {
public:
    std::map<std::string, CallerId> contacts;
    std::vector<std::string> log;
    mutable int lookups = 0;

    std::optional<CallerId> lookup(std::string_view number, bool) const override
    {
        ++lookups;
        auto it = contacts.find(std::string(number));
        return it == contacts.end() ? std::nullopt : std::optional<CallerId>(it->second);
    }
    void addMissed(const std::string& n) override { log.push_back("missed:" + n); }
    void addReceived(const std::string& n) override { log.push_back("received:" + n); }
    void addDialled(const std::string& n, bool merge) override
    {
        log.push_back((merge ? "dialled~:" : "dialled:") + n);
    }
};

class FakeLineHost final : public LineHost {
public:
    bool isLoggedIn = true;
    bool isSynchronising = false;
    bool conference = false;
    bool groupCall = false;
    bool autoRedial = false;
    std::int32_t mode = 0;
    std::vector<std::string> log;

    bool loggedIn() const override { return isLoggedIn; }
    bool synchronising() const override { return isSynchronising; }
    bool conferenceActive() const override { return conference; }
    bool groupCallActive() const override { return groupCall; }
    bool autoRedialActive() const override { return autoRedial; }
    std::int32_t displayMode() const override { return mode; }

    void showDialling() override
    {
        note("mode3");
        mode = 3;
    }
    void goIdle() override
    {
        note("idle");
        mode = 0;
    }
    void askMissedCalls() override
    {
        note("ask22");
        mode = 22;
    }
    void recomputeMode() override { note("recompute"); }
    void rebuildCallInfo() override { note("callinfo"); }
    void clearTypedNumber() override { note("cleartyped"); }
    void clearSoftKeys() override { note("clearsoftkeys"); }
    void setWaitingSelection(std::int32_t s) override { note("selection" + std::to_string(s)); }
    void cityLamp(int line, LampColour c) override
    {
        static const char* names[] = {"green", "red", "grey"};
        note("lamp" + std::to_string(line) + names[static_cast<int>(c)]);
    }
    void dndIcon(bool on) override { note(on ? "dnd1" : "dnd0"); }
    void ringLamp(bool on) override { note(on ? "lamp-on" : "lamp-off"); }
    void updateTray() override { note("tray"); }
    void startRing() override { note("ring"); }
    void stopRing() override { note("ringstop"); }
    void clearAlertCallText() override { note("alertclear"); }
    void setAlertWaitingText(const std::string& t) override { note("alert2:" + t); }
    void showNotesWhenCalling(const std::string& n) override { note("notes:" + n); }
    void closeNotes() override { note("closenotes"); }
    void handsetLifted() override { note("lifted"); }
    void handsetPutDown() override { note("putdown"); }
    void sendPendingPickup() override { note("pickup"); }
    void sendPendingIntrusion() override { note("intrude"); }
    void stopAutoRedial() override { note("redialoff"); }
    void endGroupCall() override
    {
        note("groupend");
        groupCall = false;
    }
    void forcedLogout() override { note("logout"); }
    // Counted apart from the log: every city report ends with it.
    void conferenceCityReport(int line) override { cityReports.push_back(line); }
    std::vector<int> cityReports;

    bool saw(const std::string& what) const
    {
        for (const std::string& s : log) {
            if (s == what)
                return true;
        }
        return false;
    }

private:
    void note(std::string s) { log.push_back(std::move(s)); }
};

}  // namespace telephony::test
