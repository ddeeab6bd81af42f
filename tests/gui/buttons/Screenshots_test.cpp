// Pictures of the button configuration window in each of its layouts, written to
// <build>/screenshots/buttons-*.png for people (and the manual) to look at; the test checks
// that each was drawn at the layout's size.
#include <QDir>

#include "telephony/forms/MemberGrid.h"

#include "ButtonWindowRig.h"

namespace guitest {
namespace {

class ButtonWindowPictures : public ButtonWindowTest {
protected:
    void save(const char* name, QSize size)
    {
        QCoreApplication::processEvents();
        const QPixmap picture = window().grab();
        EXPECT_EQ(picture.deviceIndependentSize().toSize(), size) << name;
        QDir().mkpath(QStringLiteral(ROVIZOV_SCREENSHOTS));
        EXPECT_TRUE(
            picture.save(QStringLiteral(ROVIZOV_SCREENSHOTS "/buttons-%1.png").arg(QLatin1String(name))))
            << name;
    }
};

TEST_F(ButtonWindowPictures, EveryLayout)
{
    openFromMenu(9);
    chooseKind(app::MemoButton::DoNotDisturb);
    save("plain", {346, 118});

    chooseKind(app::MemoButton::SpeedDial);
    window().EditOpis->setText(QStringLiteral("Jan Kowalski"));
    window().EditNumer->setText(QStringLiteral("601222333"));
    save("number", {346, 150});

    chooseKind(app::MemoButton::DefinedConference);
    window().EditOpis->setText(QStringLiteral("Narada"));
    addExternal(QStringLiteral("601222333"));
    addInternal(List::Conference, QStringLiteral("15"));
    addInternal(List::Conference, QStringLiteral("14"));
    window().DrawGridAbonenci->selectRow(1);
    save("conference", {538, 333});

    chooseKind(app::MemoButton::GroupCall);
    window().EditOpis->setText(QStringLiteral("Sekretariat"));
    addInternal(List::Group, QStringLiteral("15"));
    addInternal(List::Group, QStringLiteral("16"));
    addInternal(List::Group, QStringLiteral("17"));
    save("group", {538, 333});
    window().ButtonCancel->click();
}

}  // namespace
}  // namespace guitest
