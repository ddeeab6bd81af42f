// Whole-telephone scenarios: the brain against the substitute exchange on loopback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "PhoneHarness.h"

#include "app/LoginInput.h"
#include "common/Cp1250.h"
#include "common/Wine.h"

namespace e2e {
namespace {

using app::mode::CallInfo;
using app::mode::InCall;
using app::mode::MissedNotice;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The paths of the commands the exchange received, from index `from` on.
std::vector<std::string> pathsFrom(const pbxsim::PbxSim& pbx, std::size_t from)
{
    std::vector<std::string> out;
    for (std::size_t i = from; i < pbx.commandLog().size(); ++i) {
        out.push_back(pbx.commandLog()[i].text);
    }
    return out;
}

std::string dec2(int v)
{
    return (v < 10 ? "0" : "") + std::to_string(v);
}

std::string hex2(int v)
{
    char b[3];
    std::snprintf(b, sizeof b, "%02X", v);
    return b;
}

void addContact(data::KsiazkaTel& book, const std::string& first, const std::string& last,
                const std::string& number, const std::string& description)
{
    data::Kontakt k;
    k.firstName = first;
    k.lastName = last;
    k.appendNumber(number, description);
    k.computeFlags();
    book.addLocal(k);
    book.showAll();
}

TEST(PhoneE2eTest, NoConfiguredPbxSaysSo)
{
    PhoneHarness h;
    h.settings.name = "";
    h.startPhone();
    h.round();
    h.round();
    EXPECT_EQ(h.view.status, "Nie dokonano wyboru obsługiwanej centrali");
}

TEST(PhoneE2eTest, RefusedLoginsShowTheirMessages)
{
    PhoneHarness h;
    app::Brain& brain = h.startPhone();
    ASSERT_TRUE(h.findPbx());

    struct Case {
        const char* user;
        const char* password;
        const char* text;
    };
    for (const Case& c :
         {Case{"jan", "zle", "Zła nazwa użytkownika lub hasło"},
          Case{"bez", "linii", "Użytkownik nie jest zalogowany linią telefoniczną do centrali"}}) {
        h.view.messages.clear();
        brain.ButtonOkClick(std::string("  ") + c.user, c.password);
        EXPECT_EQ(h.view.page, 1);
        ASSERT_TRUE(h.pumpUntil([&] { return !h.view.messages.empty(); })) << c.user;
        EXPECT_EQ(h.view.messages[0].caption, "Logowanie");
        EXPECT_EQ(h.view.messages[0].text, c.text);
        EXPECT_EQ(h.view.page, 0);
        EXPECT_FALSE(brain.loggedIn());
    }
}

TEST(PhoneE2eTest, LoginSynchronisesWithSixtyCommandsInOrder)
{
    PhoneHarness h;
    h.settings.user = "stary";
    h.settings.password = "haslo";
    app::Brain& brain = h.startPhone();
    EXPECT_EQ(h.view.page, 1);  // stored credentials: "Logowanie..." at once
    h.settings.user.clear();    // ... but they are gone before the exchange is found
    ASSERT_TRUE(h.findPbx());
    h.settle();

    const std::size_t before = h.pbx.commandLog().size();
    brain.setAutoLoginChecked(false);
    brain.ButtonOkClick("jan", "tajne");
    ASSERT_TRUE(h.pumpUntil([&] { return brain.loggedIn(); }));
    const std::deque<std::string> queued = brain.protocol().queue().texts();
    std::vector<int> pending;
    ASSERT_TRUE(h.pumpUntil([&] {
        pending.push_back(brain.protocol().syncPending());
        return !brain.protocol().synchronising();
    }));
    h.settle();
    EXPECT_TRUE(h.view.faceLayout);
    EXPECT_EQ(h.view.trayTip, "RovizovVKL - słuchawka odlożona");
    EXPECT_TRUE(std::is_sorted(pending.rbegin(), pending.rend()));
    EXPECT_EQ(pending.back(), 0);
    EXPECT_EQ(brain.protocol().syncPercent(), 100);

    const pbx::LoginValues& v = brain.protocol().loginValues();
    const std::string t = hex2(v.terminalId);
    const std::string code(v.loginCodeText());
    std::vector<std::string> expected = {"/F00V", "/F" + t + "I" + code};
    for (int a = 0; a < 64; a += 2) {
        expected.push_back("/4" + hex2(a) + "1" + code);
    }
    for (int c = 1; c <= 4; ++c) {
        expected.push_back("/F" + hex2(c) + "0" + code);
    }
    for (int n = 1; n <= 16; ++n) {
        expected.push_back("/F" + hex2(n) + "1AA");
    }
    const std::string feature = "/F" + t + "M" + code + "?";
    expected.insert(expected.end(), {feature + "042", feature + "052"});
    for (int c = 1; c <= 3; ++c) {
        expected.push_back("/F" + hex2(c) + "4" + code);
    }
    expected.push_back("/F" + hex2(v.ownLine) + "8" + code);
    ASSERT_EQ(queued.size(), 60u);
    for (std::size_t i = 0; i < queued.size(); ++i) {
        std::string path = queued[i].substr(6, queued[i].size() - 10);
        if (path.starts_with(feature)) {
            path.erase(feature.size(), 1);  // the sequence letter
        }
        EXPECT_EQ(path, expected[i]) << i;
    }

    // On the wire: the same order (a report may sweep a query before it leaves, and a head
    // may go out twice), and the own line asked once more at the end.
    const std::vector<std::string> sent = pathsFrom(h.pbx, before);
    EXPECT_EQ(sent.front(), "/FFFF?jan=tajne");
    EXPECT_EQ(sent.back(), "/F" + hex2(v.ownLine) + "1AA");
    EXPECT_EQ(brain.lines().extensionNumber(v.ownLine), 12);
    // "Zaloguj automatycznie" unchecked: the stored credentials are erased and saved.
    EXPECT_TRUE(h.settings.user.empty());
    EXPECT_TRUE(h.settings.password.empty());
    EXPECT_EQ(h.settings.saves, 1);
}

TEST(PhoneE2eTest, EnterInThePasswordLogsInOnlyOnceThePbxAnswers)
{
    PhoneHarness h;
    h.pbx.setSilent(true);
    app::Brain& brain = h.startPhone();
    h.round();

    // Not found yet: the field is tidied, nothing is sent, Esc on page 0 does nothing.
    EXPECT_FALSE(brain.EditPassKeyPress(app::kEnter, false, " jan ", "tajne"));
    EXPECT_EQ(h.view.userId, "jan");
    EXPECT_EQ(h.view.page, 0);
    EXPECT_TRUE(brain.protocol().queue().empty());
    h.view.log.clear();
    brain.escapePressed();
    EXPECT_TRUE(h.view.log.empty());

    h.pbx.setSilent(false);
    h.advance(5100);
    ASSERT_TRUE(h.view.loginEnabled);
    EXPECT_TRUE(brain.EditPassKeyPress('x', false, "jan", "tajn"));
    EXPECT_TRUE(brain.protocol().queue().empty());
    EXPECT_FALSE(brain.EditPassKeyPress(app::kEnter, false, "jan", "tajne"));
    EXPECT_EQ(h.view.page, 1);
    ASSERT_EQ(brain.protocol().queue().size(), 1u);
    EXPECT_EQ(brain.protocol().queue().texts()[0], "CENTR /FFFF?jan=tajne\r\n\r\n");
    ASSERT_TRUE(h.pumpUntil([&] { return brain.loggedIn(); }));
}

TEST(PhoneE2eTest, StoredCredentialsLogInOnTheFirstFind)
{
    PhoneHarness h;
    h.settings.user = "jan";
    h.settings.password = "tajne";
    app::Brain& brain = h.startPhone();
    brain.setStartHidden(true);
    ASSERT_TRUE(h.pumpUntil([&] { return brain.loggedIn() && !brain.protocol().synchronising(); }));
    EXPECT_TRUE(h.view.autoLoginChecked);
    EXPECT_EQ(h.settings.user, "jan");
    EXPECT_EQ(h.settings.saves, 1);
    EXPECT_TRUE(h.view.hidden);
}

class LoggedInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        addContact(h.book, "Jan", "Kowalski", "601222333", "Komórka");
        h.startPhone();
        ASSERT_TRUE(h.findPbx());
        ASSERT_TRUE(h.logIn());
    }
    app::Brain& brain() { return *h.brain; }
    int mode() { return brain().modes().displayMode(); }

