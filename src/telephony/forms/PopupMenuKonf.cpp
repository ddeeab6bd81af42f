#include "telephony/forms/PopupMenuKonf.h"

namespace telephony::forms {

PopupMenuKonf::PopupMenuKonf(QWidget* parent)
    : QMenu(parent),
      MenuDodaj(addAction(QStringLiteral("Dodaj abonenta do konferencji"))),
      MenuUsun(addAction(QStringLiteral("Usuń abonenta z konferencji"))),
      MenuPrzekaz(addAction(QStringLiteral("Przekaż sterowanie konferencją"))),
      MenuPrywatna(addAction(QStringLiteral("Przejście z abonentem na rozmowę prywatną"))),
      MenuPowrot(addAction(QStringLiteral("Powrót z rozmowy prywatnej do konferencji")))
{
    // Shown so that the menu is whole; these three have no action.
    for (QAction* a : {MenuUsun, MenuPrzekaz, MenuPrywatna}) {
        a->setEnabled(false);
    }
    insertSeparator(MenuPowrot);
}

void PopupMenuKonf::popupAt(const QPoint& globalPos, bool owned)
{
    MenuDodaj->setEnabled(owned);
    MenuPowrot->setEnabled(owned);
    popup(globalPos);
}

}  // namespace telephony::forms
