#include "telephony/forms/Unitkonforencjadodajwewnetrzny.h"

namespace telephony::forms {

TFormKonforencjaDodajWewnetrzny::TFormKonforencjaDodajWewnetrzny(BookPicker& picker, QWidget* parent)
    : ConferenceNumberWindowOver(KonforencjaDodajWewnetrznyDialog(0), picker, BookPicker::Numbers::Internal,
                                 parent)
{
}

void TFormKonforencjaDodajWewnetrzny::openFor(int ownNumber)
{
    rules_ = KonforencjaDodajWewnetrznyDialog(ownNumber);
    start();
}

}  // namespace telephony::forms
