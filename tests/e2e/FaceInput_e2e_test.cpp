// The face and the keyboard against the substitute exchange: what each key does in each
// display mode (the resulting mode, the number, and the commands as the exchange received
// them), the AutoRedial guard, the red key's long and short press, pasting, double clicks on
// rows, hover texts and hints, the keyboard, and the synchronisation guard.
#include "CallsFixture.h"
#include "app/FaceLayout.h"
#include "app/KeyboardInput.h"

namespace e2e {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using namespace app::mode;
namespace el = app::element;

constexpr int kUpper = 5;   // a height on the rocker's upper part
constexpr int kLower = 40;  // and on its lower part

// The face element of a keypad character.
int keyOf(char c)
{
    for (int e = el::FirstKey; e <= el::LastKey; ++e) {
        if (app::keyCharacter(e) == c) {
            return e;
        }
    }
    ADD_FAILURE() << "no key types '" << c << "'";
    return -1;
}

class InputTest : public CallsFixture {
public:
    void click(int element, app::DisplayRow row = {}, int y = 0)
    {
        act([&] { brain().FaceClick(element, row, y); });
    }
    void press(const std::string& keys)
    {
        for (char c : keys) {
            click(keyOf(c));
        }
    }
    void key(char32_t k)
    {
        act([&] { brain().FormKeyPress(k); });
    }
    void navigate(app::NavigationKey k)
    {
        act([&] { brain().FormKeyDown(k); });
    }
    void addContact(const std::string& first, const std::string& last,
                    const std::vector<std::string>& numbers)
    {
        data::Kontakt k;
        k.firstName = first;
        k.lastName = last;
        for (const std::string& n : numbers) {
            k.appendNumber(n, "");
        }
        k.computeFlags();
        h.book.addLocal(k);
        h.book.sort();
        h.book.showAll();
    }
    void waitingCall()
    {
        cityCallAnswered();
        atExchange([&] { h.pbx.ringFromCity(2, "500100200", kOwn); });
        ASSERT_EQ(brain().modes().waitingSelection, 1);
    }
    void missedCall()
    {
        atExchange([&] { h.pbx.ringFromCity(1, "601555666", kOwn); });
        atExchange([&] { h.pbx.giveUp(1); });
        ASSERT_EQ(mode(), MissedNotice);
    }
    const std::string& typed() { return brain().modes().typedNumber; }
};

// --- the action table: one row per mode and key that matters

struct KeyCase {
    std::string name;
    std::function<void(InputTest&)> setUp;  // brings the phone to the mode
    int element;
    int y;
    std::vector<std::string> commands;  // patterns: TT terminal, SS login code, * sequence letter
    int modeAfter;
    std::function<void(InputTest&)> check;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class KeyTable : public InputTest, public ::testing::WithParamInterface<KeyCase> {
protected:
    void SetUp() override
    {
        h.settings.buttons[0] = {app::MemoButton::SpeedDial, "Jan", {"16"}};
        CallsFixture::SetUp();
    }
};

const auto nothing = [](InputTest&) {};
void setMode(InputTest& t, int m)
{
    t.brain().modes().SetMode(m);
}
void ask(InputTest& t, int m)
{
    t.brain().modes().SkinAsk(true, m, "?", "Tak", "Nie");
}

const KeyCase kKeys[] = {
    {"GreenInIdleShowsTheDialledCalls", nothing, el::GreenKey, 0, {}, DialledList, nothing},
    {"GreenDialsTheTypedNumber",
     [](InputTest& t) {
         t.lift();
         t.press("15");
     },
     el::GreenKey,
     0,
     {"/FTT6SS?*15"},
     InCall,
     [](InputTest& t) {
         EXPECT_EQ(t.typed(), "");
         EXPECT_TRUE(t.h.pbx.phone(15).ringing);
     }},
    {"GreenDialsTheSelectedDialledCall",
     [](InputTest& t) {
         t.h.dialled.add("16", "", "", "");
         t.h.dialled.add("601222333", "", "", "");
         t.lift();
         t.click(el::GreenKey);
         t.click(el::Rocker, {}, kLower);  // the older entry
     },
     el::GreenKey,
     0,
     {"/FTT6SS?*16"},
     InCall,
     nothing},
    {"GreenInACallOpensTheDialledCallsToComeBack",
     [](InputTest& t) { t.cityCallAnswered(); },
     el::GreenKey,
     0,
     {},
     DialledList,
     [](InputTest& t) { EXPECT_EQ(t.brain().modes().returnMode, InCall); }},
    {"GreenOnABusyExtensionIntrudes",
     [](InputTest& t) {
         t.lift();
         t.busyFifteen();
         t.dial("15");
         ASSERT_EQ(t.mode(), QuestionBusy);
         t.mark();
     },
     el::GreenKey,
     0,
     {"/FTTMSS?*08115"},
     InCall,
     nothing},
    {"GreenRedirectsTheCallToTheTypedTarget",
     [](InputTest& t) {
         t.cityCallAnswered();
         setMode(t, RedirectEntry);
         t.press("15");
     },
     el::GreenKey,
     0,
     {"/FTTJSS?C15"},
     Idle,
     [](InputTest& t) { EXPECT_TRUE(t.h.pbx.phone(15).ringing); }},
    {"GreenWithoutATargetPicksItFromTheBook",
     [](InputTest& t) { setMode(t, RedirectEntry); },
     el::GreenKey,
     0,
     {},
     ContactSearch,
     [](InputTest& t) { EXPECT_EQ(t.brain().modes().returnMode, RedirectEntry); }},
    {"RedReleasesTheCall",
     [](InputTest& t) { t.cityCallAnswered(); },
     el::RedKey,
     0,
     {"/FTTCSS?0"},
     Idle,
     [](InputTest& t) { EXPECT_EQ(t.h.pbx.cityLine(1).state, pbxsim::CityState::Free); }},
    {"RedRejectsTheRingingCall",
     [](InputTest& t) { t.atExchange([&] { t.h.pbx.ringFromCity(1, "601222333", CallsFixture::kOwn); }); },
     el::RedKey,
     0,
     {"/FTTCSS?0"},
     Idle,
     [](InputTest& t) {
         ASSERT_EQ(t.h.received.count(), 1);
         EXPECT_EQ(t.h.missed.count(), 0);
     }},
    {"RedInAListGoesIdle", [](InputTest& t) { t.click(el::GreenKey); }, el::RedKey, 0, {}, Idle, nothing},
    {"RedInAListOpenedInACallGoesBackToIt",
     [](InputTest& t) {
         t.cityCallAnswered();
         t.click(el::GreenKey);
     },
     el::RedKey,
     0,
     {},
     InCall,
     nothing},
    {"RedErasesOneTypedDigit",
     [](InputTest& t) { t.press("123"); },
     el::RedKey,
     0,
     {},
     NumberEntry,
     [](InputTest& t) { EXPECT_EQ(t.typed(), "12"); }},
    {"RedErasesTheLastDigitAndGoesBack",
     [](InputTest& t) { t.press("1"); },
     el::RedKey,
     0,
     {},
     Idle,
     nothing},
    {"RedErasesARedirectDigit",
     [](InputTest& t) {
         setMode(t, InCall);
         setMode(t, RedirectEntry);
         t.press("1");
     },
     el::RedKey,
     0,
     {},
     RedirectEntry,
     [](InputTest& t) { EXPECT_EQ(t.brain().modes().redirectNumber, ""); }},
    {"RedLeavesAnEmptyRedirectEntry",
     [](InputTest& t) {
         t.brain().modes().redirectReturnMode = Idle;
         setMode(t, RedirectEntry);
     },
     el::RedKey,
     0,
     {},
     Idle,
     nothing},
    {"RedTakesAContactsNumbersBackToTheBook",
     [](InputTest& t) {
         t.addContact("Jan", "Kowalski", {"15", "601222333"});
         t.click(el::Rocker, {}, kLower);
         t.click(el::GreenKey);
         ASSERT_EQ(t.mode(), ContactNumbers);
     },
     el::RedKey,
     0,
     {},
     ContactSearch,
     nothing},
    {"RedDropsTheMissedCallsNotice",
     [](InputTest& t) { t.missedCall(); },
     el::RedKey,
     0,
     {},
     Idle,
     [](InputTest& t) {
         EXPECT_EQ(t.brain().calls().missedCount, 0);
         EXPECT_EQ(t.h.view.trayPicture, 1);  // the tray no longer tells of missed calls
     }},
    {"LeftResumesTheHeldCall",
     [](InputTest& t) { t.heldCityCall(); },
     el::LeftSoftKey,
     0,
     {"/FTTDSS?2"},
     CallInfo,
     nothing},
    {"RightReleasesTheHeldCall",
     [](InputTest& t) { t.heldCityCall(); },
     el::RightSoftKey,
     0,
     {"/FTTCSS?1"},
     Idle,
     nothing},
    {"LeftSwapsToTheWaitingCall",
     [](InputTest& t) { t.waitingCall(); },
     el::LeftSoftKey,
     0,
     {"/FTTDSS?5"},
     InCall,
     nothing},
    {"RightReleasesTheWaitingCall",
     [](InputTest& t) { t.waitingCall(); },
     el::RightSoftKey,
     0,
     {"/FTTCSS?2"},
     InCall,
     nothing},
    {"LeftShowsTheMissedCalls",
     [](InputTest& t) { t.missedCall(); },
     el::LeftSoftKey,
     0,
     {},
     MissedList,
     [](InputTest& t) {
         EXPECT_EQ(t.brain().calls().missedCount, 0);
         EXPECT_EQ(t.h.view.trayPicture, 1);  // no missed calls any more
     }},
    {"RightHidesTheMissedCalls",
     [](InputTest& t) { t.missedCall(); },
     el::RightSoftKey,
     0,
     {},
     Idle,
     [](InputTest& t) { EXPECT_EQ(t.h.view.trayPicture, 1); }},
    {"LeftQueuesOnTheBusyExtension",
     [](InputTest& t) {
         t.busyFifteen();
         t.dial("15");
         t.mark();
     },
     el::LeftSoftKey,
     0,
     {"/FTTHSS?15"},
     Idle,
     nothing},
    {"RightDeclinesTheQueue",
     [](InputTest& t) { ask(t, QuestionBusy); },
     el::RightSoftKey,
     0,
     {},
     Idle,
     nothing},
    {"LeftStartsAutoRedial",
     [](InputTest& t) { ask(t, QuestionCityLineBusy); },
     el::LeftSoftKey,
     0,
     {},
     Idle,
     [](InputTest& t) { EXPECT_TRUE(t.brain().timers().autoRedialActive()); }},
    {"LeftPicksTheRedirectTargetFromTheBook",
     [](InputTest& t) { setMode(t, RedirectEntry); },
     el::LeftSoftKey,
     0,
     {},
     ContactSearch,
     [](InputTest& t) { EXPECT_EQ(t.brain().modes().returnMode, RedirectEntry); }},
    {"RightCancelsTheRedirectEntry",
     [](InputTest& t) {
         t.brain().modes().redirectReturnMode = Idle;
         setMode(t, RedirectEntry);
     },
     el::RightSoftKey,
     0,
     {},
     Idle,
     nothing},
    {"RightOffersAnUnknownNumberToTheBook",
     [](InputTest& t) {
         t.h.dialled.add("601999888", "", "", "");
         t.click(el::GreenKey);
     },
     el::RightSoftKey,
     0,
     {},
     DialledList,
     [](InputTest& t) { EXPECT_EQ(t.h.view.log.back(), "contact:601999888"); }},
    {"RockerUpShowsTheReceivedCalls", nothing, el::Rocker, kUpper, {}, ReceivedList, nothing},
    {"RockerDownShowsTheBook", nothing, el::Rocker, kLower, {}, ContactSearch, nothing},
    {"RockerRestsWhileDialling",
     [](InputTest& t) { setMode(t, Dialling); },
     el::Rocker,
     kUpper,
     {},
     Dialling,
     nothing},
    {"RockerRestsWhileRinging",
     [](InputTest& t) { t.atExchange([&] { t.h.pbx.ringFromCity(1, "601222333", CallsFixture::kOwn); }); },
     el::Rocker,
     kLower,
     {},
     CallInfo,
     nothing},
    {"DigitStartsANumber",
     nothing,
     keyOf('5'),
     0,
     {},
     NumberEntry,
     [](InputTest& t) { EXPECT_EQ(t.typed(), "5"); }},
    {"DigitsRestWhileConnecting",
     [](InputTest& t) { setMode(t, Connecting); },
     keyOf('5'),
     0,
     {},
     Connecting,
     [](InputTest& t) { EXPECT_EQ(t.typed(), ""); }},
    {"DigitInACallRemembersTheCall",
     [](InputTest& t) { t.cityCallAnswered(); },
     keyOf('#'),
     0,
     {},
     NumberEntry,
     [](InputTest& t) {
         EXPECT_EQ(t.typed(), "#");
         EXPECT_EQ(t.brain().modes().returnMode, InCall);
     }},
    {"CallListsKeyStartsAtTheMissedCalls", nothing, el::CallListsKey, 0, {}, MissedList, nothing},
    {"CallListsKeyRestsInAQuestion",
     [](InputTest& t) { ask(t, QuestionBusy); },
     el::CallListsKey,
     0,
     {},
     QuestionBusy,
     nothing},
    {"RedialKeyRedials",
     [](InputTest& t) {
         t.lift();
         t.dial("601222333");
         t.atExchange([&] { t.h.pbx.hangUp(CallsFixture::kOwn); });
         t.mark();
     },
     el::RedialKey,
     0,
     {"/FTT6SS?*0601222333"},
     Dialling,
     nothing},
    {"HideNumberKeyAsksTheExchange",
     nothing,
     el::HideNumberKey,
     0,
     {"/FTTMSS?*091"},
     Idle,
     [](InputTest& t) { EXPECT_TRUE(t.brain().numberHidden()); }},
    {"SpeedDialButtonDials",
     [](InputTest& t) { t.lift(); },
     el::FirstMemo,
     0,
     {"/FTT6SS?*16"},
     InCall,
     nothing},
    {"ItsLabelDialsToo",
     [](InputTest& t) { t.lift(); },
     el::FirstMemo + 1,
     0,
     {"/FTT6SS?*16"},
     InCall,
     nothing},
    {"BookKeyOpensThePhoneBook",
     nothing,
     el::BookKey,
     0,
     {},
     Idle,
     [](InputTest& t) { EXPECT_EQ(t.h.view.log.back(), "phonebook"); }},
    {"ConferenceIconDoesNothingMore", nothing, el::Conference, 0, {}, Idle, nothing},
};

TEST_P(KeyTable, ActsForTheMode)
{
    const KeyCase& c = GetParam();
    c.setUp(*this);
    if (HasFatalFailure()) {
        return;
    }
    mark();
    click(c.element, {}, c.y);
    EXPECT_THAT(sent(), ElementsAreArray(commands(c.commands)));
    EXPECT_EQ(mode(), c.modeAfter);
    c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyTable, ::testing::ValuesIn(kKeys),
                         [](const ::testing::TestParamInfo<KeyCase>& i) { return i.param.name; });

// --- rules that take more than one key

TEST_F(InputTest, TheCallListsKeyCyclesAndComesBackToACall)
{
    cityCallAnswered();
    click(el::CallListsKey);
    EXPECT_EQ(mode(), MissedList);
    for (int next : {ReceivedList, DialledList, MissedList}) {
        click(el::CallListsKey);
        EXPECT_EQ(mode(), next);
    }
    click(el::RedKey);
    EXPECT_EQ(mode(), InCall);
}

TEST_F(InputTest, TheRockerChoosesBetweenTheWaitingCalls)
{
    waitingCall();
    atExchange([&] { h.pbx.ringFromCity(3, "500300400", kOwn); });
    click(el::Rocker, {}, kLower);
    EXPECT_EQ(brain().modes().waitingSelection, 2);
    click(el::Rocker, {}, kUpper);
    EXPECT_EQ(brain().modes().waitingSelection, 1);
    EXPECT_EQ(mode(), InCall);
    // A click on the third call's row selects it too.
    click(-1, {1, 2});
    EXPECT_EQ(brain().modes().waitingSelection, 2);
}

TEST_F(InputTest, ATypedNumberJoinsTheConference)
{
    lift();
    telephony::ConferenceMembers members;
    members.AddInternal({"", "", "", "15"});
    act([&] { brain().createConference(members); });
    atExchange([&] { h.pbx.answer(15); });
    ASSERT_EQ(mode(), ConferenceInfo);
    press("16");
    EXPECT_EQ(brain().modes().returnMode, ConferenceInfo);
    mark();
    click(el::GreenKey);
    // Dialled with the conference marker.
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTT6SS?*B6"})));
    EXPECT_EQ(typed(), "");
}

TEST_F(InputTest, AutoRedialAsksToBeStoppedBeforeAnyOtherKeyActs)
{
    act([&] { brain().StartAutoRedial(); });
    ASSERT_TRUE(brain().timers().autoRedialActive());
    press("5");
    EXPECT_EQ(mode(), QuestionAutoRedialOff);
    EXPECT_EQ(typed(), "");
    EXPECT_EQ(brain().modes().question(), "Wyłączyć AutoRedial ?");
    // While it asks, only its soft keys answer.
    press("5");
    click(el::Rocker, {}, kUpper);
    EXPECT_EQ(mode(), QuestionAutoRedialOff);
    click(el::RightSoftKey);  // "Nie": AutoRedial goes on
    EXPECT_EQ(mode(), Idle);
    EXPECT_TRUE(brain().timers().autoRedialActive());

    // The red key is the one key that acts at once: it stops AutoRedial.
    click(el::RedKey);
    EXPECT_FALSE(brain().timers().autoRedialActive());
    press("5");
    EXPECT_EQ(typed(), "5");
}

TEST_F(InputTest, TheRedKeyInTheAutoRedialQuestionStopsItAndLeavesTheQuestion)
{
    act([&] { brain().StartAutoRedial(); });
    press("5");
    ASSERT_EQ(mode(), QuestionAutoRedialOff);
    click(el::RedKey);
    EXPECT_FALSE(brain().timers().autoRedialActive());
    EXPECT_EQ(mode(), Idle);
}

TEST_F(InputTest, HoldingTheRedKeyTwoSecondsClearsTheNumberAndLeavesTheCall)
{
    cityCallAnswered();
    press("123");
    act([&] { brain().FacePress(el::RedKey); }, 1999);
    EXPECT_EQ(typed(), "123");
    h.runWhenDue(1);
    EXPECT_EQ(typed(), "");
    EXPECT_EQ(mode(), InCall);
    // The key comes up on the call: the long press has done its work, the call stays.
    mark();
    click(el::RedKey);
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_EQ(mode(), InCall);
}

TEST_F(InputTest, AShortPressOfTheRedKeyErasesOneDigitAndLeavingTheKeyEndsTheLongPress)
{
    press("123");
    act([&] { brain().FacePress(el::RedKey); }, 500);
    click(el::RedKey);
    EXPECT_EQ(typed(), "12");
    h.runWhenDue(3000);
    EXPECT_EQ(typed(), "12");

    act([&] { brain().FacePress(el::RedKey); }, 500);
    act([&] { brain().FaceLeave(el::RedKey); }, 3000);
    EXPECT_EQ(typed(), "12");
}

TEST_F(InputTest, ACleanedUpTimedNoticeEndsAtOnceOnTheRedKey)
{
    act([&] { brain().modes().SetMode(Unreachable, 5); }, 0);
    click(el::RedKey);
    EXPECT_EQ(mode(), Idle);
}

TEST_F(InputTest, PastingTakesTheNumberFromTheClipboard)
{
    h.view.clipboard = "+48 601";
    EXPECT_TRUE(brain().menuPasteEnabled());
    key(app::KeyboardInput::kCtrlV);
    EXPECT_EQ(typed(), "601");
    EXPECT_EQ(mode(), NumberEntry);

    h.view.clipboard = "+44 20";
    act([&] { brain().MenuPaste(); });
    EXPECT_EQ(typed(), "004420");

    act([&] { brain().PasteNumber("Tel. 22 555 01 02"); });  // the middle button's selection
    EXPECT_EQ(typed(), "225550102");

    // "Wklej numer" only for text, and only where a number can go.
    h.view.clipboard.reset();
    EXPECT_FALSE(brain().menuPasteEnabled());
    h.view.clipboard = "601";
    cityCallAnswered();
    EXPECT_FALSE(brain().menuPasteEnabled());
    act([&] { brain().MenuPaste(); });
    EXPECT_EQ(mode(), InCall);
}

TEST_F(InputTest, ADoubleClickOnARowDialsIt)
{
    h.dialled.add("15", "", "", "");
    h.dialled.add("16", "", "", "");
    lift();
    click(el::GreenKey);
    ASSERT_EQ(mode(), DialledList);
    mark();
    // The older entry is the second row from the top.
    act([&] { brain().FaceClick(-1, {1, 1}); });
    act([&] { brain().FaceDoubleClick(-1, {1, 1}); });
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTT6SS?*15"})));
}

TEST_F(InputTest, ADoubleClickOnTheRockerInAListOnlyMoves)
{
    for (const char* n : {"15", "16", "17"}) {
        h.dialled.add(n, "", "", "");
    }
    click(el::GreenKey);
    mark();
    click(el::Rocker, {}, kLower);
    act([&] { brain().FaceDoubleClick(el::Rocker, {}, kLower); });
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_EQ(mode(), DialledList);
    EXPECT_EQ(h.dialled.selectedIndex(), 2);
}

TEST_F(InputTest, ADoubleClickOnAContactWithSeveralNumbersShowsThemAndOnANumberDialsIt)
{
    addContact("Anna", "Nowak", {"15", "16"});
    lift();
    click(el::Rocker, {}, kLower);
    act([&] { brain().FaceDoubleClick(-1, {0, 0}); });
    ASSERT_EQ(mode(), ContactNumbers);
    mark();
    act([&] { brain().FaceDoubleClick(-1, {1, 1}); });
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTT6SS?*16"})));
}

TEST_F(InputTest, TheKeyboardTypesSearchesAndDials)
{
    addContact("Anna", "Nowak", {"16"});
    addContact("Jan", "Kowalski", {"15"});
    lift();
    key(app::KeyboardInput::kEnter);
    EXPECT_EQ(mode(), DialledList);
    key(U'1');
    key(U'7');
    key(app::KeyboardInput::kBackspace);
    key(U'5');
    navigate(app::NavigationKey::Delete);
    key(U'6');
    EXPECT_EQ(typed(), "16");
    key(U'x');  // letters do not go into a number
    EXPECT_EQ(typed(), "16");

    // The book on the display is searched by the letters typed.
    click(el::Rocker, {}, kLower);
    for (char32_t c : {U'n', U'ó'}) {
        key(c);
    }
    EXPECT_EQ(brain().bookFilter(), "nó");
    EXPECT_EQ(h.book.viewCount(), 0);
    key(app::KeyboardInput::kBackspace);
    EXPECT_EQ(h.book.viewCount(), 1);
    mark();
    key(app::KeyboardInput::kEnter);
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTT6SS?*16"})));
}

TEST_F(InputTest, ArrowsMoveInListsAndEscapeIsTheRedKey)
{
    for (const char* n : {"15", "16"}) {
        h.dialled.add(n, "", "", "");
    }
    navigate(app::NavigationKey::Down);  // idle: the arrows are not the rocker here
    EXPECT_EQ(mode(), Idle);
    click(el::GreenKey);
    navigate(app::NavigationKey::Down);
    EXPECT_EQ(h.dialled.selectedIndex(), 1);
    navigate(app::NavigationKey::Up);
    EXPECT_EQ(h.dialled.selectedIndex(), 0);
    navigate(app::NavigationKey::Escape);
    EXPECT_EQ(mode(), Idle);

    waitingCall();
    atExchange([&] { h.pbx.ringFromCity(3, "500300400", kOwn); });
    navigate(app::NavigationKey::Down);
    EXPECT_EQ(brain().modes().waitingSelection, 2);
    mark();
    navigate(app::NavigationKey::Escape);
    EXPECT_THAT(sent(), ElementsAreArray(commands({"/FTTCSS?0"})));
}

TEST_F(InputTest, HoverTextsAndHints)
{
    h.settings.buttons[1] = {app::MemoButton::SpeedDial, "Jan", {"601222333"}};
    act([&] { brain().applyRedirect({true, true, 15}); });
    act([&] { brain().FaceEnter(el::TemporaryRedirect); });
    EXPECT_EQ(brain().hoverText(), "Włączone chwilowe przekierowanie połączeń do abonenta \f1b15\f0b");
    act([&] { brain().FaceEnter(el::HiddenNumber); });
    EXPECT_EQ(brain().hoverText(), "Ukrywanie numeru włączone.");
    act([&] { brain().FaceEnter(el::GreenKey); });
    EXPECT_EQ(brain().hoverText(), "");
    EXPECT_EQ(h.view.hintOwner, -1);  // hints are off

    h.settings.hints = true;
    act([&] { brain().FaceEnter(el::GreenKey); });
    EXPECT_EQ(h.view.hintOwner, el::GreenKey);
    EXPECT_EQ(h.view.hint, "Połączenie lub otwarcie historii wybieranych numerów.");
    act([&] { brain().FaceEnter(el::FirstMemo + 3); });  // button 2's label
    EXPECT_EQ(h.view.hint, "Wybiera numer: \f1b601222333\f0b");
    act([&] { brain().FaceLeave(el::FirstMemo + 3); });
    EXPECT_EQ(h.view.hintOwner, -1);
    EXPECT_EQ(brain().hoverCode(), -1);

    // A click hides the alert and the hint.
    act([&] { brain().FaceEnter(el::RedKey); });
    const int hides = h.view.alertHides;
    click(el::RedKey);
    EXPECT_EQ(h.view.hintOwner, -1);
    EXPECT_EQ(h.view.alertHides, hides + 1);
}

TEST_F(InputTest, TheQueueIconNamesTheExtensionsWaitedFor)
{
    addContact("Jan", "Kowalski", {"15"});
    busyFifteen();
    dial("15");
    act([&] { brain().EnterCallQueue(); });
    act([&] { brain().FaceEnter(el::Queue); });
    EXPECT_EQ(brain().hoverText(), "W kolejce u abonentów wewnętrznych: \f1bJan Kowalski\f0b");
}

TEST_F(InputTest, TheWaitingCallUnderThePointerIsNamed)
{
    addContact("Ewa", "Zielińska", {"500100200"});
    waitingCall();
    act([&] { brain().FacePointerOverRow({0, 1}); });
    EXPECT_EQ(h.view.hintOwner, app::FaceInput::kWaitingRowHint + 1);
    EXPECT_EQ(h.view.hint, "Ewa Zielińska");
    act([&] { brain().FacePointerOverRow({}); });
    EXPECT_EQ(h.view.hintOwner, -1);
}

TEST_F(InputTest, TheRightClickChoosesTheMenu)
{
    EXPECT_EQ(brain().FaceRightClick(el::FirstMemo + 2), (app::FaceMenu{app::FaceMenu::Memo, 2}));
    EXPECT_EQ(brain().FaceRightClick(el::LastMemo), (app::FaceMenu{app::FaceMenu::Memo, 24}));
    EXPECT_EQ(brain().FaceRightClick(el::Conference), (app::FaceMenu{app::FaceMenu::Conference, 0}));
    EXPECT_EQ(brain().FaceRightClick(el::GreenKey), app::FaceMenu{});
    EXPECT_EQ(brain().FaceRightClick(-1), app::FaceMenu{});
}

TEST_F(InputTest, ACallerWhoGivesUpAfterAnOutgoingCallIsAMissedCall)
{
    lift();
    press("16");
    click(el::GreenKey);
    ASSERT_TRUE(brain().calls().dialAccepted);
    atExchange([&] { h.pbx.hangUp(kOwn); });
    atExchange([&] { h.pbx.ringFromCity(1, "601555666", kOwn); });
    atExchange([&] { h.pbx.giveUp(1); });
    EXPECT_EQ(brain().calls().missedCount, 1);
    EXPECT_EQ(h.missed.count(), 1);
    EXPECT_EQ(mode(), MissedNotice);
}

// --- while the first synchronisation runs, and before the login

class SyncInputTest : public ::testing::Test {
protected:
    PhoneHarness h;
};

TEST_F(SyncInputTest, WhileSynchronisingOnlyTheWindowKeysActAndEscGivesUpTheLogin)
{
    h.startPhone();
    ASSERT_TRUE(h.findPbx());
    app::Brain& b = *h.brain;
    b.FormKeyDown(app::NavigationKey::Escape);  // not logging in: nothing to give up
    EXPECT_EQ(b.loginPage(), 0);
    b.ButtonOkClick("jan", "tajne");
    ASSERT_TRUE(h.pumpUntil([&] { return b.loggedIn() && b.protocol().synchronising(); }, 3000));

    b.FaceClick(keyOf('5'));
    b.FaceClick(el::GreenKey);
    b.FormKeyPress(U'7');
    b.FormKeyPress(app::KeyboardInput::kEnter);
    b.FaceClick(el::Minimize);
    EXPECT_EQ(b.modes().displayMode(), Idle);
    EXPECT_EQ(b.modes().typedNumber, "");
    EXPECT_EQ(h.view.log.back(), "minimise");

    b.FormKeyDown(app::NavigationKey::Escape);
    EXPECT_FALSE(b.loggedIn());
    EXPECT_EQ(b.loginPage(), 0);
}

}  // namespace
}  // namespace e2e
