// The global phone book in the running program: the worker started as at a login, the
// substitute server on loopback, the main window's phone book windows and popup note.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>

#include "PhoneBookFixture.h"
#include "bookserver/BookServer.h"
#include "common/Cp1250.h"
#include "data/Konfiguracja.h"
#include "data/Ustawienia_numerow.h"
#include "data/forms/ContactGrid.h"
#include "data/forms/ContactSearch.h"
#include "data/forms/Unitdanekontaktu.h"
#include "data/forms/Unitksiazka.h"
#include "data/forms/Unitnotatka.h"
#include "data/forms/Unitnotatkakontaktu.h"
#include "globalbook/DataStore.h"
#include "globalbook/GlobalBookClient.h"
#include "globalbook/Messages.h"
#include "ui/GlobalBookRunner.h"
#include "ui/Unitmain.h"

namespace phonebooktest {
namespace {

class FixedSettings final : public globalbook::BookSettingsSource {
public:
    explicit FixedSettings(std::uint16_t port) : port_(port) {}
    globalbook::BookSettings globalBookSettings() const override { return {true, "127.0.0.1", port_}; }

private:
    std::uint16_t port_;
};

// A view that ignores every notice and change, enough for the second client, which has no window.
class SilentView final : public globalbook::BookView {
public:
    void showNotice(globalbook::Notice) override {}
    void phoneBookChanged() override {}
};

// Another user's telephone on the same server, driven from the test's thread.
struct OtherPhone {
    // The members are built in declaration order: `store` needs `book` and `notes`, and `client`
    // needs `conn`, `settings`, `store` and `view`, so those come first.
    explicit OtherPhone(std::uint16_t port) : settings(port) {}
    FixedSettings settings;
    SilentView view;
    data::KsiazkaTel book;
    data::Notatki notes;
    globalbook::DataStore store{book, notes};
    globalbook::ClientConn conn;
    globalbook::GlobalBookClient client{conn, settings, store, view};
};

// A contact with a single number in slot 0, described as "praca".
globalbook::ContactBody body(std::string first, std::string last, std::string number)
{
    globalbook::ContactBody b;
    b.firstName = std::move(first);
    b.lastName = std::move(last);
    b.numbers[0] = std::move(number);
    b.descriptions[0] = "praca";
    return b;
}

class GlobalBookInTheProgram : public PhoneBookFixture {
protected:
    // Each test starts its own book server, holding one contact with a note, and then the main
    // window wired to the global book runner.
    GlobalBookInTheProgram()
    {
        bookserver::ServerOptions o;
        // Port 0 lets the system choose a free port; the real one is read from `endpoint()` after
        // `start()`.
        o.listen = platform::Endpoint{platform::Ipv4::loopback(), 0};
        server = std::make_unique<bookserver::BookServer>(o);
        // The returned id is kept to look up and change this contact's note later.
        serverId = server->data().addWithoutSaving(
            globalbook::encodeContactBody(body("Grażyna", "Serwerowa", "+48 22 500 60 70")));
        // The note is stored on the server in CP1250, converted from UTF-8.
        server->data().setNote(serverId, common::cp1250::fromUtf8("Notatka z serwera"));
        EXPECT_TRUE(server->start());
        // The configuration can point at the server only now, once the port is known.
        config.setGlobalBook(true, "127.0.0.1", server->endpoint().port);

        ui::MainWindowParts parts{
            config, book, {missed, received, dialled}, QString::fromLatin1(ROVIZOV_IMAGES "/.."), placement};
        parts.notes = &notes;
        parts.globalBook = &runner;
        parts.numberSettings = &numbers;
        main = std::make_unique<ui::TFormMain>(parts);
    }
    // The windows are hidden and the worker is stopped in the destructor body, before any member
    // it was given is destroyed.
    ~GlobalBookInTheProgram() override
    {
        main->hideAll();
        runner.stopAndJoin();
    }

