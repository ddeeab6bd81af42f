#pragma once
// The window that asks for one extension of a conference (heading "Dodawanie abonenta
// wewnętrznego do konferencji"). Made once by the conference window that uses it.
#include "telephony/KonforencjaDodajWewnetrznyDialog.h"
#include "telephony/forms/ConferenceNumberWindow.h"

namespace telephony::forms {

class TFormKonforencjaDodajWewnetrzny final
    : public ConferenceNumberWindowOver<KonforencjaDodajWewnetrznyDialog> {
public:
    TFormKonforencjaDodajWewnetrzny(BookPicker& picker, QWidget* parent = nullptr);

    // Opens empty; the user's own number is refused from the book.
    void openFor(int ownNumber);
};

}  // namespace telephony::forms
