#pragma once
// The program's four popup menus with their items, named as the forms name them. The main
// window connects the items; items whose windows are not part of the program yet exist but
// are disabled.
#include <QMenu>
#include <memory>

namespace ui {

struct HelpItems {
    QMenu* menu = nullptr;
    QAction* about = nullptr;   // "O programie"
    QAction* update = nullptr;  // "Uaktualnienie"
    QAction* manual = nullptr;  // "Instrukcja obsługi" / "Instrukcja"
};

class Menus {
public:
    Menus();
    ~Menus();

    // Notification area.
    std::unique_ptr<QMenu> TryMenu;
    QAction* TryPokaz;
    QAction* TryOpcje;
    HelpItems TryPomoc;
    QAction* TryKoniec;

    // Right click on the phone face outside the programmable buttons.
    std::unique_ptr<QMenu> PopupMenuRovizov;
    QAction* MenuPaste;
    QAction* MenuExt;
    QAction* MenuKsiazka;
    QAction* MenuClearHistory;
    QAction* MenuOpcje;
    QAction* MenuHasla;
    HelpItems MenuPomoc;
    QAction* MenuLogout;
    QAction* MenuKoniec;

    // Right click on the login page.
    std::unique_ptr<QMenu> PopupMenuNoLogin;
    QAction* NoLoginOpcje;
    QAction* MenuNazwaCentrali;

    // Right click on a programmable button; the menu's tag is the button 1..24.
    std::unique_ptr<QMenu> PopupMenuMemo;
    QAction* MenuKonfigurujPrzycisk;
    int memoTag = 0;
};

}  // namespace ui
