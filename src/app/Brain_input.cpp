// The face's and the keyboard's input: the brain's entry points hand each report to
// FaceInput or KeyboardInput once the phone is in a state to take it.
#include "app/Brain.h"

namespace app {

InputParts Brain::inputParts()
{
    return InputParts{callParts(), callControl_, conferenceControl_, memoActions_, cursor_, typing_, *this};
}

void Brain::FaceEnter(int element)
{
    if (loggedIn_) {
        faceInput_.entered(element);
    }
}

void Brain::FaceLeave(int element)
{
    if (loggedIn_) {
        faceInput_.left(element);
    }
}

void Brain::FacePress(int element)
{
    if (loggedIn_) {
        faceInput_.pressed(element);
    }
}

void Brain::FaceClick(int element, DisplayRow row, int yInElement)
{
    if (loggedIn_) {
        faceInput_.clicked(element, row, yInElement);
    }
}

void Brain::FaceDoubleClick(int element, DisplayRow row, int yInElement)
{
    if (loggedIn_) {
        faceInput_.doubleClicked(element, row, yInElement);
    }
}

FaceMenu Brain::FaceRightClick(int element)
{
    return faceInput_.rightClicked(element);
}

void Brain::FacePointerOverRow(DisplayRow row)
{
    if (loggedIn_) {
        faceInput_.pointerOverRow(row);
    }
}

void Brain::ApplicationDeactivate()
{
    if (loggedIn_) {
        faceInput_.deactivated();
    }
}

void Brain::FormKeyPress(char32_t key)
{
    if (ready()) {
        keyboard_.keyPress(key);
    }
}

void Brain::FormKeyDown(NavigationKey key)
{
    if (key == NavigationKey::Escape) {
        // On the way to a login Esc gives it up; once the phone is ready it is the red key.
        escapePressed();
    }
    if (ready()) {
        keyboard_.keyDown(key);
    }
}

void Brain::MenuPaste()
{
    if (!ready()) {
        return;
    }
    if (const std::optional<std::string> text = view_.clipboardText()) {
        keyboard_.paste(*text);
    }
}

void Brain::PasteNumber(const std::string& text)
{
    if (ready()) {
        keyboard_.paste(text);
    }
}

bool Brain::menuPasteEnabled() const
{
    return ready() && keyboard_.pasteEnabled(view_.clipboardText().has_value());
}

}  // namespace app
