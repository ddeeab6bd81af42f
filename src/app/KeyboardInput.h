#pragma once
// The keyboard on the phone face, and pasting a number. The characters follow the face's
// keys: Enter, Backspace, the digits, the letters that search the phone book on the display
// and Ctrl+V. Beyond them, the keys a desktop user reaches for: the arrows as the rocker in
// the lists and during a call, Escape as the red key, Delete as Backspace in a number.
#include <optional>
#include <string>
#include <string_view>

#include "app/FaceInput.h"
#include "app/KeyActions.h"

namespace app {

enum class NavigationKey { Up, Down, Escape, Delete };

class KeyboardInput {
public:
    static constexpr char32_t kCtrlV = 22;
    static constexpr char32_t kBackspace = 8;
    static constexpr char32_t kEnter = 13;

    KeyboardInput(InputParts parts, KeyActions& keys, FaceInput& face)
        : x_(parts), p_(x_.call), keys_(keys), face_(face)
    {
    }

    // A typed character (Ctrl+V as 22, Backspace 8, Enter 13).
    void keyPress(char32_t key);
    void keyDown(NavigationKey key);
    // The number in `text` (the clipboard's) becomes the typed number or the redirect target.
    bool paste(std::string_view text);
    // "Wklej numer" can do something: text to paste and a display that takes a number.
    bool pasteEnabled(bool textToPaste) const;

private:
    InputParts x_;
    CallParts& p_;
    KeyActions& keys_;
    FaceInput& face_;
};

}  // namespace app
