#pragma once
// The rules of the window "Dodawanie abonenta do konferencji": it lists who is in the
// running conference and hands one new number to the exchange.
#include <string>

#include "telephony/ConferenceMembers.h"
#include "telephony/DialogRefusal.h"

namespace telephony {

class KonferencjaDodajDialog {
public:
    static constexpr const char* kCaption = "Dodawanie abonenta do konferencji";
    static constexpr const char* kListLabel = "Abonenci w konferencji";
    static constexpr const char* kButtonExternal = "Dodaj abonenta zewnętrznego";
    static constexpr const char* kButtonInternal = "Dodaj abonenta wewnętrznego";
    static constexpr const char* kButtonCancel = "Anuluj";

    // `members`: the conference's members as the window opens (rebuilt from the parties).
    explicit KonferencjaDodajDialog(ConferenceMembers members) : members_(std::move(members)) {}

    const ConferenceMembers& members() const { return members_; }
    bool externalEnabled() const { return members_.externalCount() == 0; }
    bool internalEnabled() const
    {
        return members_.internalCount() < static_cast<int>(ConferenceMembers::kMaxInternal);
    }

    // The extension from the extension window: refused when it is in the conference already;
    // otherwise it is the window's answer and the window closes with OK.
    Check chooseInternal(const std::string& number);
    // The number from the external number window is the answer.
    void chooseExternal(const std::string& number) { chosen_ = number; }
    const std::string& chosen() const { return chosen_; }

private:
    ConferenceMembers members_;
    std::string chosen_;
};

}  // namespace telephony
