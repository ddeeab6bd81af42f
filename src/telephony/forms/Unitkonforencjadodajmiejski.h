#pragma once
// The window that asks for the external number of a conference (heading "Dodawanie abonenta
// zewnętrznego do konferencji"). Made once by the conference window that uses it.
#include "telephony/KonforencjaDodajMiejskiDialog.h"
#include "telephony/forms/ConferenceNumberWindow.h"

namespace telephony::forms {

class TFormKonforencjaDodajMiejski final : public ConferenceNumberWindowOver<KonforencjaDodajMiejskiDialog> {
public:
    TFormKonforencjaDodajMiejski(BookPicker& picker, QWidget* parent = nullptr);

    // Opens empty.
    void openFor();
};

}  // namespace telephony::forms
