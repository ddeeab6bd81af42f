#pragma once
// The rules of the window "Konfiguracja przycisku funkcyjnego": what a programmable button
// does (its kind), its label on the face, and its number or its list of numbers for a defined
// conference or a group call. The window's state is built from the configuration when it
// opens, every check names its message, and nothing reaches the configuration until all of
// them pass.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Settings.h"
#include "telephony/CallerDirectory.h"
#include "telephony/ConferenceMembers.h"
#include "telephony/DialogRefusal.h"

namespace data {
class Konfiguracja;
}

namespace app {

// Where the window's parts stand for a kind: the page of numbers shown (-1 none), the row of
// OK and "Anuluj", and the client area.
struct MemoLayout {
    static constexpr int kNoPage = -1;
    static constexpr int kNumberPage = 0;
    static constexpr int kConferencePage = 1;
    static constexpr int kGroupPage = 2;

    int page = kNoPage;
    int buttonsTop = 0;
    int okLeft = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    friend bool operator==(const MemoLayout&, const MemoLayout&) = default;
};

class MemoKonfiguracjaDialog {
public:
    static constexpr std::size_t kKinds = 13;
    static constexpr const char* kCaption = "Konfiguracja przycisku funkcyjnego";
    // The kinds in the order of the list; the caption is also a new label's text.
    static constexpr std::array<const char*, kKinds> kKindCaptions = {"-- Brak funkcji --",
                                                                      "Pamięć numeru",
                                                                      "Przekierowania",
                                                                      "Nie przeszkadzać",
                                                                      "Przejmij wyw. z nr",
                                                                      "Przejmij wywołanie",
                                                                      "Rygiel 1",
                                                                      "Rygiel 2",
                                                                      "Rygiel 3",
                                                                      "Rygiel 4",
                                                                      "Konferencja jednorazowa",
                                                                      "Konferencja zdefiniowana",
                                                                      "Wywołanie grupowe"};
    static constexpr const char* kLabelKind = "Akcja przycisku";
    static constexpr const char* kLabelOpis = "Opis przycisku";
    static constexpr const char* kLabelNumer = "Wybierany numer";
    static constexpr const char* kButtonKsiazka = "Z ksiażki";
    static constexpr const char* kLabelConference = "Numery w konferencji";
    static constexpr const char* kLabelGroup = "Numery w wywołaniu grupowym";
    static constexpr const char* kButtonAddExternal = "Dodaj &zewnętrzny";
    static constexpr const char* kButtonAddInternal = "Dodaj &wewnętrzny";
    static constexpr const char* kButtonRemove = "&Usuń";
    static constexpr const char* kButtonClear = "Wyczyść wszystko";
    static constexpr const char* kButtonOk = "OK";
    static constexpr const char* kButtonCancel = "Anuluj";
    // The member grids: "L.p.", "Nazwisko", "Imię", "Opis", "Numer telefonu" (the last one
    // takes what the grid leaves, at least this much).
    static constexpr std::array<int, 5> kColumnWidths = {34, 84, 64, 84, 104};
    static constexpr std::size_t kLabelChars = 49;
    static constexpr std::size_t kNumberChars = 30;

    // The two lists the window edits: the defined conference's and the group call's.
    enum class List { Conference, Group };

    // The window opened for `button` (1..24) as `config` holds it. Members are named from
    // `directory`, which must outlive the rules; `ownNumber` may not be a member.
    MemoKonfiguracjaDialog(int button, const data::Konfiguracja& config,
                           const telephony::CallerDirectory& directory, int ownNumber);

    int button() const { return button_; }
    int ownNumber() const { return ownNumber_; }
    // "Konfiguracja przycisku funkcyjnego numer <n>".
    std::string heading() const;

    std::uint32_t kind() const { return kind_; }
    // The user chose another kind: the label takes the kind's caption (or empties for no
    // function); the number and both lists stay as they are.
    void setKind(std::uint32_t kind);
    static MemoLayout layoutFor(std::uint32_t kind);
    MemoLayout layout() const { return layoutFor(kind_); }
    // A button without a function has no label to edit.
    bool labelEnabled() const { return kind_ != MemoButton::None; }

    const std::string& label() const { return label_; }
    void setLabel(std::string_view text);
    // The number of a speed-dial button: digits only, at most 30 of them.
    const std::string& number() const { return number_; }
    void setNumber(std::string_view text);

    const telephony::ConferenceMembers& members(List list) const;
    // "Dodaj zewnętrzny" (the conference only): refused, or the external number window opens
    // and its number comes to addExternal().
    telephony::Check addExternalClicked() const;
    telephony::Check addExternal(const std::string& number);
    // "Dodaj wewnętrzny": refused, or the extension window opens and its number comes to
    // addInternal(), which refuses one listed already and the user's own number.
    telephony::Check addInternalClicked(List list) const;
    telephony::Check addInternal(List list, const std::string& number);
    // "Usuń" (the member in `row`, 0-based) and "Wyczyść wszystko".
    void removeRow(List list, std::size_t row);
    void clearAll(List list);

    // OK: the first refusal of the checks, in their order, or none.
    telephony::Check ok() const;
    // OK: when every check passes, the button is written into `config` (in memory; saving the
    // file is the caller's). No function keeps the numbers and empties the label; a list
    // fills the slots in order and empties the rest; a speed dial keeps its number in the
    // first slot alone; other kinds leave the slots as they are.
    telephony::Check store(data::Konfiguracja& config) const;

private:
    telephony::ConferenceMembers& list(List which);
    void fill(List which, const data::Konfiguracja& config);

    int button_;
    const telephony::CallerDirectory* directory_;
    int ownNumber_;
    std::uint32_t kind_ = MemoButton::None;
    std::string label_;
    std::string number_;
    telephony::ConferenceMembers conference_;
    telephony::ConferenceMembers group_;
};

}  // namespace app
