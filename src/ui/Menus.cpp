#include "ui/Menus.h"

namespace ui {

namespace {

HelpItems helpMenu(QMenu& parent, const QString& manualCaption)
{
    HelpItems h;
    h.menu = parent.addMenu(QStringLiteral("Pomoc"));
    h.about = h.menu->addAction(QStringLiteral("O programie"));
    h.update = h.menu->addAction(QStringLiteral("Uaktualnienie"));
    h.manual = h.menu->addAction(manualCaption);
    return h;
}

// An item whose window comes with a later part of the program.
QAction* later(QAction* action)
{
    action->setEnabled(false);
    return action;
}

}  // namespace

Menus::Menus()
    : TryMenu(std::make_unique<QMenu>()),
      PopupMenuRovizov(std::make_unique<QMenu>()),
      PopupMenuNoLogin(std::make_unique<QMenu>()),
      PopupMenuMemo(std::make_unique<QMenu>())
{
    TryPokaz = TryMenu->addAction(QStringLiteral("Pokaż telefon"));
    TryMenu->setDefaultAction(TryPokaz);
    TryOpcje = TryMenu->addAction(QStringLiteral("Opcje"));
    TryPomoc = helpMenu(*TryMenu, QStringLiteral("Instrukcja obsługi"));
    TryKoniec = TryMenu->addAction(QStringLiteral("Koniec"));

    // Enabled by the telephone each time the menu opens.
    MenuPaste = PopupMenuRovizov->addAction(QStringLiteral("Wklej numer"));
    MenuExt = PopupMenuRovizov->addAction(QStringLiteral("Widok rozszerzony"));
    MenuExt->setCheckable(true);
    // The phone book window comes with the phone book windows.
    MenuKsiazka = later(PopupMenuRovizov->addAction(QStringLiteral("Książka telefoniczna")));
    MenuClearHistory = PopupMenuRovizov->addAction(QStringLiteral("Wyczyść historie połączeń"));
    MenuOpcje = PopupMenuRovizov->addAction(QStringLiteral("Opcje"));
    MenuHasla = PopupMenuRovizov->addAction(QStringLiteral("Hasła"));
    MenuPomoc = helpMenu(*PopupMenuRovizov, QStringLiteral("Instrukcja"));
    MenuLogout = PopupMenuRovizov->addAction(QStringLiteral("Wyloguj"));
    MenuKoniec = PopupMenuRovizov->addAction(QStringLiteral("Koniec"));

    NoLoginOpcje = PopupMenuNoLogin->addAction(QStringLiteral("Opcje"));
    MenuNazwaCentrali = PopupMenuNoLogin->addAction(QStringLiteral("Obsługiwana centrala"));

    MenuKonfigurujPrzycisk = PopupMenuMemo->addAction(QStringLiteral("Konfiguruj przycisk"));
}

Menus::~Menus() = default;

}  // namespace ui
