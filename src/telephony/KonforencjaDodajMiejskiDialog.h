#pragma once
// The rules of the window that asks for the external number of a conference (heading
// "Dodawanie abonenta zewnętrznego do konferencji").
#include <string>

#include "telephony/ConferenceNumberEntry.h"
#include "telephony/DialogRefusal.h"

namespace telephony {

class KonforencjaDodajMiejskiDialog : public ConferenceNumberEntry {
public:
    static constexpr const char* kHeading = "Dodawanie abonenta zewnętrznego do konferencji";
    static constexpr const char* kLabel = "Wprowadz numer";
    // Below this the number is an extension (or nothing).
    static constexpr int kLowestExternal = 26;

    // OK: a text that is not all digits is cleared; its value must be at least 26. Once
    // accepted, number() is the external number.
    Check ok();
    // A number picked in the phone book: the same rule, so that the book cannot hand over a
    // number that typing would refuse (or the other way round); accepted, it is the answer.
    Check fromBook(const std::string& number);
};

}  // namespace telephony