    // Rounds of the server and of this thread's events until `done` (a bounded number).
    bool settle(const std::function<bool()>& done, OtherPhone* other = nullptr)
    {
        // Each round steps the server, lets the optional second client make one pass, and runs
        // this thread's queued events, which is how the window hears of changes. It stops after
        // 400 rounds.
        for (int round = 0; round < 400 && !done(); ++round) {
            server->step(5);
            if (other != nullptr) {
                other->client.runPass();
            }
            QApplication::processEvents();
        }
        // Checked once more, so a condition first met in the last round still counts.
        return done();
    }

    std::vector<std::string> lastNamesShown() const
    {
        // Column 1 of the phone book grid holds the last names.
        return column(main->phoneBook()->Search->DrawGridKsiazka, 1);
    }
    bool shows(const std::string& lastName) const
    {
        const std::vector<std::string> names = lastNamesShown();
        return std::find(names.begin(), names.end(), lastName) != names.end();
    }

    std::unique_ptr<bookserver::BookServer> server;
    std::int32_t serverId = 0;
    data::Konfiguracja config{folder.path()};
    data::HistoriaRozmow missed;
    data::HistoriaRozmow received;
    data::HistoriaRozmow dialled;
    data::UstawieniaNumerow numbers{folder.path()};
    QTemporaryDir settingsDir;
    QSettings placement{settingsDir.filePath(QStringLiteral("p.ini")), QSettings::IniFormat};
    QObject receiver;
    std::unique_ptr<ui::TFormMain> main;
    // Notices are dropped. Book changes reach `main->globalBookChanged()` through `receiver`, so
    // `main` is only dereferenced when a change is delivered, after the constructor has set it.
    ui::QueuedBookView view{&receiver, [](globalbook::Notice) {}, [this] { main->globalBookChanged(); }};
    // Declared last, so `config`, `book`, `notes` and `view` already exist when the runner is
    // built.
    ui::GlobalBookRunner runner{config, book, notes, view};
};

TEST_F(GlobalBookInTheProgram, ContactsAndNotesArriveInTheOpenWindowAndThePopup)
{
    main->openPhoneBook();
    ASSERT_TRUE(main->phoneBook()->isVisible());
    EXPECT_FALSE(shows("Serwerowa"));

    runner.start();  // as at an accepted login
    // The worker adds the contact before the window hears of it: wait for the window's rows.
    ASSERT_TRUE(settle([&] { return lastNamesShown().size() == 5u; }));
    EXPECT_TRUE(shows("Serwerowa"));
    EXPECT_TRUE(shows("Zięba"));

    // A caller's number however it is written finds the global contact and its note.
    ASSERT_TRUE(settle([&] { return notes.exists(0, serverId, true); }));
    // The server contact holds "+48 22 500 60 70"; here the same number is written with a leading
    // 0 and no country code.
    main->showNotes("0225006070");
    data::forms::TFormNotatka* popup = main->notePopup();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->texts().title, "Grażyna Serwerowa");
    EXPECT_EQ(popup->texts().globalNote, "Notatka z serwera");

    // Another user adds a contact and changes the note: both reach this program as they come.
    OtherPhone other(server->endpoint().port);
    // The second client runs its passes inside `settle` until its link can be used.
    ASSERT_TRUE(settle([&] { return other.client.linkUsable(); }, &other));
    other.client.sendAddContact(body("Adam", "Drugi", "601 000 999"));
    other.client.sendSetNote(serverId, "Nowa treść");
    // One wait covers both the new contact in the grid and the changed note in the open popup.
    ASSERT_TRUE(settle([&] { return shows("Drugi") && popup->texts().globalNote == "Nowa treść"; }, &other));

