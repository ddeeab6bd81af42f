// The conference windows over a logged-in telephone: the one-off conference's list and what it
// refuses, the two number windows, the window that adds a member to a running conference, the
// conference menu, and the conference icon's hint when the conference ends.
#include <QAction>
#include <QTest>

#include "CallWindowsRig.h"
#include "app/FaceLayout.h"
#include "telephony/forms/MemberGrid.h"
#include "telephony/forms/PopupMenuKonf.h"
#include "telephony/forms/Unitkonferencja.h"
#include "telephony/forms/Unitkonferencjadodaj.h"
#include "telephony/forms/Unitkonforencjadodajmiejski.h"
#include "telephony/forms/Unitkonforencjadodajwewnetrzny.h"
#include "ui/face/Unithint.h"

namespace guitest {
namespace {

using telephony::forms::ConferenceListWindow;
using telephony::forms::ConferenceNumberWindow;
using telephony::forms::TFormKonferencja;
using telephony::forms::TFormKonferencjaDodaj;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Title of the refusal box that the two number windows show. The list windows use the "Błąd" title
// that error() builds instead.
constexpr const char* kWrongNumber = "Błędny numer";

// Reaches the conference windows through the main form. list() reads the rows of either list
// window from its grid model. The tests take column 4 as a member's number.
class ConferenceWindows : public CallWindowsTest {
protected:
    TFormKonferencja& conference() { return *main().conferenceWindow(); }
    TFormKonferencjaDodaj& adding() { return *main().conferenceAddWindow(); }
    QAbstractItemModel& list(ConferenceListWindow& w) { return *w.DrawGrid->model(); }

    // "Dodaj abonenta ..." and, when its number window opens, `number` typed and OK.
    static ConferenceNumberWindow* typeMember(ConferenceListWindow& w, bool external, const char* number)
    {
        (external ? w.ButtonZewnetrzny : w.ButtonWewnetrzny)->click();
        // The window picked matches the button that was clicked. Both kinds are handled through
        // their shared ConferenceNumberWindow base, so callers check visibility, refusals and the
        // edit field the same way.
        ConferenceNumberWindow* entry = external ? static_cast<ConferenceNumberWindow*>(w.externalWindow())
                                                 : static_cast<ConferenceNumberWindow*>(w.internalWindow());
        // The number is typed only when the click really opened the window. When the list refuses
        // first (a second external number, a full list of extensions), the window stays hidden and
        // is returned untouched.
        if (entry->isVisible()) {
            entry->EditNumer->setText(QString::fromUtf8(number));
            entry->ButtonOk->click();
        }
        // Returned in every case. A window still visible after OK holds a refused number waiting
        // for correction. A hidden one was either accepted or never opened.
        return entry;
    }

