// Conferences against the substitute exchange: set up from the one-off window and from a
// defined button, members that cannot be reached, the city line leaving, members added to a
// running conference, and the end.
#include "CallsFixture.h"

namespace e2e {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;
using namespace app::mode;
using PartyState = telephony::Konferencja::PartyState;

class ConferenceTest : public CallsFixture {
protected:
    void SetUp() override
    {
        data::Kontakt k;
        k.firstName = "Jan";
        k.lastName = "Kowalski";
        k.appendNumber("601222333", "Komórka");
        k.computeFlags();
        h.book.addLocal(k);
        h.book.showAll();
        h.settings.buttons[0].kind = app::MemoButton::OneOffConference;
        h.settings.buttons[1] = {app::MemoButton::DefinedConference, "Zarząd", {"601222333", "12", "15"}};
        h.settings.buttons[2] = {app::MemoButton::DefinedConference, "Sam", {"12", "99"}};
        CallsFixture::SetUp();
    }

    // The one-off conference window, filled as a user would and confirmed.
    void oneOff(const std::string& external, const std::vector<std::string>& internal)
    {
        act([&] { brain().MemoClick(1); });
        ASSERT_EQ(h.view.conferenceDialogs.size(), 1u);
        telephony::KonferencjaDialog dialog = h.view.conferenceDialogs.back();
        if (!external.empty()) {
            ASSERT_FALSE(dialog.addExternalClicked());
            dialog.addExternal(external);
        }
        for (const std::string& n : internal) {
            ASSERT_FALSE(dialog.addInternalClicked());
            ASSERT_FALSE(dialog.addInternal(n));
        }
        ASSERT_FALSE(dialog.ok());
        mark();
        act([&] { brain().createConference(dialog.members()); });
    }
    int cityOfConference() { return brain().conference().conferenceCityLine() + 1; }
    const telephony::Konferencja& conference() { return brain().conference(); }
};

TEST_F(ConferenceTest, OneOffWithAnExternalAndTwoInternalMembersConnectsAndTheCityLineLeaves)
{
    lift();
    oneOff("601222333", {"15", "16"});
    // The extensions first, then the external number with the marked access digit.
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTT6SS?*B5", "/FTT6SS?*B6", "/FTT6SS?*A601222333"})));
    EXPECT_EQ(mode(), ConferenceStarting);
    EXPECT_EQ(conference().pendingDials(), 0);
    EXPECT_EQ(conference().acceptedDials(), 3);
    EXPECT_FALSE(brain().conferenceIconVisible());

    atExchange([&] { h.pbx.answer(15); });
    EXPECT_EQ(mode(), ConferenceInfo);
    EXPECT_TRUE(conference().owned());
    EXPECT_TRUE(brain().conferenceIconVisible());
    atExchange([&] { h.pbx.answer(16); });
    atExchange([&] { h.pbx.externalAnswer(cityOfConference()); });
    EXPECT_EQ(conference().cityState(cityOfConference()), PartyState::Connected);
    EXPECT_EQ(brain().conferenceSummary(),
              "\f1bKonferencja\f0b\r\nWłaściciel: \f1b12\f0b, \r\nPołączeni: \f1b601222333\f0b, \f1b15\f0b, "
              "\f1b16\f0b, ");
    EXPECT_EQ(brain().conferenceHintText(),
              "\f1bKonferencja\f0b\r\n\f1iWłaściciel:\f0i\r\n\f1b12\f0b\r\n\r\n\f1iPołączeni:\foi\r\nJan "
              "Kowalski\r\n15\r\n16");

    // The external party hangs up: the notice shows for five seconds.
    atExchange([&] { h.pbx.externalHangUp(cityOfConference()); }, 0);
    EXPECT_TRUE(conference().active());
    EXPECT_THAT(brain().conferenceSummary(), HasSubstr("\r\n\f1bLinia miejska odłączona\f0b"));
    EXPECT_THAT(brain().conferenceHintText(), HasSubstr("\r\n\r\nLinia miejska odłączona"));
    const platform::Tick left = h.clock.now();
    const auto gone = h.runWhenDueUntil(
        [&] { return !conference().cityDisconnectedShown(h.clock.now()) && h.brain->faceDirty() == false; },
        6000);
    ASSERT_TRUE(gone);
    EXPECT_NEAR(static_cast<std::int32_t>(*gone - left), 5000, 60);
    EXPECT_THAT(brain().conferenceSummary(), Not(HasSubstr("odłączona")));

    // The owner hangs up: the conference ends for everybody.
    atExchange([&] { h.pbx.hangUp(kOwn); });
    EXPECT_FALSE(conference().anyState());
    EXPECT_FALSE(brain().conferenceIconVisible());
    EXPECT_EQ(h.view.conferenceHintsHidden, 1);
    EXPECT_EQ(mode(), Idle);
}

TEST_F(ConferenceTest, MemberThatCannotBeReachedIsListedAsUnavailable)
{
    atExchange([&] { h.pbx.setDoNotDisturb(16, true); });
    lift();
    oneOff("", {"15", "16"});
    EXPECT_NE(mode(), ConferenceFailed);  // 15 still rings: the set-up goes on
    EXPECT_TRUE(conference().anyState());
    EXPECT_EQ(conference().internalState(lineOf(16)), PartyState::Unavailable);

    atExchange([&] { h.pbx.answer(15); });
    EXPECT_EQ(mode(), ConferenceInfo);
    EXPECT_EQ(brain().conferenceSummary(),
              "\f1bKonferencja\f0b\r\nWłaściciel: \f1b12\f0b, \r\nPołączeni: \f1b15\f0b, \r\nNiedostępni: "
              "\f1b16, \f0b");
    EXPECT_THAT(brain().conferenceHintText(), HasSubstr("\r\n\r\n\f1iNiedostępni:\f0i\r\n16"));
}

TEST_F(ConferenceTest, MembersAddedToARunningConference)
{
    lift();
    oneOff("", {"15", "16"});
    atExchange([&] { h.pbx.answer(15); });
    atExchange([&] { h.pbx.answer(16); });
    ASSERT_TRUE(conference().owned());

    // From the face: a number while the conference is shown.
    mark();
    act([&] { brain().AddToConference("17"); });
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTT6SS?*B7"})));
    EXPECT_EQ(mode(), ConferenceInfo);
    atExchange([&] { h.pbx.answer(17); });
    EXPECT_EQ(conference().internalState(lineOf(17)), PartyState::Connected);

    // A number chosen elsewhere asks first.
    mark();
    act([&] { brain().DialOrAdd("18"); });
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(mode(), QuestionAddToConference);
    EXPECT_EQ(brain().modes().question(), "Czy dodać abonenta do konferencji?");
    act([&] { brain().AnswerAddToConference(true); });
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTT6SS?*B8"})));

    // The conference menu's window: the exchange adds the member itself.
    act([&] { brain().MenuConferenceAdd(); });
    ASSERT_EQ(h.view.conferenceAddDialogs.size(), 1u);
    telephony::KonferencjaDodajDialog add = h.view.conferenceAddDialogs.back();
    EXPECT_EQ(add.members().memberCount(), 4);  // 12, 15, 16, 17
    EXPECT_EQ(add.chooseInternal("15"),
              (telephony::Refusal{"Błąd", "Ta linia abonencka jest już w konferencji."}));
    ASSERT_FALSE(add.chooseInternal("19"));
    mark();
    act([&] { brain().addConferenceMember(add.chosen()); });
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTTLSS?019"})));
    EXPECT_TRUE(h.pbx.phone(19).ringing);
    EXPECT_TRUE(h.view.passwordResults.empty());  // its answer is no password result

    // A member that cannot be reached while the conference runs: the notice for 5 s.
    atExchange([&] { h.pbx.setDoNotDisturb(20, true); });
    act([&] { brain().AddToConference("20"); });
    EXPECT_TRUE(conference().unavailableShown(h.clock.now()));
    EXPECT_THAT(brain().conferenceSummary(), HasSubstr("\r\n\f1bAbonent niedostępny\f0b"));
    h.runWhenDue(5000);
    EXPECT_FALSE(conference().unavailableShown(h.clock.now()));
}

TEST_F(ConferenceTest, DefinedConferenceNeverDialsTheOwnNumber)
{
    lift();
    mark();
    act([&] { brain().MemoClick(2); });
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTT6SS?*B5", "/FTT6SS?*A601222333"})));
    EXPECT_EQ(mode(), ConferenceStarting);
}

// Nobody to dial (the own number, a number without an extension): the set-up fails at once
// instead of showing "Inicjowanie konferencji..." for a conference that never comes.
TEST_F(ConferenceTest, DefinedConferenceWithNobodyToDialFailsAtOnce)
{
    mark();
    act([&] { brain().MemoClick(3); });
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(mode(), ConferenceFailed);
    EXPECT_FALSE(conference().anyState());
}

// Both members fail, the external one last: no conference is left behind, so the phone does
// not stay "setting up" with every speed dial and pickup refused.
TEST_F(ConferenceTest, FailedSetUpLeavesNoConferenceBehind)
{
    atExchange([&] { h.pbx.setDoNotDisturb(15, true); });
    h.pbx.setExternalBusy("601222333", true);
    lift();
    oneOff("601222333", {"15"});
    EXPECT_EQ(mode(), ConferenceFailed);
    EXPECT_FALSE(conference().anyState());
    EXPECT_EQ(conference().acceptedDials(), 0);

    h.runWhenDue(5000);
    mark();
    act([&] { brain().DialOrAdd("16"); });
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTT6SS?*16"})));
}

// The members were rung but nobody answered; the user hangs up. The exchange drops the
// conference without ever reporting it, so the phone must forget it by itself.
TEST_F(ConferenceTest, HangingUpGivesUpASetUpThatNeverConnected)
{
    lift();
    oneOff("", {"15", "16"});
    ASSERT_TRUE(conference().anyState());
    atExchange([&] { h.pbx.hangUp(kOwn); });
    EXPECT_FALSE(conference().anyState());
    EXPECT_FALSE(h.pbx.phone(15).ringing);
    EXPECT_EQ(mode(), Idle);
}

class NoConferenceRightTest : public CallsFixture {
protected:
    void SetUp() override
    {
        permissions = pbxsim::permission::kAll & ~pbxsim::permission::kConference;
        h.settings.buttons[0].kind = app::MemoButton::OneOffConference;
        h.settings.buttons[1] = {app::MemoButton::DefinedConference, "Zarząd", {"15", "16"}};
        h.settings.buttons[2] = {app::MemoButton::GroupCall, "Serwis", {"15", "16"}};
        CallsFixture::SetUp();
    }
};

TEST_F(NoConferenceRightTest, ConferencesAndGroupCallsShowTheNotice)
{
    for (const int button : {1, 2, 3}) {
        act([&] { brain().MemoClick(button); });
        EXPECT_TRUE(brain().timers().noPermissionNotice()) << button;
        h.runWhenDue(3000);
        EXPECT_FALSE(brain().timers().noPermissionNotice()) << button;
    }
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(h.view.conferenceDialogs.empty());
}

}  // namespace
}  // namespace e2e
