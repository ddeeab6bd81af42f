// The options window offscreen: every control to the exchange's file and back, the start with
// the session, the checks of the global book's server, automatic login, the file choosers, and
// what OK sets off.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "ShellRig.h"
#include "app/Autostart.h"
#include "common/FileIo.h"
#include "data/Konfiguracja.h"
#include "data/Ustawienia_numerow.h"
#include "ui/options/Unitoptions.h"
#include "ui/options/Unitoptionsautologin.h"

namespace {

using guitest::openBoxes;

constexpr const char* kProgram = "/opt/rovizov/rovizov";

class OptionsTest : public ::testing::Test {
protected:
    OptionsTest() { config.setPbxName("Centrala"); }
    ~OptionsTest() override
    {
        for (ui::kit::TFormMessageBox* b : openBoxes()) {
            b->close();
        }
    }

    std::filesystem::path folder() const { return std::filesystem::path(dir.path().toStdString()); }
    std::filesystem::path configHome() const { return folder() / "config"; }

    ui::OptionsHooks hooks()
    {
        ui::OptionsHooks h;
        h.loginAutoLogin = [this](bool on) { calls.push_back(on ? "login box on" : "login box off"); };
        h.reopenPhoneBook = [this] { calls.push_back("book " + config.phoneBookFile()); };
        h.reopenNotes = [this] { calls.push_back("notes " + config.notesFile()); };
        h.dropGlobalContacts = [this] { calls.push_back("drop"); };
        h.reconnectGlobalBook = [this] { calls.push_back("reconnect " + config.serverAddress()); };
        h.stored = [this] { calls.push_back("stored"); };
        h.report = [this](const QString&, const QString& text) { reports << text; };
        return h;
    }

    std::unique_ptr<ui::TFormOptions> window(data::Konfiguracja& k)
    {
        return std::make_unique<ui::TFormOptions>(k, ui::AutostartPlace{configHome(), kProgram}, hooks());
    }

    // The only message box open, or null.
    ui::kit::TFormMessageBox* box()
    {
        const auto boxes = openBoxes();
        return boxes.size() == 1 ? boxes[0] : nullptr;
    }

    QTemporaryDir dir;
    data::Konfiguracja config{folder()};
    std::vector<std::string> calls;
    QStringList reports;
    std::unique_ptr<ui::TFormOptions> options = window(config);
};

TEST_F(OptionsTest, EveryControlGoesToTheExchangeFileAndComesBack)
{
    ui::TFormOptions& w = *options;
    w.openOptions();
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Opcje"));
    EXPECT_EQ(w.CBAutoStart->text(), QStringLiteral("Uruchom telefon wraz ze startem systemu"));

    w.CBAutoStart->setChecked(true);
    w.CBAutoLogin->click();
    ui::TFormOptionsAutoLogin* login = w.autoLoginWindow();
    ASSERT_TRUE(login->isVisible());
    login->EditUser->setText(QStringLiteral("jan"));
    login->EditPass->setText(QStringLiteral("tajne"));
    login->ButtonOk->click();
    EXPECT_FALSE(login->isVisible());
    w.CBAutoPokazuj->setChecked(true);
    w.CBAutoUkrywaj->setChecked(true);
    w.CBPodpowiedzi->setChecked(false);
    w.CBNaWierzchu->setChecked(true);
    w.CBNotatkiDoMnie->setChecked(false);
    w.CBNotatkiJaDzwonie->setChecked(false);
    w.CBRemotePhone->click();
    EXPECT_TRUE(w.PanelRemotePhoneBook->isEnabled());
    w.EditRemotePhoneBookIp->setText(QStringLiteral("127.0.0.2"));
    w.EditRemotePhoneBookPort->setText(QStringLiteral("6590"));
    w.EditPhoneBookFile->setText(QStringLiteral("/srv/telefon/ksiazka.kt"));
    w.EditNotesFile->setText(QStringLiteral("biuro.not"));
    w.EditRingFile->setText(QStringLiteral("/usr/share/sounds/dzwonek.wav"));
    const app::OptionValues shown = w.values();
    w.ButtonOk->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(reports.isEmpty()) << reports.join(QStringLiteral("\n")).toStdString();

    // Byte for byte what the configuration writes for these settings.
    QTemporaryDir other;
    data::Konfiguracja expected(std::filesystem::path(other.path().toStdString()));
    expected.setPbxName("Centrala");
    expected.setAutoLoginUser("jan");
    expected.setAutoLoginPassword("tajne");
    expected.setShowOnOffHook(true);
    expected.setHideOnOnHook(true);
    expected.setShowHints(false);
    expected.setAlwaysOnTop(true);
    expected.setNotesWhenCalled(false);
    expected.setNotesWhenCalling(false);
    expected.setGlobalBook(true, "127.0.0.2", 6590);
    expected.setPhoneBookFile("/srv/telefon/ksiazka.kt");
    expected.setNotesFile("biuro.not");
    expected.setRingFile("/usr/share/sounds/dzwonek.wav");
    const common::ReadResult file = common::readFile(folder() / "Centrala_rovizov.cfg");
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file.data, expected.toBytes());
    EXPECT_EQ(app::autostart::read(configHome(), kProgram), true);

