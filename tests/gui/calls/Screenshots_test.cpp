// Pictures of the call windows as a user sees them, written to <build>/screenshots/calls-*.png
// for people to look at; the test checks only that each was drawn at a sensible size.
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

#include "CallWindowsRig.h"
#include "data/Kontakt.h"
#include "telephony/forms/MemberGrid.h"
#include "telephony/forms/PopupMenuKonf.h"
#include "telephony/forms/Unitkonferencja.h"
#include "telephony/forms/Unitkonferencjadodaj.h"
#include "telephony/forms/Unitkonforencjadodajmiejski.h"
#include "telephony/forms/Unitkonforencjadodajwewnetrzny.h"
#include "telephony/forms/Unitprzejeciewywolania.h"
#include "telephony/forms/Unitredirect.h"

namespace guitest {
namespace {

class CallWindowPictures : public CallWindowsTest {
protected:
    void SetUp() override
    {
        // The contacts are added before the base SetUp logs in, so the book shows them in the
        // picture of the picker.
        addContacts({{"Anna", "Wiśniewska", "15", "wewnętrzny"},
                     {"Piotr", "Zieliński", "16", "wewnętrzny"},
                     {"Jan", "Kowalski", "601222333", "Komórka"}});
        CallWindowsTest::SetUp();
    }

    static void save(QWidget& w, const char* name)
    {
        // Pending events are processed so layout and painting finish before grab(). A picture
        // below 150×60 counts as not drawn.
        QCoreApplication::processEvents();
        const QPixmap picture = w.grab();
        EXPECT_GE(picture.width(), 150) << name;
        EXPECT_GE(picture.height(), 60) << name;
        // The directory named by ROVIZOV_SCREENSHOTS is created if it is missing.
        QDir().mkpath(QStringLiteral(ROVIZOV_SCREENSHOTS));
        EXPECT_TRUE(
            picture.save(QStringLiteral(ROVIZOV_SCREENSHOTS "/calls-%1.png").arg(QLatin1String(name))))
            << name;
    }
};

TEST_F(CallWindowPictures, EveryCallWindow)
{
    clickButton(kRedirectButton);
    telephony::forms::TFormRedirect& redirect = *main().redirectWindow();
    redirect.CheckboxOn->click();
    redirect.EditAbonent->setText(QStringLiteral("15"));
    save(redirect, "redirect");
    redirect.EditAbonent->setText(QStringLiteral("9"));
    redirect.ButtonOk->click();
    // The refusal box is photographed while it is shown. refusal() then answers it.
    save(*redirect.errorBox(), "refusal");
    refusal(redirect);
    redirect.ButtonKsiazka->click();
    // Only the visible picker is saved. reject() closes it without a choice.
    for (QDialog* d : redirect.findChildren<data::forms::TFormKsiazkaSzukanie*>()) {
        if (d->isVisible()) {
            save(*d, "book-number");
            d->reject();
        }
    }
    redirect.ButtonCancel->click();

    clickButton(kPickupButton);
    telephony::forms::TFormPrzejecieWywolania& pickup = *main().pickupWindow();
    pickup.RadioButtonAbonent->setChecked(true);
    pickup.EditAbonent->setText(QStringLiteral("16"));
    save(pickup, "pickup");
    pickup.ButtonCancel->click();

    // The handset is lifted before the conference, as in the conference tests.
    atExchange([&] { rig.pbx.liftHandset(kOwn); });
    clickButton(kConferenceButton);
    telephony::forms::TFormKonferencja& conference = *main().conferenceWindow();
    conference.ButtonZewnetrzny->click();
    conference.externalWindow()->EditNumer->setText(QStringLiteral("601222333"));
    save(*conference.externalWindow(), "conference-external");
    conference.externalWindow()->ButtonOk->click();
    for (const char* n : {"15", "16", "17"}) {
        conference.ButtonWewnetrzny->click();
        conference.internalWindow()->EditNumer->setText(QString::fromLatin1(n));
        // n is a pointer, so the comparison goes through std::string to compare text. Only the
        // third number is photographed.
        if (n == std::string("17")) {
            save(*conference.internalWindow(), "conference-internal");
        }
        conference.internalWindow()->ButtonOk->click();
    }
    // Row 1 is selected so the picture shows a highlighted member.
    conference.DrawGrid->selectRow(1);
    save(conference, "conference");
    conference.ButtonOk->click();
    settle();
    atExchange([&] { rig.pbx.answer(15); });
    atExchange([&] { rig.pbx.answer(16); });
    // The menu enables its items only for an owned conference, so both members must answer first.
    ASSERT_TRUE(brain().conference().owned());

    main().openConferenceMenu(QPoint(200, 200));
    save(*main().conferenceMenu(), "menu");
    main().conferenceMenu()->MenuDodaj->trigger();
    settle(5);
    save(*main().conferenceAddWindow(), "conference-add");
    main().conferenceAddWindow()->ButtonCancel->click();
}

}  // namespace
}  // namespace guitest
