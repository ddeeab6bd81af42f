#include "app/KeyboardInput.h"

#include "app/FaceLayout.h"
#include "common/Utf8.h"

namespace app {

using namespace mode;

void KeyboardInput::keyPress(char32_t key)
{
    const std::int32_t m = p_.modes.displayMode();
    if (key == kCtrlV) {
        if (const std::optional<std::string> text = p_.view.clipboardText()) {
            paste(*text);
        }
    } else if (key == kBackspace) {
        keys_.backspace();
    } else if (key == kEnter) {
        keys_.enter();
    } else if (m == ContactSearch) {
        if (key >= U'!') {
            std::string character;
            common::utf8::append(character, key);
            x_.cursor.addToFilter(character);
        }
    } else if ((key >= U'0' && key <= U'9') || key == U'*' || key == U'#') {
        keys_.digit(static_cast<char>(key), true);
    }
}

void KeyboardInput::keyDown(NavigationKey key)
{
    const std::int32_t m = p_.modes.displayMode();
    switch (key) {
        case NavigationKey::Up:
        case NavigationKey::Down:
            if (m == ContactSearch || m == DialledList || m == MissedList || m == ReceivedList ||
                m == ContactNumbers || m == InCall || m == ConferenceInfo) {
                const int y = key == NavigationKey::Up ? 0 : kRockerUpperHeight + 1;
                face_.clicked(element::Rocker, {}, y);
            }
            break;
        case NavigationKey::Escape:
            face_.clicked(element::RedKey, {}, 0);
            break;
        case NavigationKey::Delete:
            if (m == NumberEntry || m == RedirectEntry) {
                keys_.backspace();
            }
            break;
    }
}

bool KeyboardInput::paste(std::string_view text)
{
    return x_.typing.paste(text);
}

bool KeyboardInput::pasteEnabled(bool textToPaste) const
{
    const std::int32_t m = p_.modes.displayMode();
    return textToPaste && (m == Idle || m == NumberEntry || m == RedirectEntry);
}

}  // namespace app
