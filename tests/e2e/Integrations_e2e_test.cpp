// The desktop integrations through the brain, against the substitute exchange: a missed call's
// notice and the tray's count, what makes the count "seen", and the screen pop of a ringing
// call, once per call however often the exchange repeats itself.
#include <gmock/gmock.h>

#include <algorithm>

#include "CallsFixture.h"
#include "app/FaceLayout.h"

namespace e2e {
namespace {

using namespace app::mode;
namespace el = app::element;

class IntegrationsTest : public CallsFixture {
public:
    void turnOn(bool notices, const std::string& screenPop = {})
    {
        app::IntegrationSettings s;
        s.missedCallNotices = notices;
        s.screenPop = !screenPop.empty();
        s.screenPopTemplate = screenPop;
        brain().setIntegrations(s);
    }
    void missedCall(const std::string& number)
    {
        atExchange([&] { h.pbx.ringFromCity(1, number, kOwn); });
        atExchange([&] { h.pbx.giveUp(1); });
        ASSERT_EQ(mode(), MissedNotice);
    }
    void click(int element)
    {
        act([&] { brain().FaceClick(element); });
    }
    void addContact(const std::string& first, const std::string& last, const std::string& number)
    {
        data::Kontakt k;
        k.firstName = first;
        k.lastName = last;
        k.appendNumber(number, "");
        k.computeFlags();
        h.book.addLocal(k);
        h.book.sort();
        h.book.showAll();
    }
};

TEST_F(IntegrationsTest, EachMissedCallIsNotifiedAndCountedOnTheTray)
{
    turnOn(true);
    addContact("Jan", "Kowalski", "601222333");
    missedCall("601222333");
    missedCall("500100200");
    ASSERT_EQ(h.view.missedNotices.size(), 2u);
    EXPECT_EQ(h.view.missedNotices[0].first, "Nieodebrane połączenie");
    EXPECT_THAT(h.view.missedNotices[0].second, ::testing::StartsWith("Jan Kowalski\n601222333\n"));
    EXPECT_THAT(h.view.missedNotices[1].second, ::testing::StartsWith("500100200\n"));
    EXPECT_EQ(h.view.missedBadge, 2);
    EXPECT_EQ(brain().integrations().unseen(), 2);
}

TEST_F(IntegrationsTest, OnlyMissedCallsCountAndNothingWhileSwitchedOff)
{
    missedCall("601222333");  // switched off
    EXPECT_TRUE(h.view.missedNotices.empty());
    EXPECT_EQ(h.view.missedBadge, 0);

    turnOn(true);
    cityCallAnswered();  // answered: not missed
    atExchange([&] { h.pbx.hangUp(kOwn); });
    atExchange([&] { h.pbx.ringFromCity(1, "500100200", kOwn); });
    act([&] { brain().FaceClick(el::RedKey); });  // rejected: not missed either
    atExchange([&] { h.pbx.giveUp(1); });
    EXPECT_TRUE(h.view.missedNotices.empty());
    EXPECT_EQ(h.view.missedBadge, 0);
}

struct SeenCase {
    std::string name;
    std::function<void(IntegrationsTest&)> look;
    bool seen;
};

void PrintTo(const SeenCase& c, std::ostream* os)
{
    *os << c.name;
}

class SeenTable : public IntegrationsTest, public ::testing::WithParamInterface<SeenCase> {};

TEST_P(SeenTable, TheCountGoesOnceTheUserHasSeenTheMissedCalls)
{
    turnOn(true);
    missedCall("601222333");
    missedCall("500100200");
    ASSERT_EQ(h.view.missedBadge, 2);
    GetParam().look(*this);
    EXPECT_EQ(h.view.missedBadge, GetParam().seen ? 0 : 2);
}

void showList(IntegrationsTest& t)
{
    t.click(el::LeftSoftKey);
}
void hideQuestion(IntegrationsTest& t)
{
    t.click(el::RightSoftKey);
}
void redKey(IntegrationsTest& t)
{
    t.click(el::RedKey);
}
void callListsKeyLater(IntegrationsTest& t)
{
    t.brain().modes().SetMode(Idle);  // the question left unanswered
    t.click(el::CallListsKey);
    ASSERT_EQ(t.mode(), MissedList);
}
void phoneToTheFront(IntegrationsTest& t)
{
    t.act([&] { t.brain().phoneShown(); });
}
void logOut(IntegrationsTest& t)
{
    t.act([&] { t.brain().MenuLogout(); });
}
void typeADigit(IntegrationsTest& t)
{
    t.brain().modes().SetMode(Idle);
    t.click(el::FirstKey);
}
void answerAnotherCall(IntegrationsTest& t)
{
    t.cityCallAnswered();
}

std::string seenCaseName(const ::testing::TestParamInfo<SeenCase>& param)
{
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Integrations, SeenTable,
                         ::testing::Values(SeenCase{"ShowingTheListFromTheQuestion", showList, true},
                                           SeenCase{"HidingTheQuestion", hideQuestion, true},
                                           SeenCase{"TheRedKey", redKey, true},
                                           SeenCase{"CallListsKeyLater", callListsKeyLater, true},
                                           SeenCase{"BringingThePhoneToTheFront", phoneToTheFront, true},
                                           SeenCase{"LoggingOut", logOut, true},
                                           SeenCase{"ADigitTypedMeanwhile", typeADigit, false},
                                           SeenCase{"AnotherCallAnswered", answerAnotherCall, false}),
                         seenCaseName);

TEST_F(IntegrationsTest, TheScreenPopRunsOncePerRingingCall)
{
    turnOn(false, "/usr/bin/crm --tel %n \"%c\"");
    addContact("Jan", "Kowalski", "601222333");
    h.pbx.setFaults({0.0, true, 0});  // every report comes twice
    atExchange([&] { h.pbx.ringFromCity(1, "601222333", kOwn); });
    atExchange([&] { h.pbx.answer(kOwn); });
    atExchange([&] { h.pbx.hangUp(kOwn); });
    atExchange([&] { h.pbx.ringFromCity(2, "500100200", kOwn); });
    atExchange([&] { h.pbx.giveUp(2); });
    ASSERT_EQ(h.view.screenPops.size(), 2u);
    EXPECT_EQ(h.view.screenPops[0].target, "/usr/bin/crm");
    EXPECT_EQ(h.view.screenPops[0].arguments,
              (std::vector<std::string>{"--tel", "601222333", "Jan Kowalski"}));
    EXPECT_EQ(h.view.screenPops[1].arguments, (std::vector<std::string>{"--tel", "500100200", ""}));
}

TEST_F(IntegrationsTest, ASelectionIsDialledOnlyWhenSwitchedOnAndTheDisplayTakesIt)
{
    EXPECT_EQ(brain().takeSelection("601 222 333"),
              "wybieranie zaznaczonego numeru jest wyłączone (Opcje, Integracje)");
    app::IntegrationSettings s;
    s.dialSelection = true;
    brain().setIntegrations(s);
    EXPECT_EQ(brain().takeSelection("tekst bez cyfr"), "zaznaczony tekst nie zawiera numeru telefonu");
    EXPECT_EQ(mode(), Idle);

    cityCallAnswered();  // the display shows the call: a paste would be lost
    EXPECT_EQ(brain().takeSelection("500100200"),
              "telefon jest zajęty; najpierw dokończ to, co pokazuje wyświetlacz");
    atExchange([&] { h.pbx.hangUp(kOwn); });

    lift();
    mark();
    act([&] { EXPECT_EQ(brain().takeSelection("Pokój: 15\n"), ""); });  // pasted, then dialled
    EXPECT_THAT(sent(), ::testing::Contains(commands({"/FTT6SS?*15"})[0]));
    EXPECT_TRUE(h.pbx.phone(15).ringing);
    EXPECT_NE(std::find(h.view.log.begin(), h.view.log.end(), "restore"), h.view.log.end());
    act([&] { brain().MenuLogout(); });
    EXPECT_EQ(brain().takeSelection("500100200"), "nikt nie jest zalogowany do telefonu");
}

}  // namespace
}  // namespace e2e
