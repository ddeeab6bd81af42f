#pragma once
// The user's call operations (dial, redial, release, reject, hold, swap, queue, intrude,
// AutoRedial, hide number) and the exchange's answers to them outside a conference: dial
// results (event K), call accepted (B), held call (D) and the call-queue list (I).
#include <cstdint>
#include <string>

#include "app/CallParts.h"
#include "app/GroupCall.h"
#include "pbx/PbxEvents.h"

namespace app {

class CallControl {
public:
    CallControl(CallParts parts, GroupCall& group) : p_(parts), group_(group) {}

    // --- dialling helpers
    // Dial, the number as the call being set up, mode 3, notes. False (nothing queued, the
    // display unchanged) for an empty number, which would dial the access digit alone, or
    // one too long for a command.
    bool DialNumber(const std::string& number);
    // The current call goes to `number`: mode 21 for 5 s. False as for DialNumber.
    bool RedirectCallTo(const std::string& number);

    // --- operations (each checks what the face's key leaves to it)
    void Redial();
    void Release();
    void RejectCall();
    void SwapToWaiting();
    void ReleaseWaiting();
    void HoldAndDial();
    void ReleaseAndDial();
    void LeaveWaitingAndDial();
    void ResumeHeld();
    void ReleaseHeld();
    void EnterCallQueue();
    void Intrude();
    void StartAutoRedial();
    void StopAutoRedial();
    void KeepAutoRedial() { StartAutoRedial(); }
    void HideNumber();
    void ToggleDoNotDisturb();
    void FunctionKey(int key);  // 0..3
    // The intrusion prepared by mode 31, sent when the handset is lifted.
    void sendPendingIntrusion();
    // The no-permission notice.
    void refuse();

    // --- the exchange's answers
    void onDialResult(int result);
    void onCallAccepted(bool forThisLogin);
    void onHeldCall();
    void onCallQueueList(const pbx::CallQueueList& list);

    // The extension a call-queue request waits to be confirmed for (0 = none), and the one
    // mode 19 names.
    int queuedNumber() const { return queuedNumber_; }
    int queueFullNumber() const { return queueFullNumber_; }
    void reset();

private:
    void dialLastAgain();
    void startRedialTimer();
    void askAutoRedial(std::int32_t question, const char* text);
    bool redialAllowed() const;

    CallParts p_;
    GroupCall& group_;
    int queuedNumber_ = 0;
    int queueFullNumber_ = 0;
};

}  // namespace app