    // A conference of 12 (the user), 15 and 16, set up through the one-off window.
    void startConference()
    {
        // The user's handset goes off hook at the exchange before the window is opened. The
        // screenshot test does the same before building this conference.
        atExchange([&] { rig.pbx.liftHandset(kOwn); });
        clickButton(kConferenceButton);
        typeMember(conference(), false, "15");
        typeMember(conference(), false, "16");
        // OK hands the two-member list to the exchange. settle() lets the commands go out before
        // the members answer.
        conference().ButtonOk->click();
        settle();
        // The members answer one at a time, each followed by a settle, so the exchange's reports
        // reach the telephone in order.
        atExchange([&] { rig.pbx.answer(15); });
        atExchange([&] { rig.pbx.answer(16); });
        // The check is fatal, so callers wrapped in ASSERT_NO_FATAL_FAILURE stop here. Otherwise
        // they would go on to check menus without an owned conference.
        ASSERT_TRUE(brain().conference().owned());
    }
};

TEST_F(ConferenceWindows, OneOffWindowRefusalsAndItsList)
{
    // The handset is never lifted and OK never accepts a list. The exchange is therefore expected
    // to receive nothing; this is checked at the end.
    clickButton(kConferenceButton);
    ASSERT_TRUE(conference().isVisible());
    EXPECT_EQ(conference().windowTitle(), QStringLiteral("Tworzenie konferencji"));
    // OK on an empty list is refused, because at least two members are needed.
    conference().ButtonOk->click();
    EXPECT_EQ(refusal(conference()),
              error("Aby utworzyć konferencję należy wybrać conajmniej dwóch abonentów."));

    typeMember(conference(), true, "601222333");
    EXPECT_EQ(refusal(conference()), std::nullopt);
    EXPECT_FALSE(typeMember(conference(), true, "500100200")->isVisible());
    EXPECT_EQ(refusal(conference()), error("Wybrano już numer linii miejskiej dla tej konferencji."));
    // The user's own extension 12 is refused.
    typeMember(conference(), false, "12");
    EXPECT_EQ(refusal(conference()), error("Nie możesz dodać samego siebie do konferencji."));
    // 15 is accepted. Typing it again is refused as a duplicate.
    typeMember(conference(), false, "15");
    typeMember(conference(), false, "15");
    EXPECT_EQ(refusal(conference()), error("Wybrany abonent jest już dodany do tej konferencji."));

    // A full list: the external number first, then every extension but the user's own.
    for (const char* n :
         {"10", "11", "13", "14", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25"}) {
        // The extensions run from 10 to 25, which is 16 numbers. Without 12 that leaves 15
        // extensions, counting the 15 already added. The external number makes 16 rows.
        typeMember(conference(), false, n);
        // This check is fatal: any refusal here would make the row count below meaningless.
        ASSERT_EQ(refusal(conference()), std::nullopt) << n;
    }
    ASSERT_EQ(list(conference()).rowCount(), 16);
    // With every extension in, the internal window does not open at all. The click is refused with
    // the maximum message.
    EXPECT_FALSE(typeMember(conference(), false, "10")->isVisible());
    EXPECT_EQ(refusal(conference()),
              error("Wybrano już maksymalną ilość abonentów wewnętrznych dla tej konferencji."));
    // The external number sits in row 0 and the extensions follow in the order they were added,
    // starting with 15.
    EXPECT_EQ(list(conference()).index(0, 4).data().toString(), QStringLiteral("601222333"));
    EXPECT_EQ(list(conference()).index(1, 4).data().toString(), QStringLiteral("15"));
    EXPECT_EQ(list(conference()).index(15, 0).data().toInt(), 16);
    // Extensions in blue, the external number in the grid's own colour.
    EXPECT_FALSE(list(conference()).index(0, 4).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(list(conference()).index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));

    // Removing the external member makes room for another.
    conference().DrawGrid->selectRow(0);
    // Row 0, the external member, is removed, leaving the 15 extensions.
    conference().ButtonUsun->click();
    EXPECT_EQ(list(conference()).rowCount(), 15);
    // The external window opens again now that the slot is free. The empty number is refused, so
    // the window stays open until Escape closes it, and the list is unchanged.
    EXPECT_TRUE(typeMember(conference(), true, "")->isVisible());
    QTest::keyClick(conference().externalWindow(), Qt::Key_Escape);
    EXPECT_EQ(list(conference()).rowCount(), 15);
    // "Wyczyść" empties the whole list in one step.
    conference().ButtonWyczysc->click();
    EXPECT_EQ(list(conference()).rowCount(), 0);

    // Escape closes the one-off window. Since no list was ever accepted, nothing is sent and the
    // telephone holds no conference state.
    QTest::keyClick(&conference(), Qt::Key_Escape);
    EXPECT_FALSE(conference().isVisible());
    settle();
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_FALSE(brain().conference().anyState());
}

TEST_F(ConferenceWindows, NumberWindowsTakeOnlyANumberOfTheirKind)
{
    const char* const internalWrong = "Wprowadź prawidłowy numer abonenta wewnętrznego.";
    const char* const externalWrong = "Wprowadź prawidłowy numer abonenta zewnętrznego.";
    // typed is entered into the internal or the external window. shownAfter is the field's text
    // after the refusal.
    struct Case {
        bool external;
        const char* typed;
        const char* shownAfter;  // a text that is not all digits is cleared
        const char* refusal;
    } cases[] = {
        {false, "abc", "", internalWrong},      {false, "9", "9", internalWrong},
        {false, "26", "26", internalWrong},     {false, "015", "015", internalWrong},
        {false, "1 5", "", internalWrong},      {true, "25", "25", externalWrong},
        {true, "6o1222333", "", externalWrong}, {true, "", "", externalWrong},
    };
    // Internal numbers outside 10-25 are refused, and so is the leading-zero "015". A text that is
    // not all digits is cleared, while a digit text is kept. Externally, the extension "25" and
    // the empty text are refused.
    clickButton(kConferenceButton);
    for (const Case& c : cases) {
        // typeMember opens the window and clicks OK. refusal() then reads the box and answers it.
        ConferenceNumberWindow* entry = typeMember(conference(), c.external, c.typed);
        EXPECT_EQ(refusal(*entry), (telephony::Refusal{kWrongNumber, c.refusal})) << c.typed;
        EXPECT_TRUE(entry->isVisible()) << c.typed;
        EXPECT_EQ(entry->EditNumer->text(), QString::fromUtf8(c.shownAfter)) << c.typed;
        entry->ButtonCancel->click();
    }
    EXPECT_EQ(list(conference()).rowCount(), 0);

    // From the book: the same rules, and an accepted number is the answer at once.
    ConferenceNumberWindow* internal = conference().internalWindow();
    conference().ButtonWewnetrzny->click();
    EXPECT_EQ(internal->windowTitle(), QStringLiteral("Konfiguracja konferencji"));
    // A book pick goes through the same check as a typed number. The user's own number gets the
    // self-refusal text, under the wrong-number title.
    internal->ButtonKsiazka->click();
    pickFromBook(internal, QStringLiteral("12"));
    EXPECT_EQ(refusal(*internal),
              (telephony::Refusal{kWrongNumber, "Nie możesz dodać samego siebie od konferencji."}));
    internal->ButtonKsiazka->click();
    // 30 lies outside 10-25 and is refused with the same text a typed number gets.
    pickFromBook(internal, QStringLiteral("30"));
    EXPECT_EQ(refusal(*internal), (telephony::Refusal{kWrongNumber, internalWrong}));
    internal->ButtonKsiazka->click();
    pickFromBook(internal, QStringLiteral("16"));
    // An accepted pick closes the window and adds the member at once, with no OK.
    EXPECT_FALSE(internal->isVisible());

    ConferenceNumberWindow* external = conference().externalWindow();
    conference().ButtonZewnetrzny->click();
    external->ButtonKsiazka->click();
    // The extension 25 is refused by the external window.
    pickFromBook(external, QStringLiteral("25"));
    EXPECT_EQ(refusal(*external), (telephony::Refusal{kWrongNumber, externalWrong}));
    external->ButtonKsiazka->click();
    pickFromBook(external, QStringLiteral("601222333"));
    EXPECT_FALSE(external->isVisible());

    // The external number comes first even though it was added after 16.
    ASSERT_EQ(list(conference()).rowCount(), 2);
    EXPECT_EQ(list(conference()).index(0, 4).data().toString(), QStringLiteral("601222333"));
    EXPECT_EQ(list(conference()).index(1, 4).data().toString(), QStringLiteral("16"));
    conference().ButtonCancel->click();
    settle();
    EXPECT_THAT(sent(), IsEmpty());
}

TEST_F(ConferenceWindows, CreatedConferenceTakesAMemberThroughTheMenu)
{
    // Without a conference of the user's the menu offers nothing.
    main().openConferenceMenu(QPoint(100, 100));
    // Before the user owns a conference, every menu item is a separator or disabled.
    for (QAction* item : main().conferenceMenu()->actions()) {
        EXPECT_TRUE(item->isSeparator() || !item->isEnabled()) << item->text().toStdString();
    }
    main().conferenceMenu()->hide();

    mark();
    ASSERT_NO_FATAL_FAILURE(startConference());
    EXPECT_FALSE(conference().isVisible());
    // One command per invited extension, 15 first and then 16, in the order of the list.
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTT6SS?*B5", "/FTT6SS?*B6"})));

    telephony::forms::PopupMenuKonf& menu = *main().conferenceMenu();
    main().openConferenceMenu(QPoint(100, 100));
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(menu.MenuDodaj->isEnabled());
    EXPECT_TRUE(menu.MenuPowrot->isEnabled());
    // With the conference running, only adding and "Powrót" are enabled. Remove, transfer and
    // private stay off.
    for (QAction* idle : {menu.MenuUsun, menu.MenuPrzekaz, menu.MenuPrywatna}) {
        EXPECT_FALSE(idle->isEnabled()) << idle->text().toStdString();
    }
    menu.hide();

    // Leaving the window adds nobody.
    mark();
    // A few rounds are enough for the add window to appear.
    menu.MenuDodaj->trigger();
    settle(5);
    ASSERT_TRUE(adding().isVisible());
    // Three rows: the user and the two members.
    EXPECT_EQ(list(adding()).rowCount(), 3);  // 12, 15, 16
    EXPECT_TRUE(adding().ButtonZewnetrzny->isEnabled());
    EXPECT_TRUE(adding().ButtonWewnetrzny->isEnabled());
    adding().ButtonCancel->click();
    settle();
    EXPECT_THAT(sent(), IsEmpty());

    menu.MenuDodaj->trigger();
    settle(5);
    // A number already in the conference is refused, and the window stays open.
    typeMember(adding(), false, "15");
    EXPECT_EQ(refusal(adding()), error("Ta linia abonencka jest już w konferencji."));
    EXPECT_TRUE(adding().isVisible());
    // 19 is accepted. The window closes and a single command goes out, which makes 19 ring at the
    // exchange.
    typeMember(adding(), false, "19");
    EXPECT_FALSE(adding().isVisible());
    settle();
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTTLSS?019"})));
    EXPECT_TRUE(rig.pbx.phone(19).ringing);

    mark();
    // "Powrót" sends a single command of its own.
    menu.MenuPowrot->trigger();
    settle();
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTTLSS?4"})));
}

TEST_F(ConferenceWindows, ConferenceHintGoesWhenTheConferenceEnds)
{
    ASSERT_NO_FATAL_FAILURE(startConference());
    ui::TFormHint& hint = *main().hint();
    // The conference hint is shown directly for the conference element, so the test can see it
    // removed when the conference ends.
    hint.showHint(app::element::Conference, brain().conferenceHintText(), 10, 10, true);
    ASSERT_TRUE(hint.isShownFor(app::element::Conference));
    // The user hangs up. The telephone drops all conference state and hides that element's hint.
    atExchange([&] { rig.pbx.hangUp(kOwn); });
    EXPECT_FALSE(brain().conference().anyState());
    EXPECT_FALSE(hint.shown());

    // Another element's hint is not the conference's to hide.
    hint.showHint(app::element::Queue, "Kolejka", 10, 10, true);
    // hideConferenceHint leaves another element's hint alone. hideHint then clears it before the
    // test ends.
    main().hideConferenceHint();
    EXPECT_TRUE(hint.isShownFor(app::element::Queue));
    hint.hideHint();
}

}  // namespace
}  // namespace guitest
