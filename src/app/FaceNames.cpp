#include "app/FaceNames.h"

#include <array>

#include "app/FaceLayout.h"

namespace app {

namespace {

struct Named {
    int element;
    FacePartKind kind;
    const char* name;
};

constexpr std::array<Named, 22> kNames = {{
    {element::Minimize, FacePartKind::Key, "Ukryj do paska zadań"},
    {element::Close, FacePartKind::Key, "Ukryj do obszaru powiadomień"},
    {element::LeftSoftKey, FacePartKind::Key, "Lewy klawisz wyświetlacza"},
    {element::RightSoftKey, FacePartKind::Key, "Prawy klawisz wyświetlacza"},
    {element::FirstLamp, FacePartKind::Indicator, "Linia miejska M1"},
    {element::FirstLamp + 1, FacePartKind::Indicator, "Linia miejska M2"},
    {element::FirstLamp + 2, FacePartKind::Indicator, "Linia miejska M3"},
    {element::FirstLamp + 3, FacePartKind::Indicator, "Linia miejska M4"},
    {element::Rocker, FacePartKind::Key, "Góra / dół"},
    {element::GreenKey, FacePartKind::Key, "Połącz"},
    {element::RedKey, FacePartKind::Key, "Rozłącz / wymaż"},
    {element::RedialKey, FacePartKind::Key, "Ponowne wybieranie"},
    {element::HideNumberKey, FacePartKind::Key, "Ukrywanie numeru"},
    {element::BookKey, FacePartKind::Key, "Książka telefoniczna"},
    {element::FirstKey + 12, FacePartKind::Key, "Gwiazdka"},
    {element::FirstKey + 14, FacePartKind::Key, "Krzyżyk"},
    {element::CallListsKey, FacePartKind::Key, "Spis połączeń"},
    {element::TemporaryRedirect, FacePartKind::Indicator, "Przekierowanie chwilowe"},
    {element::PermanentRedirect, FacePartKind::Indicator, "Przekierowanie stałe"},
    {element::HiddenNumber, FacePartKind::Indicator, "Ukrywanie numeru włączone"},
    {element::DoNotDisturb, FacePartKind::Indicator, "Nie przeszkadzać"},
    {element::Queue, FacePartKind::Indicator, "Kolejka wywołań"},
}};

}  // namespace

FacePartName facePartName(int e, const std::string& memoLabel)
{
    for (const Named& n : kNames) {
        if (n.element == e) {
            return {n.kind, n.name};
        }
    }
    if (e == element::Conference) {
        return {FacePartKind::Indicator, "Konferencja"};
    }
    if (const char c = keyCharacter(e); c != 0) {
        return {FacePartKind::Key, std::string(1, c)};
    }
    if (const int button = memoButton(e); button != 0 && !isMemoStrip(e)) {
        std::string name = "Przycisk " + std::to_string(button);
        if (!memoLabel.empty()) {
            name += ": " + memoLabel;
        }
        return {FacePartKind::Key, name};
    }
    return {};
}

}  // namespace app
