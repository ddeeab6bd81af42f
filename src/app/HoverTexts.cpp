#include "app/HoverTexts.h"

#include <array>

#include "app/DisplayDraw.h"
#include "app/FaceLayout.h"

namespace app {

namespace {

struct HelpHint {
    int element;
    const char* text;
};

constexpr std::array<HelpHint, 13> kHelpHints = {{
    {element::Minimize, "Ukrywa telefon wirtualny do paska zadań."},
    {element::Close, "Ukrywa telefon wirtualny do paska zadań w obszarze zegara systemowego."},
    {element::FirstLamp, "Pokazuje stan linii miejskiej M1."},
    {element::FirstLamp + 1, "Pokazuje stan linii miejskiej M2."},
    {element::FirstLamp + 2, "Pokazuje stan linii miejskiej M3."},
    {element::FirstLamp + 3, "Pokazuje stan linii miejskiej M4."},
    {element::Rocker,
     "Kliknięcie na górną cześć przycisku pokazuje historię połączeń odebranych.\r\nKliknięcie na dolnej "
     "części "
     "przycisku pokazuje książkę kontaków."},
    {element::GreenKey, "Połączenie lub otwarcie historii wybieranych numerów."},
    {element::RedKey, "Rozłączenie lub wymazanie numeru."},
    {element::RedialKey, "Ponowne wybranie ostatniego numeru."},
    {element::HideNumberKey, "Włącza / wyłącza ukrywanie wybieranego numeru."},
    {element::BookKey,
     "Otwiera książkę telefoniczną.\nMożesz tutaj dodawać, modyfikować oraz usuwać wpisy w książce "
     "telefonicznej."},
    {element::CallListsKey, "Spis połączeń: nieodebrane, odebrane, wykonane."},
}};

}  // namespace

std::string HoverTexts::extensionName(int number) const
{
    return telephony::partyText(p_.directory, std::to_string(number), false, false);
}

std::string HoverTexts::redirectText(const char* text, int target) const
{
    std::string out = text;
    if (target != 0) {
        out += ' ' + bold(extensionName(target));
    }
    return out;
}

std::string HoverTexts::queueText() const
{
    std::string list;
    const pbx::CallQueueList& queue = p_.protocol.settings().callQueue;
    for (int number = 10; number <= 25; ++number) {
        if (queue.contains(number)) {
            list += (list.empty() ? "" : ", ") + bold(extensionName(number));
        }
    }
    return "W kolejce u abonentów wewnętrznych: " + list;
}

std::string HoverTexts::statusText(int e) const
{
    const pbx::PbxSettings& reported = p_.protocol.settings();
    switch (e) {
        case element::TemporaryRedirect:
            return redirectText("Włączone chwilowe przekierowanie połączeń do abonenta",
                                reported.temporaryRedirect);
        case element::PermanentRedirect:
            return redirectText("Włączone stałe przekierowanie połączeń do abonenta",
                                reported.permanentRedirect);
        case element::HiddenNumber:
            return "Ukrywanie numeru włączone.";
        case element::DoNotDisturb: {
            const telephony::LiniaWewnetrzna* own = p_.ownLine();
            return own != nullptr && own->dnd() ? "Nie przeszkadzać" : "";
        }
        case element::Queue:
            return queueText();
        default:
            return {};
    }
}

std::string HoverTexts::hint(int e) const
{
    if (e == element::Conference) {
        return p_.conference.active() ? conference_.hintText() : std::string();
    }
    if (!p_.settings.showHints()) {
        return {};
    }
    for (const HelpHint& h : kHelpHints) {
        if (h.element == e) {
            return h.text;
        }
    }
    if (const int button = memoButton(e); button != 0) {
        const MemoButton b = p_.settings.memoButton(button);
        if (b.kind == MemoButton::SpeedDial && !b.numbers.empty() && !b.numbers.front().empty()) {
            return "Wybiera numer: " + bold(b.numbers.front());
        }
    }
    return {};
}

std::string HoverTexts::waitingCallHint(int waiting) const
{
    const telephony::LiniaWewnetrzna* own = p_.ownLine();
    if (own == nullptr || (waiting != 1 && waiting != 2)) {
        return {};
    }
    const telephony::WaitingCall& w = waiting == 1 ? own->waiting2() : own->waiting3();
    if (w.party == 0) {
        return {};
    }
    const std::string number = p_.lines.partyNumber(w.party);
    const bool city = w.party >= telephony::Linie::kFirstCityRef;
    const std::string name = telephony::partyText(p_.directory, number, city, false);
    return plainForMarkup(name.empty() ? std::string("numer nieznany") : name);
}

}  // namespace app
