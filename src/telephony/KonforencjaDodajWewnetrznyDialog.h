#pragma once
// The rules of the window that asks for one extension of a conference (heading
// "Dodawanie abonenta wewnętrznego do konferencji").
#include <string>

#include "telephony/ConferenceNumberEntry.h"
#include "telephony/DialogRefusal.h"

namespace telephony {

class KonforencjaDodajWewnetrznyDialog : public ConferenceNumberEntry {
public:
    static constexpr const char* kHeading = "Dodawanie abonenta wewnętrznego do konferencji";
    static constexpr const char* kLabel = "Wprowadź numer";

    explicit KonforencjaDodajWewnetrznyDialog(int ownNumber) : ownNumber_(ownNumber) {}

    // OK: a text that is not all digits is cleared; the number must be two digits from 10
    // to 25. Once accepted, number() is the extension.
    Check ok();
    // A number picked in the phone book (searched for extensions only); accepted, it is the
    // window's answer.
    Check fromBook(const std::string& number);

private:
    int ownNumber_;
};

}  // namespace telephony