    PhoneHarness h;
};

TEST_F(LoggedInTest, IncomingCityCallAnsweredThenOneGivenUp)
{
    h.pbx.ringFromCity(1, "601222333", 12);
    ASSERT_TRUE(h.pumpUntil([&] { return h.view.ringing; }));
    h.settle();
    EXPECT_EQ(h.view.ringStarts, 1);
    EXPECT_EQ(mode(), CallInfo);
    EXPECT_EQ(brain().modes().callInfo, "Dzwoni \f1bJan Kowalski (Komórka)\f0b");
    EXPECT_EQ(h.view.alertFirst, brain().modes().callInfo);
    EXPECT_EQ(h.view.trayTip, "RovizovVKL - trwa wywołanie");

    h.pbx.answer(12);
    ASSERT_TRUE(h.pumpUntil([&] { return !h.view.ringing; }));
    h.settle();
    ASSERT_EQ(h.received.count(), 1);
    EXPECT_EQ(h.received.entries()[0].number, "601222333");
    EXPECT_EQ(h.received.entries()[0].lastName, "Kowalski");
    EXPECT_TRUE(std::filesystem::exists(h.folder / "Centrala_pol_odebrane.his"));
    EXPECT_THAT(brain().modes().callInfo, StartsWith("Rozmowa z "));
    EXPECT_EQ(mode(), InCall);
    EXPECT_EQ(brain().calls().connectedNumber, "601222333");
    EXPECT_EQ(h.view.alertFirst, "");

    h.pbx.hangUp(12);
    h.settle();
    h.pbx.ringFromCity(2, "500100200", 12);
    h.settle();
    EXPECT_TRUE(h.view.ringing);
    h.pbx.giveUp(2);
    h.settle();
    EXPECT_FALSE(h.view.ringing);
    ASSERT_EQ(h.missed.count(), 1);
    EXPECT_EQ(h.missed.entries()[0].number, "500100200");
    EXPECT_EQ(brain().calls().missedCount, 1);
    EXPECT_EQ(mode(), MissedNotice);
    EXPECT_EQ(brain().modes().leftKey(), "Pokaż");
    EXPECT_EQ(h.view.trayPicture, 2);
}

