#pragma once
// What the two windows asking for one number of a conference share (caption "Konfiguracja
// konferencji"): their buttons and the number field.
#include <string>
#include <utility>

namespace telephony {

class ConferenceNumberEntry {
public:
    static constexpr const char* kCaption = "Konfiguracja konferencji";
    static constexpr const char* kButtonOk = "OK";
    static constexpr const char* kButtonKsiazka = "Z ksiażki";
    static constexpr const char* kButtonCancel = "Anuluj";
    static constexpr int kMaxEditChars = 31;

    const std::string& editText() const { return editText_; }
    void setEditText(std::string text) { editText_ = std::move(text); }
    // The window's answer once OK or the phone book accepted it.
    const std::string& number() const { return editText_; }

protected:
    std::string editText_;
};

}  // namespace telephony
