#pragma once
// The button configuration window over a telephone logged in as extension 12 to the
// substitute exchange on loopback (the call windows' rig), with a phone book that names 15 and
// 601222333. The window is opened the way a user opens it: the button's right-click menu.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "CallWindowsRig.h"
#include "app/FaceLayout.h"
#include "data/Konfiguracja.h"
#include "data/Kontakt.h"
#include "telephony/forms/Unitkonforencjadodajmiejski.h"
#include "telephony/forms/Unitkonforencjadodajwewnetrzny.h"
#include "ui/Menus.h"
#include "ui/buttons/Unitmemokonfiguracja.h"
#include "ui/face/FaceWindow.h"

namespace guitest {

class ButtonWindowTest : public CallWindowsTest {
protected:
    using List = ui::TFormMemoKonfiguracja::List;

    void SetUp() override
    {
        addContacts(
            {{"Anna", "Wiśniewska", "15", "wewnętrzny"}, {"Jan", "Kowalski", "601222333", "Komórka"}});
        // The face draws the labels only with its pictures.
        QString problem;
        ASSERT_TRUE(main().face()->loadPictures(QStringLiteral(ROVIZOV_IMAGES), &problem))
            << problem.toStdString();
        CallWindowsTest::SetUp();
    }

    ui::TFormMemoKonfiguracja& window() { return *main().buttonWindow(); }

    // Right click on the button's key, then "Konfiguruj przycisk".
    void openFromMenu(int button)
    {
        int key = -1;
        for (int e = app::element::FirstMemo; e <= app::element::LastMemo && key < 0; ++e) {
            key = app::memoButton(e) == button && !app::isMemoStrip(e) ? e : -1;
        }
        ASSERT_GE(key, 0) << "no key for button " << button;
        main().openFaceMenu(key, QPoint(10, 10));
        ui::Menus& m = main().menus();
        ASSERT_TRUE(m.PopupMenuMemo->isVisible());
        ASSERT_TRUE(m.MenuKonfigurujPrzycisk->isEnabled());
        m.PopupMenuMemo->hide();
        m.MenuKonfigurujPrzycisk->trigger();
        QCoreApplication::processEvents();
        ASSERT_TRUE(window().isVisible());
    }

    void chooseKind(std::uint32_t kind) { window().ComboBoxMemo->setCurrentIndex(static_cast<int>(kind)); }

    // A member through the window that asks for its number.
    void addInternal(List list, const QString& number)
    {
        (list == List::Conference ? window().ButtonKonfDodajWew : window().ButtonGrupaDodajWew)->click();
        telephony::forms::TFormKonforencjaDodajWewnetrzny& entry = *window().internalWindow();
        ASSERT_TRUE(entry.isVisible());
        entry.EditNumer->setText(number);
        entry.ButtonOk->click();
    }
    void addExternal(const QString& number)
    {
        window().ButtonKonfDodaj->click();
        telephony::forms::TFormKonforencjaDodajMiejski& entry = *window().externalWindow();
        ASSERT_TRUE(entry.isVisible());
        entry.EditNumer->setText(number);
        entry.ButtonOk->click();
    }

    // The exchange's configuration file as the next start reads it.
    std::unique_ptr<data::Konfiguracja> savedConfig() const
    {
        auto saved = std::make_unique<data::Konfiguracja>(rig.folder());
        saved->setPbxName("Centrala");
        EXPECT_TRUE(saved->load()) << "the configuration file is not there or not whole";
        return saved;
    }

    // The label strip of button 1..12 as the face draws it.
    std::string faceLabel(int button)
    {
        return main().face()->lastFrame().labels.at(static_cast<std::size_t>(button - 1)).plainText();
    }
};

}  // namespace guitest