TEST_F(LoggedInTest, OutgoingExternalCall)
{
    h.pbx.liftHandset(12);
    h.settle();
    brain().DialNumber("601222333");
    EXPECT_EQ(mode(), app::mode::Dialling);
    h.settle();
    const telephony::LiniaWewnetrzna& own =
        *brain().lines().internal(brain().protocol().loginValues().ownLine);
    ASSERT_GE(own.connectedTo(), 17);
    const int city = own.connectedTo() - 16;
    EXPECT_EQ(brain().lines().city(city)->state(), telephony::LiniaMiejska::kOutgoing);
    ASSERT_EQ(h.dialled.count(), 1);
    EXPECT_THAT(h.dialled.entries()[0].number, HasSubstr("601222333"));
    EXPECT_EQ(h.dialled.entries()[0].lastName, "Kowalski");
    EXPECT_EQ(mode(), app::mode::Dialling);

    h.pbx.externalAnswer(city);
    h.settle();
    EXPECT_EQ(mode(), InCall);
    EXPECT_EQ(h.dialled.count(), 1);
}

TEST_F(LoggedInTest, NumberReportedDigitByDigitGivesOneDialledEntry)
{
    // The exchange reports the digits of an outgoing city call as they are dialled; a frame
    // from the exchange's address stands in for that.
    platform::UdpSocket fake;
    ASSERT_TRUE(fake.open({kPbxAddress, 0}, {}));
    const pbx::LoginValues& v = brain().protocol().loginValues();
    h.pbx.liftHandset(12);
    h.settle();
    for (const std::string digits : {"6", "60", "601"}) {
        const std::string payload =
            "3" + std::string(v.ownLine < 10 ? "0" : "") + std::to_string(v.ownLine) + digits;
        const std::string frame =
            "F030" + std::string(v.loginCodeText()) + static_cast<char>(payload.size()) + payload;
        fake.sendTo(frame.data(), frame.size(), {kPbxAddress, h.eventPort()});
        h.settle();
    }
    ASSERT_EQ(h.dialled.count(), 1);
    EXPECT_EQ(h.dialled.entries()[0].number, "601");
    EXPECT_EQ(brain().calls().currentNumber, "601");
}

