#pragma once
// The running program: the data objects loaded at start, the brain with its view and
// services, the pass driver, the global phone book worker and the hand-over from second
// starts. Shutdown runs in a fixed order: the brain's logout, the worker stopped and joined,
// the call lists saved.
#include <QObject>
#include <QSettings>
#include <QString>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/Brain.h"
#include "app/ConfigSettings.h"
#include "app/DataDirectory.h"
#include "app/PhoneServices.h"
#include "app/StartArguments.h"
#include "app/UpdateCheck.h"
#include "data/Historia_rozmow.h"
#include "data/Konfiguracja.h"
#include "data/Ksiazka_tel.h"
#include "data/Notatki.h"
#include "platform/Clock.h"
#include "ui/GlobalBookRunner.h"
#include "ui/PassDriver.h"
#include "ui/Unitmain.h"

namespace ui {

class SingleInstance;

struct ProgramOptions {
    app::StartArguments arguments;
    std::filesystem::path appFolder;  // the user's data
    QString dataFolder;               // pictures and sounds
    app::BrainEndpoints endpoints;    // the real ones unless a test says otherwise
};

class Program : public QObject {
    Q_OBJECT
public:
    explicit Program(ProgramOptions options, QObject* parent = nullptr);
    ~Program() override;

    // Shows the first window and starts the passes. False when the program cannot run (the
    // face's pictures are damaged: a message says which, then the program ends).
    bool start();
    // The ordered shutdown; safe to call twice.
    void shutdown();
    // Second starts reach the brain through this.
    void takeHandOvers(SingleInstance& instance);

    app::Brain& brain() { return *brain_; }
    TFormMain& mainWindow() { return *main_; }
    PassDriver& driver() { return *driver_; }
    data::Konfiguracja& config() { return config_; }
    bool folderWritable() const { return folderWritable_; }

signals:
    void quitRequested();

private:
    void loadData();
    OptionsHooks optionsDataHooks();
    void collectDamaged(std::vector<data::DamagedFile> files);
    void reportDamaged();
    void saveCallLists();
    void afterPass();

    ProgramOptions options_;
    bool folderWritable_ = true;
    platform::MonotonicClock clock_;
    data::KsiazkaTel book_;
    data::Konfiguracja config_;
    data::HistoriaRozmow missed_;
    data::HistoriaRozmow received_;
    data::HistoriaRozmow dialled_;
    data::Notatki notes_;
    std::vector<data::DamagedFile> damaged_;  // told once the window is up
    QSettings placement_;
    app::ConfigSettings settings_;
    app::DataDirectory directory_;
    app::UpdateCheck updates_;
    std::unique_ptr<TFormMain> main_;
    std::unique_ptr<QueuedBookView> bookView_;
    std::unique_ptr<GlobalBookRunner> book_runner_;
    std::unique_ptr<app::PhoneServices> services_;
    std::unique_ptr<app::Brain> brain_;
    std::unique_ptr<PassDriver> driver_;
    bool synchronisedReported_ = false;
    bool shutDown_ = false;
};

}  // namespace ui
