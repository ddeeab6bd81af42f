#pragma once
// What each key of the face does in each display mode: the soft keys, the rocker, the green
// and red keys, the digits, redial, number hiding, the phone book and call-list keys and the
// programmable buttons; and the keyboard's Enter and Backspace, which follow the same rules.
// The caller has already checked that the phone is logged in and synchronised.
#include <cstdint>
#include <string>

#include "app/CallControl.h"
#include "app/CallParts.h"
#include "app/ConferenceControl.h"
#include "app/DisplayCursor.h"
#include "app/MemoActions.h"
#include "app/NumberTyping.h"
#include "telephony/LineHost.h"

namespace app {

// The parts the input acts on, all owned by the brain.
struct InputParts {
    CallParts call;
    CallControl& calls;
    ConferenceControl& conference;
    MemoActions& memo;
    DisplayCursor& cursor;
    NumberTyping& typing;
    telephony::LineHost& host;
};

class KeyActions {
public:
    explicit KeyActions(InputParts parts) : x_(parts), p_(x_.call) {}

    void leftSoftKey() { softKey(true); }
    void rightSoftKey() { softKey(false); }
    // The rocker's upper (`up`) or lower part.
    void rocker(bool up);
    void greenKey();
    void redKey();
    // "0".."9", "*", "#" from the face; from the keyboard the digits also rest while a held
    // call waits for its question (mode 30).
    void digit(char c, bool fromKeyboard);
    void redialKey() { x_.calls.Redial(); }
    void hideNumberKey() { x_.calls.HideNumber(); }
    void bookKey() { p_.view.openPhoneBook(); }
    void callListsKey();
    void memoKey(int button) { x_.memo.click(button); }

    // The keyboard.
    void enter();
    void backspace();

    // A list opened to choose a conference member or a redirect target: the number chosen
    // there is not for dialling, and no contact is offered for it.
    bool selectingNumber() const;

private:
    void softKey(bool left);
    bool dialOrTakeRow(std::int32_t m);
    void useCurrentRow();
    void enterTypedNumber();
    void openBookForRedirect();
    void missedCallsSeen();
    void offerNewContact();
    bool foreignConference() const { return p_.conference.foreign(); }

    InputParts x_;
    CallParts& p_;
};

}  // namespace app