TEST_F(LoggedInTest, PbxAtANewAddressReopensAndSynchronisesAgain)
{
    ROVIZOV_SKIP_UNDER_WINE_FOR_LOOPBACK_SENDERS();
    const std::size_t before = h.pbx.commandLog().size();
    ASSERT_TRUE(h.pbx.moveTo(kMovedAddress));
    h.advance(5100);
    h.settle();
    EXPECT_EQ(brain().pbxAddress(), kMovedAddress);
    EXPECT_TRUE(brain().loggedIn());
    const std::vector<std::string> sent = pathsFrom(h.pbx, before);
    ASSERT_GE(sent.size(), 61u);
    EXPECT_EQ(sent[0], "/F00V");
    EXPECT_EQ(h.pbx.commandLog().back().peer, kPbxAddress);
    EXPECT_FALSE(brain().protocol().synchronising());
    EXPECT_TRUE(h.view.messages.empty());
}

TEST(PhoneE2eTest, PbxAtANewAddressBeforeLoginIsWhereTheLoginGoes)
{
    ROVIZOV_SKIP_UNDER_WINE_FOR_LOOPBACK_SENDERS();
    PhoneHarness h;
    app::Brain& brain = h.startPhone();
    ASSERT_TRUE(h.findPbx());
    ASSERT_TRUE(h.pbx.moveTo(kMovedAddress));
    ASSERT_TRUE(h.pumpUntil([&] { return brain.pbxAddress() == kMovedAddress; }, 6000));
    EXPECT_TRUE(h.view.loginEnabled);
    EXPECT_EQ(h.view.status, "Obsługuję centralę Centrala");
    EXPECT_EQ(h.view.linkLostShown, 0);

    // The old address has nobody listening any more: only the reopened link can log in.
    ASSERT_TRUE(h.logIn());
    EXPECT_FALSE(h.view.messages.size() > 0);
    EXPECT_EQ(brain.lines().extensionNumber(brain.protocol().loginValues().ownLine), 12);
}

TEST_F(LoggedInTest, AnotherClientTakingTheExtensionLogsOutSilently)
{
    platform::TcpSocket other;
    other.startConnect(h.pbx.commandEndpoint());
    const std::string login = "CENTR /FFFF?jan=tajne\r\n\r\n";
    ASSERT_TRUE(
        h.pumpUntil([&] { return other.pollConnect() == platform::TcpSocket::ConnectState::Connected; }));
    ASSERT_EQ(other.send(login.data(), login.size()), static_cast<int>(login.size()));
    ASSERT_TRUE(h.pumpUntil([&] { return !brain().loggedIn(); }));
    EXPECT_FALSE(h.view.faceLayout);
    EXPECT_EQ(h.view.page, 0);
    EXPECT_EQ(h.view.trayTip, "RovizovVKL - wylogowany");
    EXPECT_TRUE(h.view.messages.empty());
}

