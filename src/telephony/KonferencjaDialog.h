#pragma once
// The rules of the window "Tworzenie konferencji" (a one-off conference): the member list,
// what its buttons refuse, and when "Utwórz konferencję" may close it.
#include <string>

#include "telephony/CallerDirectory.h"
#include "telephony/ConferenceMembers.h"
#include "telephony/DialogRefusal.h"

namespace telephony {

class KonferencjaDialog {
public:
    static constexpr const char* kCaption = "Tworzenie konferencji";
    static constexpr const char* kListLabel = "Abonenci w konferencji";
    static constexpr const char* kButtonOk = "Utwórz konferencję";
    static constexpr const char* kButtonCancel = "Anuluj";
    static constexpr const char* kButtonExternal = "Dodaj abonenta zewnetrznego";
    static constexpr const char* kButtonInternal = "Dodaj abonenta wewnętrznego";
    static constexpr const char* kButtonRemove = "Usuń wybranego abonenta";
    static constexpr const char* kButtonClear = "Wyczyść wszystko";
    static constexpr const char* kColumns[5] = {"L.p.", "Nazwisko", "Imię", "Opis", "Numer telefonu"};

    // `directory` names the members; it must outlive the window.
    KonferencjaDialog(int ownNumber, const CallerDirectory& directory)
        : ownNumber_(ownNumber), directory_(&directory)
    {
    }

    const ConferenceMembers& members() const { return members_; }

    // "Dodaj abonenta zewnetrznego": refused, or the external number window opens and its
    // number comes to addExternal().
    Check addExternalClicked() const;
    void addExternal(const std::string& number);
    // "Dodaj abonenta wewnętrznego": refused, or the extension window opens and its number
    // comes to addInternal(), which refuses a member listed already and the user's own number.
    Check addInternalClicked() const;
    Check addInternal(const std::string& number);
    // "Usuń wybranego abonenta" and "Wyczyść wszystko".
    void removeRow(std::size_t row) { members_.Remove(row); }
    void clearAll() { members_.Clear(); }
    // "Utwórz konferencję": at least two members.
    Check ok() const;

    // Extensions (10..25) are written in blue in the list.
    static bool drawnAsExtension(const std::string& number);

private:
    int ownNumber_;
    const CallerDirectory* directory_;
    ConferenceMembers members_;
};

}  // namespace telephony
