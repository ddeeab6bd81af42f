#pragma once
// The phone face's input as the brain sees it, in the face's terms: an element entered,
// left, pressed, clicked or double-clicked (with the display row under the pointer), a right
// click, the pointer over the display's rows, and the application losing the focus. A click
// goes through its steps in order: the alert and the hint go, the window hides for the two
// window keys, nothing more while the exchange synchronises, the row under the pointer is
// taken, the long press of the red key ends, a running AutoRedial asks to be stopped, and
// then the key acts for the display mode.
#include <string>

#include "app/DisplayCursor.h"
#include "app/HoverTexts.h"
#include "app/KeyActions.h"

namespace app {

// Which popup menu a right click on the face opens.
struct FaceMenu {
    enum Kind { Phone, Memo, Conference };
    Kind kind = Phone;
    int memoButton = 0;  // 1..24 for Memo: the menu's tag
    friend bool operator==(const FaceMenu&, const FaceMenu&) = default;
};

class FaceInput {
public:
    // Hint owners other than face elements: the waiting calls' rows in mode 27.
    static constexpr int kWaitingRowHint = 1000;  // + 1 or 2

    FaceInput(InputParts parts, KeyActions& keys, const HoverTexts& texts)
        : x_(parts), p_(x_.call), keys_(keys), texts_(texts)
    {
    }

    void entered(int element);
    void left(int element);
    void pressed(int element);
    // `yInElement`: the pointer's height within the element (the rocker's two parts).
    void clicked(int element, DisplayRow row, int yInElement);
    // The click first, then a double click on a list row takes that row as Enter does.
    void doubleClicked(int element, DisplayRow row, int yInElement);
    FaceMenu rightClicked(int element);
    // The pointer moved over the display: in mode 27 the waiting call under it is named.
    void pointerOverRow(DisplayRow row);
    void deactivated();
    // The face is redrawn: the hint of the element under the pointer follows the state.
    void refreshHint();
    // The phone went back to the login page.
    void reset();

    int hoverCode() const { return hoverCode_; }
    // The display's text for the element under the pointer (the status icons), styled.
    std::string hoverText() const { return texts_.statusText(hoverCode_); }

private:
    void act(int element, int yInElement);
    void takeRow(DisplayRow row);
    void showHint(int owner, const std::string& text);
    void hideHint();

    InputParts x_;
    CallParts& p_;
    KeyActions& keys_;
    const HoverTexts& texts_;
    int hoverCode_ = -1;
    int hintOwner_ = -1;
    std::string hintText_;
    int rowUnderPointer_ = -1;
    // TimerClear's count when the red key went down: a long press that cleared the number
    // does not also act when the key comes up.
    int clearsAtPress_ = -1;
};

}  // namespace app
