#pragma once
// The shell around a real brain, without a display server: TFormMain with its windows on the
// offscreen platform, the configuration and call lists in a temporary folder, and the
// substitute exchange on loopback test ports. Everything runs on one fake clock in this
// thread; a round is one exchange poll, one brain pass and the Qt events waiting.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "GuiTestMain.h"
#include "LoopbackRig.h"
#include "PbxSim.h"
#include "app/Brain.h"
#include "app/ConfigSettings.h"
#include "app/DataDirectory.h"
#include "data/Historia_rozmow.h"
#include "data/Konfiguracja.h"
#include "data/Ksiazka_tel.h"
#include "platform/Clock.h"
#include "ui/Menus.h"
#include "ui/PassDriver.h"
#include "ui/Unitmain.h"
#include "ui/kit/Messageboxunit.h"

namespace guitest {

class ShellRig {
public:
    // `dataFolder`: where the pictures are (the face needs them); a temporary folder without.
    explicit ShellRig(const QString& dataFolder = {})
        : eventPort_(e2e::freeUdpPort()),
          pbx(clock, pbxOptions()),
          config(folder()),
          settings(QDir(dir_.path()).filePath(QStringLiteral("placement.ini")), QSettings::IniFormat),
          appSettings(config),
          directory(book, {missed, received, dialled}, folder(), [this] { return config.pbxPrefix(); })
    {
        config.setPbxName("Centrala");
        for (auto [list, name] : {std::pair{&missed, data::HistoriaRozmow::kMissedFile},
                                  std::pair{&received, data::HistoriaRozmow::kReceivedFile},
                                  std::pair{&dialled, data::HistoriaRozmow::kDialledFile}}) {
            list->load(folder(), "Centrala", name);
        }
        pbx.addUser(e2e::user("jan", "tajne", 12));
        pbx.start();
        main = std::make_unique<ui::TFormMain>(
            ui::MainWindowParts{config,
                                book,
                                {missed, received, dialled},
                                dataFolder.isEmpty() ? dir_.path() : dataFolder,
                                settings,
                                false});
        main->setUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        brain = std::make_unique<app::Brain>(clock, *main, appSettings, directory,
                                             app::PhoneLists{book, missed, received, dialled},
                                             e2e::loopbackEndpoints(pbx, eventPort_));
        driver = std::make_unique<ui::PassDriver>(
            ui::PassSource{[] {}, [this] { return clock.now(); }, [] { return std::vector<int>{}; }}, clock);
        main->attach(*brain, *driver);
        main->showFirst();
        brain->start();
    }
    ~ShellRig() { main->hideAll(); }

    std::filesystem::path folder() const { return std::filesystem::path(dir_.path().toStdString()); }

    void round()
    {
        clock.advance(1);
        pbx.poll();
        brain->ApplicationIdle();
        QApplication::processEvents();
        std::vector<int> fds = pbx.fds();
        for (int fd : brain->watchedSockets()) {
            fds.push_back(fd);
        }
        platform::waitReadable(fds.data(), fds.size(), 0);
    }

    bool pumpUntil(const std::function<bool()>& done, int maxRounds = 3000)
    {
        for (int i = 0; i < maxRounds && !done(); ++i) {
            round();
        }
        return done();
    }

    bool findPbx()
    {
        return pumpUntil([&] { return brain->loginEnabled(); });
    }

    bool logIn()
    {
        if (!findPbx()) {
            return false;
        }
        brain->ButtonOkClick("jan", "tajne");
        return pumpUntil([&] { return brain->loggedIn() && !brain->protocol().synchronising(); });
    }

    platform::FakeClock clock;

private:
    pbxsim::PbxOptions pbxOptions() const
    {
        pbxsim::PbxOptions p;
        p.address = e2e::kPbxAddress;
        p.discoveryPort = 0;
        p.commandPort = 0;
        p.clientEventPort = eventPort_;
        p.name = "Centrala";
        return p;
    }

    QTemporaryDir dir_;
    std::uint16_t eventPort_;

public:
    pbxsim::PbxSim pbx;
    data::Konfiguracja config;
    QSettings settings;
    app::ConfigSettings appSettings;
    data::KsiazkaTel book;
    data::HistoriaRozmow missed;
    data::HistoriaRozmow received;
    data::HistoriaRozmow dialled;
    app::DataDirectory directory;
    std::unique_ptr<ui::TFormMain> main;
    std::unique_ptr<app::Brain> brain;
    std::unique_ptr<ui::PassDriver> driver;
    std::vector<QUrl> opened;
};

// Types `text` into `w` key by key, Polish letters included (QTest's own typing knows ASCII
// only).
inline void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        const ushort upper = c.toUpper().unicode();
        const int key = upper < 128 ? static_cast<int>(upper)
                                    : static_cast<int>(Qt::Key_unknown);  // Qt's codes of ASCII keys
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// The message boxes open now (visible top-level TFormMessageBox widgets).
inline std::vector<ui::kit::TFormMessageBox*> openBoxes()
{
    std::vector<ui::kit::TFormMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<ui::kit::TFormMessageBox*>(w); box != nullptr && box->isVisible()) {
            boxes.push_back(box);
        }
    }
    return boxes;
}

}  // namespace guitest
