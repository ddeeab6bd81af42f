#pragma once
// The rules of the window "Przejęcie wywołania": take over the call that last started
// ringing, or the one ringing at a chosen extension.
#include <string>

#include "telephony/DialogRefusal.h"

namespace telephony {

class PrzejecieDialog {
public:
    static constexpr const char* kCaption = "Przejęcie wywołania";
    static constexpr const char* kRadioButtonOstatni = "z ostatniego, który zaczął dzwonić";
    static constexpr const char* kRadioButtonAbonent = "z abonenta";
    static constexpr const char* kButtonOk = "OK";
    static constexpr const char* kButtonKsiazka = "Z ksiażki";
    static constexpr const char* kButtonCancel = "Anuluj";
    static constexpr int kMaxEditChars = 2;

    explicit PrzejecieDialog(int ownNumber) : ownNumber_(ownNumber) {}

    bool fromExtension() const { return fromExtension_; }  // "z abonenta" selected
    void selectLast() { fromExtension_ = false; }
    // Also what a click into the number does.
    void selectExtension() { fromExtension_ = true; }
    // Where the focus goes when the window opens: the number when "z abonenta" is selected.
    bool focusOnEdit() const { return fromExtension_; }
    const std::string& editText() const { return editText_; }
    void setEditText(std::string text) { editText_ = std::move(text); }

    // A number picked with "Z ksiażki": refused, or put into the edit with "z abonenta".
    Check fromBook(const std::string& number);
    // OK: the edit's text becomes its integer value; a refusal keeps the window open.
    Check ok();
    // The extension to take the call from; 0 = the call that last started ringing.
    int pickupNumber() const;

private:
    int ownNumber_;
    bool fromExtension_ = false;
    std::string editText_;
};

}  // namespace telephony
