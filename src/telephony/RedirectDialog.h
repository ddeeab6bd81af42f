#pragma once
// The rules of the window "Przekierowanie wywołań": what it shows when it opens, what its
// check box enables, which numbers it refuses, and the setting the exchange is asked for.
#include <string>

#include "telephony/DialogRefusal.h"

namespace telephony {

// The user's choice, as the window closes with OK.
struct RedirectChoice {
    bool on = true;          // "Przekieruj wywołania na abonenta"
    bool temporary = false;  // "chwilowe " rather than "stałe"
    int number = 0;          // the target (0 when empty)
    friend bool operator==(const RedirectChoice&, const RedirectChoice&) = default;
};

// A setting command: FeatureSet code, state and argument.
struct FeatureCommand {
    int code = 0;
    char state = '0';
    int argument = 0;
    friend bool operator==(const FeatureCommand&, const FeatureCommand&) = default;
};

// The command for a choice. Switching off names the redirect that is on: the exchange keeps
// a temporary redirect that is told to switch the permanent one off.
FeatureCommand redirectCommand(const RedirectChoice& choice, int permanentTarget, int temporaryTarget);

class RedirectDialog {
public:
    static constexpr const char* kCaption = "Przekierowanie wywołań";
    static constexpr const char* kCheckboxOn = "Przekieruj wywołania na abonenta";
    static constexpr const char* kLabelWewnetrzny = "Numer wewnętrzny";
    static constexpr const char* kRadioGroupRodzaj = "Przekierowanie";
    static constexpr const char* kItemStale = "stałe";
    static constexpr const char* kItemChwilowe = "chwilowe ";
    static constexpr const char* kButtonOk = "OK";
    static constexpr const char* kButtonKsiazka = "Z ksiażki";
    static constexpr const char* kButtonCancel = "Anuluj";
    static constexpr int kMaxEditChars = 2;

    // The window as it opens with the redirects the exchange last reported (0 = off).
    RedirectDialog(int ownNumber, int permanentTarget, int temporaryTarget);

    const std::string& editText() const { return editText_; }
    void setEditText(std::string text) { editText_ = std::move(text); }
    int kindIndex() const { return kindIndex_; }  // 0 "stałe", 1 "chwilowe "
    void setKindIndex(int index) { kindIndex_ = index == 1 ? 1 : 0; }
    bool checked() const { return checked_; }
    // The check box enables the number, its label, "Z ksiażki" and the kind together.
    void setChecked(bool on) { checked_ = on; }
    bool controlsEnabled() const { return checked_; }

    // A number picked with "Z ksiażki": refused, or put into the edit.
    Check fromBook(const std::string& number);
    // OK: the edit's text becomes its integer value; a refusal keeps the window open with the
    // focus in the edit. Once accepted, choice() is what the exchange is asked for.
    Check ok();
    RedirectChoice choice() const;

private:
    int ownNumber_;
    std::string editText_;
    int kindIndex_ = 0;
    bool checked_ = true;
};

}  // namespace telephony