TEST_F(LoggedInTest, UnsupportedFirmwareLogsOutWithTheWarning)
{
    h.pbx.setFirmware(2, 3);
    ASSERT_TRUE(h.pumpUntil([&] { return !brain().loggedIn(); }));
    ASSERT_EQ(h.view.messages.size(), 1u);
    EXPECT_EQ(h.view.messages[0].caption, "Niezgodna wersja oprogramowania");
    EXPECT_THAT(h.view.messages[0].text, StartsWith("Wersja oprogramowania centrali to 2.3. "));
    EXPECT_TRUE(brain().protocol().settings().pbxVersion.empty());
}

TEST_F(LoggedInTest, LoggingOutWhileRingingSilencesTheRing)
{
    // By the menu: the ring, the lamp and the alert's call text go with the face.
    h.pbx.ringFromCity(1, "601222333", 12);
    ASSERT_TRUE(h.pumpUntil([&] { return h.view.ringing; }));
    brain().MenuLogout();
    EXPECT_FALSE(h.view.ringing);
    EXPECT_EQ(h.view.alertFirst, "");
    EXPECT_FALSE(brain().timers().ringLamp());

    // By a firmware mismatch, which otherwise leaves the sound alone: the call still rings
    // after the next login, and nothing could stop it once logged out.
    ASSERT_TRUE(h.logIn());
    ASSERT_TRUE(h.pumpUntil([&] { return h.view.ringing; }));
    h.pbx.setFirmware(2, 3);
    ASSERT_TRUE(h.pumpUntil([&] { return !brain().loggedIn(); }));
    EXPECT_FALSE(h.view.ringing);
    EXPECT_EQ(h.view.messages.size(), 1u);
}

// AutoRedial redials the last dialled number; once the reset or the logout has forgotten it
// (or the login itself is gone) nothing may be redialled any more.
TEST_F(LoggedInTest, AutoRedialEndsWhenTheNumberOrTheLoginIsGone)
{
    ROVIZOV_SKIP_UNDER_WINE_FOR_LOOPBACK_SENDERS();
    const auto redialsSince = [&](std::size_t from) {
        const std::vector<std::string> sent = pathsFrom(h.pbx, from);
        return std::count_if(sent.begin(), sent.end(), [](const std::string& p) { return p[4] == '6'; });
    };
    brain().timers().startAutoRedial(1);
    ASSERT_TRUE(h.pbx.moveTo(kMovedAddress));
    h.advance(5100);
    h.settle();
    ASSERT_EQ(brain().pbxAddress(), kMovedAddress);
    EXPECT_FALSE(brain().autoRedialActive());

    brain().timers().startAutoRedial(1);
    brain().MenuLogout();
    EXPECT_FALSE(brain().autoRedialActive());
    const std::size_t before = h.pbx.commandLog().size();
    h.advance(3000);
    EXPECT_EQ(redialsSince(before), 0);
}

TEST_F(LoggedInTest, WaitingCallShowsInTheAlert)
{
    h.pbx.ringFromCity(1, "601222333", 12);
    h.settle();
    h.pbx.answer(12);
    h.settle();
    h.pbx.ringFromCity(2, "500100200", 12);
    h.settle();
    EXPECT_EQ(brain().modes().waitingSelection, 1);
    EXPECT_EQ(h.view.alertSecond, "Oczekuje - 500100200");
    EXPECT_FALSE(h.view.ringing);

    h.pbx.giveUp(2);
    h.settle();
    EXPECT_EQ(brain().modes().waitingSelection, 0);
    EXPECT_EQ(h.view.alertSecond, "");
}