    main->closeNotes();
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(GlobalBookInTheProgram, AContactAddedToTheGlobalBookComesBackFromTheServer)
{
    runner.start();
    // The link must be usable before the window opens, because that decides whether the contact
    // window offers the global book.
    ASSERT_TRUE(settle([&] { return runner.usable() && book.count() == 5; }));
    main->openPhoneBook();
    data::forms::TFormKsiazka* window = main->phoneBook();
    window->ButtonDodajGlobalna->click();
    data::forms::TFormDaneKontaktu* contact = window->contactWindow();
    ASSERT_TRUE(contact->isVisible());
    EXPECT_TRUE(contact->RGLokalna->isEnabled());  // the link can take it
    contact->EditNazwisko->setText(QStringLiteral("Wspólny"));
    contact->EditNumer->setText(QStringLiteral("225001122"));
    // Index 4 is the "praca" description; `ButtonDodaj` adds the typed number to the contact's
    // list before OK.
    contact->CBOpis->setCurrentIndex(4);
    contact->ButtonDodaj->click();
    contact->RBGlobalna->setChecked(true);
    contact->ButtonOk->click();
    EXPECT_FALSE(contact->isVisible());
    ASSERT_TRUE(settle([&] { return shows("Wspólny"); }));
    // The preloaded contact plus the one just sent.
    EXPECT_EQ(server->data().contacts().size(), 2u);

    // Closing without OK drops the global contacts and asks for the list again.
    window->ButtonAnuluj->click();
    // Six contacts: the four local ones plus the two global ones fetched again after cancelling.
    ASSERT_TRUE(settle([&] { return book.count() == 6; }));
    // The number was typed as "225001122" and is found written with spaces.
    EXPECT_EQ(book.identify("22 500 11 22", true)->contact.lastName, "Wspólny");
}

TEST_F(GlobalBookInTheProgram, AContactFromACallListIsSavedAtOnce)
{
    // No runner is started in this test, so there is no link and only a local contact can be made.
    main->openContactWindow("0601777888");
    data::forms::TFormDaneKontaktu* contact = main->contactWindow();
    ASSERT_TRUE(contact->isVisible());
    EXPECT_EQ(contact->EditNumer->text(), QStringLiteral("0601777888"));
    EXPECT_FALSE(contact->RGLokalna->isEnabled());  // no link to the global book
    contact->CBOpis->setCurrentIndex(2);
    contact->ButtonDodaj->click();
    contact->EditNazwisko->setText(QStringLiteral("Zlisty"));
    contact->ButtonOk->click();
    EXPECT_FALSE(contact->isVisible());

    data::KsiazkaTel reread;
    reread.load(bookFile());
    // The book file already holds the new contact alongside the fixture's four, without any phone
    // book window's OK.
    ASSERT_EQ(reread.count(), 5);
    EXPECT_EQ(book.viewEntry(4)->lastName, "Zlisty");  // in its sorted place
    // The phone book window closed without OK reads the file again: the contact stays.
    main->openPhoneBook();
    main->phoneBook()->ButtonAnuluj->click();
    // Cancelling the phone book window reloads the file, which already has the contact.
    EXPECT_TRUE(book.identify("601777888", true).has_value());
}

TEST_F(GlobalBookInTheProgram, TheHomeCountryCodeForTheOptionsWindow)
{
    // A Berlin number in international form, which the trunk form "030…" does not match while the
    // home country is unset.
    book.addLocal(person("", "Berlin", {{"+49 30 1234567", "praca"}}));
    EXPECT_FALSE(book.identify("0301234567", true));
    // "0" is refused as a country code.
    EXPECT_FALSE(main->setHomeCountryCode("0"));
    EXPECT_TRUE(main->setHomeCountryCode("49"));
    // With 49 as the home country, "0301234567" is taken as +49 30 1234567.
    EXPECT_EQ(book.identify("0301234567", true)->contact.lastName, "Berlin");
    data::UstawieniaNumerow reread(folder.path());
    // The code is written at once to the number settings file in the folder.
    ASSERT_TRUE(reread.load());
    EXPECT_EQ(reread.homeCountryCode(), "49");
}

}  // namespace
}  // namespace phonebooktest
