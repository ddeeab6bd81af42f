#pragma once
// The rules of the window that asks for one extension of a conference (caption
// "Konfiguracja konferencji", heading "Dodawanie abonenta wewnętrznego do konferencji").
#include <string>

#include "telephony/DialogRefusal.h"

namespace telephony {

class KonforencjaDodajWewnetrznyDialog {
public:
    static constexpr const char* kCaption = "Konfiguracja konferencji";
    static constexpr const char* kHeading = "Dodawanie abonenta wewnętrznego do konferencji";
    static constexpr const char* kLabel = "Wprowadź numer";
    static constexpr const char* kButtonOk = "OK";
    static constexpr const char* kButtonKsiazka = "Z ksiażki";
    static constexpr const char* kButtonCancel = "Anuluj";
    static constexpr int kMaxEditChars = 31;

    explicit KonforencjaDodajWewnetrznyDialog(int ownNumber) : ownNumber_(ownNumber) {}

    const std::string& editText() const { return editText_; }
    void setEditText(std::string text) { editText_ = std::move(text); }

    // OK: a text that is not all digits is cleared; the number must be two digits from 10
    // to 25. Once accepted, number() is the extension.
    Check ok();
    // A number picked in the phone book (searched for extensions only); accepted, it is the
    // window's answer.
    Check fromBook(const std::string& number);
    const std::string& number() const { return editText_; }

private:
    int ownNumber_;
    std::string editText_;
};

}  // namespace telephony