// The exchange repeats the caller's city line while it rings; only news about the call
// (here another number) may take the display back, show the alert and open notes again.
TEST_F(LoggedInTest, RepeatedReportsOfTheCallersLineChangeNothing)
{
    h.settings.notesCalled = true;
    h.pbx.ringFromCity(1, "601222333", 12);
    ASSERT_TRUE(h.pumpUntil([&] { return h.view.ringing; }));
    h.settle();
    ASSERT_EQ(mode(), CallInfo);
    ASSERT_EQ(h.view.notes, std::vector<std::string>{"601222333"});
    const int alerts = h.view.alertShows;
    brain().modes().SetMode(app::mode::ContactSearch);  // the user looks someone up meanwhile

    const auto cityReport = [&](const std::string& number) {
        const std::string payload = "2" + dec2(h.pbx.cityLine(1).extension) + number;
        return "F010" + std::string(pbxsim::kNoLoginCode) + static_cast<char>(payload.size()) + payload;
    };
    for (int i = 0; i < 3; ++i) {
        h.sendFrameAsPbx(cityReport("601222333"));
    }
    EXPECT_EQ(mode(), app::mode::ContactSearch);
    EXPECT_EQ(h.view.notes.size(), 1u);
    EXPECT_EQ(h.view.alertShows, alerts);

    h.sendFrameAsPbx(cityReport("500100200"));
    EXPECT_EQ(mode(), CallInfo);
    EXPECT_EQ(h.view.notes.back(), "500100200");
    EXPECT_EQ(h.view.alertFirst, "Dzwoni \f1b500100200\f0b");
}

// A new address resets the call state; a call still ringing after the new synchronisation
// is described afresh, though nothing about it changed.
TEST_F(LoggedInTest, CallStillRingingAfterAMoveIsShownAgain)
{
    ROVIZOV_SKIP_UNDER_WINE_FOR_LOOPBACK_SENDERS();
    h.pbx.callExtension(15, 12);
    ASSERT_TRUE(h.pumpUntil([&] { return h.view.ringing; }));
    ASSERT_TRUE(h.pbx.moveTo(kMovedAddress));
    h.advance(5100);
    h.settle();
    ASSERT_EQ(brain().pbxAddress(), kMovedAddress);
    EXPECT_TRUE(h.view.ringing);
    EXPECT_EQ(mode(), CallInfo);
    EXPECT_EQ(h.view.alertFirst, "Dzwoni \f1b15\f0b");
}

TEST_F(LoggedInTest, ForwardedNumberIsDialledOnceReady)
{
    brain().forwardNumber("+48 500-100-200");
    h.settle();
    EXPECT_EQ(brain().pendingNumber(), "");
    EXPECT_EQ(brain().calls().currentNumber, "500100200");
    EXPECT_THAT(h.pbx.commandLog().back().text, testing::EndsWith("0500100200"));
}

// Esc after the Login has gone out: the exchange accepts it, but the user has given up, so
// its reply arriving later must not log in.
TEST_F(LoggedInTest, EscDuringLoginIgnoresTheLateAcceptance)
{
    brain().MenuLogout();
    const std::size_t commands = h.pbx.commandLog().size();
    brain().ButtonOkClick("jan", "tajne");
    ASSERT_TRUE(h.pumpUntil([&] { return brain().protocol().loginPending(); }));
    brain().escapePressed();
    EXPECT_EQ(h.view.page, 0);

    const std::size_t frames = h.pbx.framesSent();
    h.settle();
    ASSERT_GT(h.pbx.commandLog().size(), commands);
    EXPECT_EQ(h.pbx.commandLog()[commands].text, "/FFFF?jan=tajne");
    EXPECT_GT(h.pbx.framesSent(), frames);  // the acceptance did come
    EXPECT_FALSE(brain().loggedIn());
    EXPECT_FALSE(h.view.faceLayout);
    EXPECT_EQ(h.view.page, 0);
}

}  // namespace
}  // namespace e2e
