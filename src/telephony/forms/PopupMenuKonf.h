#pragma once
// The conference menu: add a member through the exchange, and come back from a private talk
// to the conference. The other three items are shown without an action.
#include <QMenu>

namespace telephony::forms {

class PopupMenuKonf final : public QMenu {
    Q_OBJECT
public:
    explicit PopupMenuKonf(QWidget* parent = nullptr);

    // Pops up at `globalPos`; the two working items are offered while the user owns the
    // conference (nobody else may steer it).
    void popupAt(const QPoint& globalPos, bool owned);

    QAction* MenuDodaj;     // "Dodaj abonenta do konferencji"
    QAction* MenuUsun;      // "Usuń abonenta z konferencji"
    QAction* MenuPrzekaz;   // "Przekaż sterowanie konferencją"
    QAction* MenuPrywatna;  // "Przejście z abonentem na rozmowę prywatną"
    QAction* MenuPowrot;    // "Powrót z rozmowy prywatnej do konferencji"
};

}  // namespace telephony::forms
