#pragma once
// What the line model asks of the rest of the telephone when a line event needs more than
// the line objects: the display, the ring, the notification area, the note window and the
// commands that wait for the handset. The application's brain implements it.
#include <cstdint>
#include <string>

namespace telephony {

enum class LampColour { Green, Red, Grey };

class LineHost {
public:
    virtual ~LineHost() = default;

    // State owned elsewhere.
    virtual bool loggedIn() const = 0;
    virtual bool synchronising() const = 0;
    virtual bool conferenceActive() const = 0;
    virtual bool groupCallActive() const = 0;
    virtual bool autoRedialActive() const = 0;
    virtual std::int32_t displayMode() const = 0;

    // Display.
    virtual void showDialling() = 0;     // display mode 3
    virtual void goIdle() = 0;           // display mode 0
    virtual void askMissedCalls() = 0;   // question 22
    virtual void recomputeMode() = 0;    // the recompute rule after an own-line change
    virtual void rebuildCallInfo() = 0;  // "Dzwoni " / "Rozmowa z " for display and alert
    virtual void clearTypedNumber() = 0;
    virtual void clearSoftKeys() = 0;
    virtual void setWaitingSelection(std::int32_t selection) = 0;
    virtual void cityLamp(int line, LampColour colour) = 0;
    virtual void dndIcon(bool on) = 0;
    virtual void ringLamp(bool on) = 0;
    virtual void updateTray() = 0;

    // Ring and alert.
    virtual void startRing() = 0;
    virtual void stopRing() = 0;
    virtual void clearAlertCallText() = 0;
    virtual void setAlertWaitingText(const std::string& text) = 0;

    // Notes of the contact owning `number`, when the matching option is on.
    virtual void showNotesWhenCalling(const std::string& number) = 0;
    virtual void closeNotes() = 0;

    // Window.
    virtual void handsetLifted() = 0;   // restore the window when the user wants that
    virtual void handsetPutDown() = 0;  // close the notes and minimise when the user wants that

    // Commands and state changes that follow the handset.
    virtual void sendPendingPickup() = 0;
    virtual void sendPendingIntrusion() = 0;
    virtual void stopAutoRedial() = 0;
    virtual void endGroupCall() = 0;
    // A city line was reported: the conference follows the number of its city line.
    virtual void conferenceCityReport(int line) = 0;
    virtual void forcedLogout() = 0;
};

}  // namespace telephony