    // Read back by a new start: every control shows what was stored.
    data::Konfiguracja reread(folder());
    reread.setPbxName("Centrala");
    ASSERT_TRUE(reread.load());
    auto again = window(reread);
    again->openOptions();
    EXPECT_EQ(again->values(), shown);
    EXPECT_TRUE(again->CBAutoStart->isChecked());
    EXPECT_TRUE(again->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    again->close();
}

TEST_F(OptionsTest, StartWithTheSessionIsWrittenAndRemoved)
{
    options->openOptions();
    EXPECT_FALSE(options->CBAutoStart->isChecked());
    options->CBAutoStart->setChecked(true);
    options->ButtonOk->click();
    const std::string entry = common::readFile(configHome() / "autostart" / "rovizov.desktop").data;
    EXPECT_NE(entry.find("\nExec=/opt/rovizov/rovizov /h\n"), std::string::npos) << entry;

    options->openOptions();
    EXPECT_TRUE(options->CBAutoStart->isChecked());
    options->CBAutoStart->setChecked(false);
    options->ButtonOk->click();
    EXPECT_FALSE(std::filesystem::exists(configHome() / "autostart" / "rovizov.desktop"));

    // An entry that cannot be written is said once the window has closed.
    std::filesystem::create_directories(configHome() / "autostart" / "rovizov.desktop");
    options->openOptions();
    options->CBAutoStart->setChecked(true);
    options->ButtonOk->click();
    EXPECT_FALSE(options->isVisible());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(QStringLiteral("rovizov.desktop"))) << reports[0].toStdString();
}

TEST_F(OptionsTest, ThePortTakesDigitsOnly)
{
    options->openOptions();
    options->CBRemotePhone->click();
    options->EditRemotePhoneBookPort->clear();
    QTest::keyClicks(options->EditRemotePhoneBookPort, QStringLiteral("6a5b8-9"));
    EXPECT_EQ(options->EditRemotePhoneBookPort->text(), QStringLiteral("6589"));
    options->EditRemotePhoneBookPort->setText(QStringLiteral("1x2y3"));  // pasted
    EXPECT_EQ(options->EditRemotePhoneBookPort->text(), QStringLiteral("123"));
}

TEST_F(OptionsTest, LeavingAnAddressThatCannotBeOneSaysSo)
{
    options->openOptions();
    options->CBRemotePhone->click();
    const auto leave = [&](const char* text) {
        options->EditRemotePhoneBookIp->setText(QString::fromUtf8(text));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(options->EditRemotePhoneBookIp, &out);
    };
    leave("10..0.1");  // an empty group passes here
    EXPECT_EQ(box(), nullptr);
    leave("10.0.1");
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->labelText()->text(), QStringLiteral("Wprowadzony adres IP jest niepoprawny."));
    EXPECT_EQ(box()->windowTitle(), QStringLiteral("Rovizov"));
    box()->button(1)->click();
    leave("1234.0.0.1");
    ASSERT_NE(box(), nullptr);
    box()->button(1)->click();
}

