// The brain's side of the desktop integrations: the missed-call notices and the tray's count,
// the screen pop of a ringing call, and a selection handed over from another program.
#include "app/Brain.h"
#include "common/CallTime.h"
#include "data/Kontakt.h"

namespace app {

void Brain::askMissedCalls()
{
    rules_.askMissedCalls();
    const common::CallTime now = common::localNow();
    integrations_.missedCall(calls_.callerNumber, callerNameOf(calls_.callerNumber), now, now);
}

// The contact's name as the call lists name it; empty for a number the phone book lacks.
std::string Brain::callerNameOf(const std::string& number) const
{
    if (number.empty()) {
        return {};
    }
    const std::optional<telephony::CallerId> caller =
        directory_.lookup(number, !data::isInternalNumber(number));
    return caller ? telephony::contactName(*caller, false) : std::string{};
}

void Brain::restoreWindow()
{
    view_.restoreWindow();
    integrations_.seen();
}

void Brain::phoneShown()
{
    integrations_.seen();
}

std::string Brain::takeSelection(const std::string& text)
{
    if (!integrations_.settings().dialSelection) {
        return "wybieranie zaznaczonego numeru jest wyłączone (Opcje, Integracje)";
    }
    if (!loggedIn_) {
        return "nikt nie jest zalogowany do telefonu";
    }
    if (protocol_.synchronising()) {
        return "telefon jeszcze odczytuje stan centrali";
    }
    if (!keyboard_.pasteEnabled(true)) {
        return "telefon jest zajęty; najpierw dokończ to, co pokazuje wyświetlacz";
    }
    if (!keyboard_.paste(text)) {
        return "zaznaczony tekst nie zawiera numeru telefonu";
    }
    restoreWindow();
    // The number goes in as a paste puts it, and is dialled as Enter dials a typed number.
    if (modes_.displayMode() == mode::NumberEntry) {
        FormKeyPress(KeyboardInput::kEnter);
    }
    faceDirty_ = true;
    return {};
}

}  // namespace app
