// The rules of the call windows: what each refuses, with its exact caption and text.
#include <gtest/gtest.h>

#include "telephony/FakeLineHost.h"
#include "telephony/KonferencjaDialog.h"
#include "telephony/KonferencjaDodajDialog.h"
#include "telephony/KonforencjaDodajMiejskiDialog.h"
#include "telephony/KonforencjaDodajWewnetrznyDialog.h"
#include "telephony/PrzejecieDialog.h"
#include "telephony/RedirectDialog.h"

namespace telephony {
namespace {

constexpr int kOwnNumber = 12;

Check error(const char* text)
{
    return Refusal{"Błąd", text};
}

Check wrongNumber(const char* text)
{
    return Refusal{"Błędny numer", text};
}

TEST(KonferencjaDialogTest, RefusesASecondExternalMemberTheOwnNumberDuplicatesAndAFullList)
{
    test::FakeDirectory directory;
    directory.contacts["15"] = CallerId{"Anna", "Nowak", "", "Biuro"};
    KonferencjaDialog d(kOwnNumber, directory);
    EXPECT_EQ(d.ok(), error("Aby utworzyć konferencję należy wybrać conajmniej dwóch abonentów."));

    EXPECT_FALSE(d.addInternalClicked());
    EXPECT_FALSE(d.addInternal("15"));
    EXPECT_EQ(d.members().list()[0], (ConferenceMember{"Anna", "Nowak", "Biuro", "15"}));
    EXPECT_EQ(d.addInternal("15"), error("Wybrany abonent jest już dodany do tej konferencji."));
    EXPECT_EQ(d.addInternal("12"), error("Nie możesz dodać samego siebie do konferencji."));
    EXPECT_EQ(d.ok(), error("Aby utworzyć konferencję należy wybrać conajmniej dwóch abonentów."));

    EXPECT_FALSE(d.addExternalClicked());
    d.addExternal("601222333");
    EXPECT_EQ(d.members().list()[0].number, "601222333");  // the external member goes first
    EXPECT_EQ(d.addExternalClicked(), error("Wybrano już numer linii miejskiej dla tej konferencji."));
    EXPECT_FALSE(d.ok());

    for (int n = 16; d.members().internalCount() < 15; ++n) {
        ASSERT_FALSE(d.addInternal(std::to_string(n)));
    }
    EXPECT_EQ(d.addInternalClicked(),
              error("Wybrano już maksymalną ilość abonentów wewnętrznych dla tej konferencji."));

    d.removeRow(0);
    EXPECT_FALSE(d.addExternalClicked());  // the external member is gone
    d.clearAll();
    EXPECT_EQ(d.members().memberCount(), 0);
    EXPECT_TRUE(KonferencjaDialog::drawnAsExtension("25"));
    EXPECT_FALSE(KonferencjaDialog::drawnAsExtension("26"));
}

TEST(KonferencjaDodajDialogTest, OffersOnlyWhatTheConferenceLacksAndRefusesAMember)
{
    ConferenceMembers members;
    members.AddExternal({"", "", "", "601222333"});
    members.AddInternal({"", "", "", "12"});
    members.AddInternal({"", "", "", "15"});
    KonferencjaDodajDialog d(members);
    EXPECT_FALSE(d.externalEnabled());
    EXPECT_TRUE(d.internalEnabled());
    EXPECT_EQ(d.chooseInternal("15"), error("Ta linia abonencka jest już w konferencji."));
    EXPECT_EQ(d.chosen(), "");
    EXPECT_FALSE(d.chooseInternal("16"));
    EXPECT_EQ(d.chosen(), "16");

    for (int n = 16; members.internalCount() < 15; ++n) {
        members.AddInternal({"", "", "", std::to_string(n)});
    }
    EXPECT_FALSE(KonferencjaDodajDialog(members).internalEnabled());
}

TEST(KonforencjaDodajWewnetrznyDialogTest, TakesTwoDigitExtensionsOnly)
{
    struct Case {
        std::string typed;
        bool accepted;
        std::string editAfter;
    };
    for (const Case& c :
         {Case{"15", true, "15"}, Case{"10", true, "10"}, Case{"25", true, "25"}, Case{"9", false, "9"},
          Case{"26", false, "26"}, Case{"015", false, "015"}, Case{"1a", false, ""}, Case{"", false, ""}}) {
        KonforencjaDodajWewnetrznyDialog d(kOwnNumber);
        d.setEditText(c.typed);
        EXPECT_EQ(d.ok().has_value(), !c.accepted) << c.typed;
        EXPECT_EQ(d.editText(), c.editAfter) << c.typed;
    }
    KonforencjaDodajWewnetrznyDialog d(kOwnNumber);
    EXPECT_EQ(d.ok(), wrongNumber("Wprowadź prawidłowy numer abonenta wewnętrznego."));
    EXPECT_EQ(d.fromBook("30"), wrongNumber("Wprowadź prawidłowy numer abonenta wewnętrznego."));
    EXPECT_EQ(d.fromBook("12"), wrongNumber("Nie możesz dodać samego siebie od konferencji."));
    EXPECT_FALSE(d.fromBook("16"));
    EXPECT_EQ(d.number(), "16");
}

TEST(KonforencjaDodajMiejskiDialogTest, TakesNumbersFromTwentySixOn)
{
    struct Case {
        std::string typed;
        bool accepted;
    };
    for (const Case& c : {Case{"26", true}, Case{"601222333", true}, Case{"0601222333", true},
                          Case{"25", false}, Case{"", false}, Case{"60x", false}}) {
        KonforencjaDodajMiejskiDialog d;
        d.setEditText(c.typed);
        EXPECT_EQ(d.ok().has_value(), !c.accepted) << c.typed;
    }
    KonforencjaDodajMiejskiDialog d;
    d.setEditText("60x");
    EXPECT_EQ(d.ok(), wrongNumber("Wprowadź prawidłowy numer abonenta zewnętrznego."));
    EXPECT_EQ(d.editText(), "");
    EXPECT_TRUE(d.fromBook("25"));
    EXPECT_TRUE(d.fromBook("+48 601"));  // the number would go to the exchange as it is
    EXPECT_FALSE(d.fromBook("26"));
    EXPECT_EQ(d.number(), "26");
}

TEST(RedirectDialogTest, OpensWithTheReportedRedirect)
{
    const RedirectDialog none(kOwnNumber, 0, 0);
    EXPECT_FALSE(none.checked());
    EXPECT_FALSE(none.controlsEnabled());
    EXPECT_EQ(none.editText(), "");

    const RedirectDialog temporary(kOwnNumber, 0, 23);
    EXPECT_TRUE(temporary.checked());
    EXPECT_EQ(temporary.editText(), "23");
    EXPECT_EQ(temporary.kindIndex(), 1);

    const RedirectDialog permanent(kOwnNumber, 15, 0);
    EXPECT_EQ(permanent.editText(), "15");
    EXPECT_EQ(permanent.kindIndex(), 0);
}

TEST(RedirectDialogTest, RefusesNumbersOutsideTheExtensionsAndTheOwnNumber)
{
    RedirectDialog d(kOwnNumber, 0, 0);
    d.setChecked(true);
    d.setEditText("9");
    EXPECT_EQ(d.ok(), error("Wprowadź prawidłowy numer abonenta 10-25"));
    d.setEditText("12");
    EXPECT_EQ(d.ok(), error("Nie możesz przekierować rozmowy do samego siebie"));
    d.setEditText("x");
    EXPECT_TRUE(d.ok());
    EXPECT_EQ(d.editText(), "0");  // replaced by its value

    d.setChecked(false);
    d.setEditText("");
    EXPECT_FALSE(d.ok());  // switching off accepts an empty number as 0
    EXPECT_EQ(d.choice(), (RedirectChoice{false, false, 0}));
    d.setEditText("26");
    EXPECT_EQ(d.ok(), error("Wprowadź prawidłowy numer abonenta 10-25"));

    EXPECT_EQ(d.fromBook("7"), error("Wybierz prawidłowy numer wewnętrzny abonenta 10-25."));
    EXPECT_EQ(d.fromBook("12"), error("Nie możesz przekierowywać rozmów od samego siebie."));
    EXPECT_FALSE(d.fromBook("16"));
    EXPECT_EQ(d.editText(), "16");
}

TEST(RedirectDialogTest, SwitchingOffNamesTheRedirectThatIsOn)
{
    struct Case {
        RedirectChoice choice;
        int permanent;
        int temporary;
        FeatureCommand command;
    };
    for (const Case& c :
         {Case{{true, false, 15}, 0, 0, {4, '1', 15}}, Case{{true, true, 15}, 0, 0, {5, '1', 15}},
          Case{{false, true, 23}, 0, 23, {5, '0', 23}}, Case{{false, false, 15}, 15, 0, {4, '0', 15}},
          Case{{false, false, 0}, 0, 0, {4, '0', 0}}}) {
        EXPECT_EQ(redirectCommand(c.choice, c.permanent, c.temporary), c.command)
            << c.choice.on << c.choice.temporary << c.permanent << "/" << c.temporary;
    }
}

TEST(PrzejecieDialogTest, LastRingingCallOrAChosenExtension)
{
    PrzejecieDialog d(kOwnNumber);
    EXPECT_FALSE(d.fromExtension());
    EXPECT_FALSE(d.focusOnEdit());
    EXPECT_FALSE(d.ok());
    EXPECT_EQ(d.pickupNumber(), 0);

    d.selectExtension();  // a click into the number
    EXPECT_TRUE(d.focusOnEdit());
    d.setEditText("9");
    EXPECT_EQ(d.ok(), error("Wprowadź prawidłowy numer abonenta 10-25"));
    d.selectLast();
    EXPECT_FALSE(d.ok());
    d.setEditText("30");
    EXPECT_EQ(d.ok(), error("Wprowadź prawidłowy numer abonenta 10-25"));

    EXPECT_EQ(d.fromBook("30"), error("Wybierz prawidłowy numer wewnętrzny abonenta 10-25"));
    EXPECT_EQ(d.fromBook("12"), error("Nie możesz przyjąć wywołania od samego siebie."));
    EXPECT_FALSE(d.fromExtension());
    EXPECT_FALSE(d.fromBook("16"));
    EXPECT_TRUE(d.fromExtension());
    EXPECT_FALSE(d.ok());
    EXPECT_EQ(d.pickupNumber(), 16);
}

}  // namespace
}  // namespace telephony