TEST_F(OptionsTest, OKNamesTheFieldThatKeepsTheGlobalBookFromConnecting)
{
    options->openOptions();
    options->CBRemotePhone->click();
    struct Case {
        const char* address;
        const char* port;
        const char* field;
        QLineEdit* focused;
    };
    const std::vector<Case> cases = {
        {"10..0.1", "6589", "Adres IP zdalnej książki", options->EditRemotePhoneBookIp},
        {"300.1.1.1", "6589", "Adres IP zdalnej książki", options->EditRemotePhoneBookIp},
        {"10.0.0.1", "70000", "Port ksiazki (6589)", options->EditRemotePhoneBookPort},
        {"10.0.0.1", "0", "Port ksiazki (6589)", options->EditRemotePhoneBookPort},
        {"10.0.0.1", "", "Port ksiazki (6589)", options->EditRemotePhoneBookPort},
    };
    for (const Case& c : cases) {
        options->EditRemotePhoneBookIp->setText(QString::fromUtf8(c.address));
        options->EditRemotePhoneBookPort->setText(QString::fromUtf8(c.port));
        options->ButtonOk->click();
        ASSERT_NE(box(), nullptr) << c.address << " " << c.port;
        EXPECT_TRUE(box()->labelText()->text().contains(QString::fromUtf8(c.field)))
            << c.address << " " << c.port;
        EXPECT_TRUE(options->isVisible());
        box()->button(1)->click();
    }
    EXPECT_FALSE(config.remoteBookOn());
    EXPECT_FALSE(std::filesystem::exists(folder() / "Centrala_rovizov.cfg"));

    // A switched-off book stores its fields as they are; a port that is none becomes 6589.
    options->CBRemotePhone->click();
    options->EditRemotePhoneBookIp->setText(QStringLiteral("10..0.1"));
    options->EditRemotePhoneBookPort->setText(QStringLiteral("70000"));
    options->ButtonOk->click();
    EXPECT_FALSE(options->isVisible());
    EXPECT_EQ(config.serverAddress(), "10..0.1");
    EXPECT_EQ(config.serverPort(), 6589);
}

TEST_F(OptionsTest, AutomaticLoginNeedsBothAndCancellingUnticks)
{
    options->openOptions();
    options->CBAutoLogin->click();
    ui::TFormOptionsAutoLogin* login = options->autoLoginWindow();
    ASSERT_TRUE(login->isVisible());
    EXPECT_EQ(login->windowTitle(), QStringLiteral("Automatyczne logowanie"));
    login->EditUser->setText(QStringLiteral("jan"));
    login->ButtonOk->click();
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->windowTitle(), QStringLiteral("Autologowanie"));
    EXPECT_TRUE(box()->labelText()->text().startsWith(QStringLiteral("Wprowadź nazwę użytkownika")));
    box()->button(1)->click();
    EXPECT_TRUE(login->isVisible());
    login->ButtonCancel->click();
    EXPECT_FALSE(options->CBAutoLogin->isChecked());

    // Set up, then shown again: ticked, the user ID offered, the password asked anew.
    config.setAutoLoginUser("jan");
    config.setAutoLoginPassword("tajne");
    calls.clear();
    options->close();
    options->openOptions();
    EXPECT_TRUE(options->CBAutoLogin->isChecked());
    EXPECT_EQ(calls, std::vector<std::string>{"login box on"});  // the login page's box follows
    options->CBAutoLogin->click();                               // off
    options->CBAutoLogin->click();                               // on again: asks
    EXPECT_EQ(login->EditUser->text(), QStringLiteral("jan"));
    EXPECT_EQ(login->EditPass->text(), QString());
    login->ButtonCancel->click();
    options->ButtonOk->click();
    EXPECT_EQ(config.autoLoginUser(), "");
    EXPECT_EQ(config.autoLoginPassword(), "");
}

