#include "telephony/forms/Unitkonforencjadodajmiejski.h"

namespace telephony::forms {

TFormKonforencjaDodajMiejski::TFormKonforencjaDodajMiejski(BookPicker& picker, QWidget* parent)
    : ConferenceNumberWindowOver(KonforencjaDodajMiejskiDialog(), picker, BookPicker::Numbers::External,
                                 parent)
{
}

void TFormKonforencjaDodajMiejski::openFor()
{
    rules_ = KonforencjaDodajMiejskiDialog();
    start();
}

}  // namespace telephony::forms
