// The brain's call operations: the entry points the face, its buttons and the call windows
// use, and the exchange's answers to calls, conferences, redirects and passwords. The work
// itself is done by CallControl, ConferenceControl, RedirectPickup and MemoActions.
#include "app/Brain.h"

namespace app {

CallParts Brain::callParts()
{
    return CallParts{clock_, protocol_,   modes_,     rules_, timers_,   calls_,
                     lines_, conference_, directory_, view_,  settings_, *this};
}

void Brain::resetCalls()
{
    conference_.Reset();
    group_.reset();
    callControl_.reset();
    passwordChange_.reset();
}

void Brain::redialNow()
{
    protocol_.redial();
    calls_.setCurrentNumber(strippedLastDialled(protocol_));
}

// --- operations

bool Brain::DialNumber(const std::string& number)
{
    return ready() && callControl_.DialNumber(number);
}

bool Brain::RedirectCallTo(const std::string& number)
{
    return ready() && callControl_.RedirectCallTo(number);
}

void Brain::DialTypedNumber()
{
    if (ready() && callControl_.DialNumber(modes_.typedNumber)) {
        modes_.typedNumber.clear();
    }
}

// The keys' operations act only on a phone that is logged in and synchronised.
void Brain::whenReady(void (CallControl::*operation)())
{
    if (ready()) {
        (callControl_.*operation)();
    }
}

void Brain::Redial()
{
    whenReady(&CallControl::Redial);
}

void Brain::Release()
{
    whenReady(&CallControl::Release);
}

void Brain::RejectCall()
{
    whenReady(&CallControl::RejectCall);
}

void Brain::SwapToWaiting()
{
    whenReady(&CallControl::SwapToWaiting);
}

void Brain::ReleaseWaiting()
{
    whenReady(&CallControl::ReleaseWaiting);
}

void Brain::HoldAndDial()
{
    whenReady(&CallControl::HoldAndDial);
}

void Brain::ReleaseAndDial()
{
    whenReady(&CallControl::ReleaseAndDial);
}

void Brain::LeaveWaitingAndDial()
{
    whenReady(&CallControl::LeaveWaitingAndDial);
}

void Brain::ResumeHeld()
{
    whenReady(&CallControl::ResumeHeld);
}

void Brain::ReleaseHeld()
{
    whenReady(&CallControl::ReleaseHeld);
}

void Brain::EnterCallQueue()
{
    whenReady(&CallControl::EnterCallQueue);
}

void Brain::Intrude()
{
    whenReady(&CallControl::Intrude);
}

void Brain::StartAutoRedial()
{
    whenReady(&CallControl::StartAutoRedial);
}

void Brain::StopAutoRedial()
{
    whenReady(&CallControl::StopAutoRedial);
}

void Brain::KeepAutoRedial()
{
    whenReady(&CallControl::KeepAutoRedial);
}

void Brain::HideNumber()
{
    whenReady(&CallControl::HideNumber);
}

void Brain::MemoClick(int button)
{
    if (ready()) {
        memoActions_.click(button);
    }
}

void Brain::DialOrAdd(const std::string& number)
{
    if (ready()) {
        memoActions_.DialOrAdd(number);
    }
}

void Brain::AddToConference(const std::string& number)
{
    if (ready()) {
        conferenceControl_.addMember(number);
    }
}

void Brain::AnswerAddToConference(bool yes)
{
    if (ready()) {
        conferenceControl_.answerAdd(yes);
    }
}

void Brain::MenuConferenceAdd()
{
    if (ready()) {
        conferenceControl_.openAddDialog();
    }
}

void Brain::MenuConferenceReturn()
{
    if (ready() && conference_.owned()) {
        conferenceControl_.returnFromPrivateTalk();
    }
}

std::string Brain::conferenceHintText() const
{
    return conferenceControl_.hintText();
}

// --- answers of the windows: the phone may have moved on while a window was open

void Brain::applyRedirect(const telephony::RedirectChoice& choice)
{
    if (ready()) {
        redirectPickup_.applyRedirect(choice);
    }
}

void Brain::applyPickup(int number)
{
    if (ready()) {
        redirectPickup_.applyPickup(number);
    }
}

void Brain::createConference(const telephony::ConferenceMembers& members)
{
    // Another conference or a group call may have begun while the window was open; a new
    // set-up would throw its state away.
    if (ready() && !conference_.anyState() && !group_.active()) {
        conferenceControl_.createOneOff(members);
    }
}

void Brain::addConferenceMember(const std::string& number)
{
    if (ready() && conference_.owned()) {
        conferenceControl_.addThroughExchange(number);
    }
}

bool Brain::changePassword(char kind, const std::string& oldPassword, const std::string& newPassword)
{
    return ready() && passwordChange_.send(protocol_, kind, oldPassword, newPassword);
}

// --- the exchange's answers

void Brain::onConferenceState(const pbx::EventFrame& f)
{
    conferenceControl_.onReport(f);
}

void Brain::onCallAccepted(const pbx::EventFrame& f)
{
    callControl_.onCallAccepted(f.line == protocol_.loginValues().terminalId);
}

void Brain::onHeldCall(const pbx::EventFrame& f)
{
    if (f.line == protocol_.loginValues().terminalId && f.payloadAt(0) == '4') {
        callControl_.onHeldCall();
    }
}

void Brain::onDialResult(const pbx::EventFrame& f)
{
    if (f.line != protocol_.loginValues().terminalId) {
        return;
    }
    const int result = f.payloadAt(1) - '0';
    if (conferenceControl_.takesDialResult()) {
        conferenceControl_.onDialResult(result);
    } else {
        callControl_.onDialResult(result);
    }
}

void Brain::onCallQueueList(const pbx::CallQueueList& list)
{
    callControl_.onCallQueueList(list);
}

void Brain::onPasswordResult(bool success)
{
    if (const std::optional<bool> result = passwordChange_.answered(success, protocol_)) {
        view_.passwordResult(*result);
    }
}

void Brain::onRedirectTargets(int, int)
{
    faceDirty_ = true;  // the two redirect indicators
}

void Brain::onNumberHiding(bool)
{
    faceDirty_ = true;
}

}  // namespace app
