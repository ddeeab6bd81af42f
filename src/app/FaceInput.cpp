#include "app/FaceInput.h"

#include "app/FaceLayout.h"

namespace app {

using namespace mode;

void FaceInput::showHint(int owner, const std::string& text)
{
    if (text.empty()) {
        hideHint();
        return;
    }
    hintOwner_ = owner;
    hintText_ = text;
    p_.view.showHint(owner, text);
}

void FaceInput::hideHint()
{
    hintOwner_ = -1;
    hintText_.clear();
    p_.view.hideHint();
}

void FaceInput::entered(int e)
{
    hoverCode_ = e;
    p_.modes.changed();  // the display may show what the element is about
    showHint(e, texts_.hint(e));
}

void FaceInput::left(int)
{
    hoverCode_ = -1;
    p_.modes.changed();
    hideHint();
    p_.timers.stopClearTimer();
}

void FaceInput::pressed(int e)
{
    if (e == element::RedKey && !p_.protocol.synchronising()) {
        clearsAtPress_ = p_.timers.clearsDone();
        p_.timers.startClearTimer();
    }
}

void FaceInput::takeRow(DisplayRow row)
{
    if (!row.valid()) {
        return;
    }
    const std::int32_t m = p_.modes.displayMode();
    if (m == InCall) {
        if (row.item == 1 || row.item == 2) {
            p_.modes.setWaitingSelection(row.item);
        }
    } else {
        x_.cursor.selectRow(m, row);
    }
}

void FaceInput::clicked(int e, DisplayRow row, int yInElement)
{
    p_.view.hideAlert();
    hideHint();
    if (e == element::Minimize) {
        p_.view.minimise();
    } else if (e == element::Close) {
        p_.view.hideWindow();
    }
    if (p_.protocol.synchronising()) {
        return;
    }
    takeRow(row);
    p_.timers.stopClearTimer();
    const std::int32_t m = p_.modes.displayMode();
    if (e != element::RedKey && p_.timers.autoRedialActive() && m != QuestionAutoRedialOff) {
        p_.modes.SkinAsk(true, QuestionAutoRedialOff, "Wyłączyć AutoRedial ?", "Tak", "Nie");
        return;
    }
    if (m == QuestionAutoRedialOff && e != element::LeftSoftKey && e != element::RightSoftKey &&
        e != element::RedKey) {
        return;
    }
    act(e, yInElement);
}

void FaceInput::act(int e, int yInElement)
{
    if (e == element::RedKey) {
        const bool longPressDone = clearsAtPress_ >= 0 && p_.timers.clearsDone() != clearsAtPress_;
        clearsAtPress_ = -1;
        if (!longPressDone) {
            keys_.redKey();
        }
        return;
    }
    if (const char c = keyCharacter(e); c != 0) {
        keys_.digit(c, false);
        return;
    }
    if (const int button = memoButton(e); button != 0) {
        keys_.memoKey(button);
        return;
    }
    switch (e) {
        case element::LeftSoftKey:
            keys_.leftSoftKey();
            break;
        case element::RightSoftKey:
            keys_.rightSoftKey();
            break;
        case element::Rocker:
            keys_.rocker(rockerUpper(yInElement));
            break;
        case element::GreenKey:
            keys_.greenKey();
            break;
        case element::RedialKey:
            keys_.redialKey();
            break;
        case element::HideNumberKey:
            keys_.hideNumberKey();
            break;
        case element::BookKey:
            keys_.bookKey();
            break;
        case element::CallListsKey:
            keys_.callListsKey();
            break;
        default:
            break;  // the window keys, lamps, LED and icons do nothing more
    }
}

void FaceInput::doubleClicked(int e, DisplayRow row, int yInElement)
{
    clicked(e, row, yInElement);
    // Only a double click on a row picks it: one on the rocker only moves twice.
    const std::int32_t m = p_.modes.displayMode();
    const bool list =
        m == ContactSearch || m == DialledList || m == MissedList || m == ReceivedList || m == ContactNumbers;
    if (!row.valid() || !list || p_.protocol.synchronising()) {
        return;
    }
    x_.cursor.selectRow(m, row);
    keys_.enter();
}

FaceMenu FaceInput::rightClicked(int e)
{
    hideHint();
    if (const int button = memoButton(e); button != 0) {
        return {FaceMenu::Memo, button};
    }
    if (e == element::Conference) {
        return {FaceMenu::Conference, 0};
    }
    return {};
}

void FaceInput::pointerOverRow(DisplayRow row)
{
    const int item = row.valid() ? row.item : -1;
    if (item == rowUnderPointer_) {
        return;
    }
    rowUnderPointer_ = item;
    const bool waitingHint = hintOwner_ > kWaitingRowHint;
    if (p_.modes.displayMode() == InCall && (item == 1 || item == 2)) {
        showHint(kWaitingRowHint + item, texts_.waitingCallHint(item));
    } else if (waitingHint) {
        hideHint();
    }
}

void FaceInput::deactivated()
{
    hideHint();
    p_.modes.changed();
}

void FaceInput::refreshHint()
{
    if (hoverCode_ < 0 || hintOwner_ != hoverCode_) {
        return;
    }
    const std::string text = texts_.hint(hoverCode_);
    if (text != hintText_) {
        showHint(hoverCode_, text);
    }
}

void FaceInput::reset()
{
    hoverCode_ = -1;
    hintOwner_ = -1;
    hintText_.clear();
    rowUnderPointer_ = -1;
    clearsAtPress_ = -1;
}

}  // namespace app