TEST_F(OptionsTest, OKReopensWhatChangedAndStartsANewLinkForANewServer)
{
    calls.clear();
    options->openOptions();
    options->EditPhoneBookFile->setText(QStringLiteral("inna.kt"));
    options->CBRemotePhone->click();
    options->EditRemotePhoneBookIp->setText(QStringLiteral("127.0.0.9"));
    options->ButtonOk->click();
    EXPECT_EQ(calls, (std::vector<std::string>{"login box off", "login box off", "book inna.kt",
                                               "reconnect 127.0.0.9", "stored"}));

    // Nothing changed: nothing reopened, no new link.
    calls.clear();
    options->openOptions();
    options->ButtonOk->click();
    EXPECT_EQ(calls, (std::vector<std::string>{"login box off", "login box off", "stored"}));

    // Anuluj stores nothing.
    calls.clear();
    options->openOptions();
    options->EditNotesFile->setText(QStringLiteral("inne.not"));
    options->ButtonCancel->click();
    EXPECT_EQ(config.notesFile(), "notatki.not");
}

TEST_F(OptionsTest, TheChoosersStartAtTheFileAndFillTheEdit)
{
    options->openOptions();
    const QString wav = dir.filePath(QStringLiteral("dzwonek.wav"));
    QFile(wav).open(QIODevice::WriteOnly);
    options->ButtonDzwiekZmien->click();
    QFileDialog* chooser = options->chooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Wybierz plik dzwonka telefonu"));
    EXPECT_EQ(chooser->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(QDir(chooser->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
    chooser->selectFile(wav);
    QMetaObject::invokeMethod(chooser, "accept");  // what its own button does
    EXPECT_EQ(options->EditRingFile->text(), wav);

    // The phone book chooser starts at the book (a bare name lies in the application folder),
    // and a file that is not there yet is made only when the user says so.
    options->ButtonKsiazkaZmien->click();
    chooser = options->chooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(chooser->selectedFiles().value(0), dir.filePath(QStringLiteral("ks_tel.kt")));
    const QString fresh = dir.filePath(QStringLiteral("nowa.kt"));
    chooser->selectFile(fresh);
    QMetaObject::invokeMethod(chooser, "accept");  // what its own button does
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->windowTitle(), QStringLiteral("Wybierz plik książki telefonicznej"));
    box()->button(1)->click();  // "Tak"
    EXPECT_EQ(options->EditPhoneBookFile->text(), fresh);
}

// The home country code is checked before anything is stored, kept in its own small file,
// and shown again at the next opening.
class CountryCodeTest : public OptionsTest {
protected:
    CountryCodeTest()
    {
        ui::OptionsHooks h = hooks();
        h.homeCountryCode = [this] { return numbers.homeCountryCode(); };
        h.setHomeCountryCode = [this](const std::string& code) {
            return numbers.setHomeCountryCode(code) && numbers.save();
        };
        options = std::make_unique<ui::TFormOptions>(config, ui::AutostartPlace{configHome(), kProgram}, h);
    }
    data::UstawieniaNumerow numbers{folder()};
};

TEST_F(CountryCodeTest, AGoodCodeIsStoredApartAndABadOneKeepsTheWindowOpen)
{
    struct Case {
        const char* typed;
        bool taken;
        const char* stored;
    };
    for (const Case& c : {Case{"420", true, "420"}, Case{"+49", true, "49"}, Case{"048", false, "48"},
                          Case{"", false, "48"}, Case{"4a", false, "48"}}) {
        SCOPED_TRACE(c.typed);
        numbers.setHomeCountryCode("48");
        ASSERT_TRUE(numbers.save());
        options->openOptions();
        EXPECT_EQ(options->EditKierunkowy->text(), QStringLiteral("48"));
        options->EditKierunkowy->setText(QString::fromUtf8(c.typed));
        calls.clear();
        options->ButtonOk->click();
        EXPECT_EQ(options->isVisible(), !c.taken);
        EXPECT_EQ(box() != nullptr, !c.taken);
        EXPECT_EQ(calls.empty(), !c.taken);  // a refusal stores nothing else either
        data::UstawieniaNumerow reread{folder()};
        ASSERT_TRUE(reread.load());
        EXPECT_EQ(reread.homeCountryCode(), c.stored);
        for (ui::kit::TFormMessageBox* b : openBoxes()) {
            b->close();
        }
        options->close();
    }
    EXPECT_TRUE(reports.isEmpty());
}

}  // namespace
