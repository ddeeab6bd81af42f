#include "ui/Program.h"

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <cstdio>

#include "common/Globals.h"
#include "ui/SingleInstance.h"
#include "ui/Trace.h"
#include "ui/kit/Messageboxunit.h"

namespace ui {

namespace {

// True when files can be made in `folder` (it exists and is writable).
bool writable(const std::filesystem::path& folder)
{
    std::error_code ec;
    return std::filesystem::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

Program::Program(ProgramOptions options, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      folderWritable_(common::useAppFolder(options_.appFolder).ok && writable(options_.appFolder)),
      config_(options_.appFolder),
      numberSettings_(options_.appFolder),
      placement_(QStringLiteral("VKL System"), QStringLiteral("Centrala VKL")),
      settings_(config_),
      directory_(book_, {missed_, received_, dialled_}, options_.appFolder,
                 [this] { return config_.pbxPrefix(); }),
      updates_(clock_)
{
    loadData();
    bookView_ = std::make_unique<QueuedBookView>(
        this,
        [this](globalbook::Notice notice) {
            const globalbook::NoticeInfo& info = globalbook::noticeInfo(notice);
            const QString caption =
                info.caption.empty()
                    ? QStringLiteral("Rovizov")
                    : QString::fromUtf8(info.caption.data(), static_cast<int>(info.caption.size()));
            const unsigned icon =
                info.icon == globalbook::NoticeIcon::Error ? kit::mb::IconError : kit::mb::IconExclamation;
            main_->message(caption, QString::fromUtf8(info.text.data(), static_cast<int>(info.text.size())),
                           kit::mb::Ok | icon);
        },
        [this] { main_->globalBookChanged(); });
    book_runner_ = std::make_unique<GlobalBookRunner>(config_, book_, notes_, *bookView_);
    MainWindowParts parts{config_,
                          book_,
                          {missed_, received_, dialled_},
                          options_.dataFolder,
                          placement_,
                          options_.arguments.debugWindow || options_.arguments.debugFile};
    parts.notes = &notes_;
    parts.globalBook = book_runner_.get();
    parts.numberSettings = &numberSettings_;
    main_ = std::make_unique<TFormMain>(parts);
    connect(main_.get(), &TFormMain::quitRequested, this, &Program::quitRequested);

    services_ = std::make_unique<app::PhoneServices>(
        updates_,
        app::GlobalBookHooks{[this] { book_runner_->start(); }, [this] { book_runner_->requestStop(); }});
    brain_ = std::make_unique<app::Brain>(clock_, *main_, settings_, directory_,
                                          app::PhoneLists{book_, missed_, received_, dialled_},
                                          options_.endpoints, services_.get());
    driver_ = std::make_unique<PassDriver>(
        PassSource{[this] { brain_->ApplicationIdle(); }, [this] { return brain_->nextWakeAt(); },
                   [this] { return brain_->watchedSockets(); }},
        clock_);
    connect(driver_.get(), &PassDriver::passDone, this, &Program::afterPass);
    main_->attach(*brain_, *driver_);
    brain_->setIntegrations(app::loadIntegrationSettings(options_.appFolder));
    main_->setOptionsDataHooks(optionsDataHooks());

    const app::StartArguments& args = options_.arguments;
    if (args.debugWindow) {
        brain_->frameDump().useWindow();
    }
    if (args.debugFile) {
        brain_->frameDump().useFile(options_.appFolder / std::string(app::FrameDump::kFileName));
    }
    brain_->setStartHidden(args.startHidden);
    if (!args.number.empty()) {
        brain_->setStartNumber(args.number);
    }
}

Program::~Program()
{
    shutdown();
}

void Program::loadData()
{
    const std::filesystem::path& folder = options_.appFolder;
    config_.load();
    book_.load(common::dataFilePath(folder, config_.phoneBookFile()));
    book_.sort();
    notes_.load(common::dataFilePath(folder, config_.notesFile()));
    numberSettings_.load();
    book_.setHomeCountryCode(numberSettings_.homeCountryCode());
    const std::string prefix = config_.pbxPrefix();
    missed_.load(folder, prefix, data::HistoriaRozmow::kMissedFile);
    received_.load(folder, prefix, data::HistoriaRozmow::kReceivedFile);
    dialled_.load(folder, prefix, data::HistoriaRozmow::kDialledFile);
    for (data::HistoriaRozmow* list : {&missed_, &received_, &dialled_}) {
        list->setVisibleRows(2);
    }
    book_.setVisibleRows(4);
    collectDamaged(config_.takeDamagedFiles());
    collectDamaged(book_.takeDamagedFiles());
    collectDamaged(notes_.takeDamagedFiles());
    collectDamaged(numberSettings_.takeDamagedFiles());
    for (data::HistoriaRozmow* list : {&missed_, &received_, &dialled_}) {
        collectDamaged(list->takeDamagedFiles());
    }
}

// What storing the options sets off in the data: the files are read again under the book's
// and the notes' own locks, so the global book's worker may go on meanwhile.
OptionsHooks Program::optionsDataHooks()
{
    OptionsHooks hooks;
    hooks.reopenPhoneBook = [this] {
        book_.load(common::dataFilePath(options_.appFolder, config_.phoneBookFile()));
        book_.sort();
        collectDamaged(book_.takeDamagedFiles());
        reportDamaged();
        if (main_->faceLayout()) {
            main_->redrawFace();
        }
    };
    hooks.reopenNotes = [this] {
        notes_.load(common::dataFilePath(options_.appFolder, config_.notesFile()));
        collectDamaged(notes_.takeDamagedFiles());
        reportDamaged();
    };
    hooks.dropGlobalContacts = [this] {
        book_.removeGlobals();
        if (main_->faceLayout()) {
            main_->redrawFace();
        }
    };
    hooks.reconnectGlobalBook = [this] { book_runner_->restartLink(); };
    return hooks;
}

void Program::collectDamaged(std::vector<data::DamagedFile> files)
{
    damaged_.insert(damaged_.end(), files.begin(), files.end());
}

// One message for every stored file that did not load whole: what the reader could not take
// in is kept in the copy beside it.
void Program::reportDamaged()
{
    if (damaged_.empty()) {
        return;
    }
    QStringList lines;
    for (const data::DamagedFile& d : damaged_) {
        const QString file = QDir::toNativeSeparators(QString::fromStdString(d.file.string()));
        lines << (d.copy.empty()
                      ? QStringLiteral("%1 (nie udało się zrobić kopii)").arg(file)
                      : QStringLiteral("%1\n    kopia: %2")
                            .arg(file, QDir::toNativeSeparators(QString::fromStdString(d.copy.string()))));
    }
    damaged_.clear();
    main_->message(QStringLiteral("Uszkodzone pliki"),
                   QStringLiteral("Te pliki danych były uszkodzone albo wczytały się tylko częściowo. "
                                  "Wczytano to, co się dało; ich dotychczasową zawartość zachowano "
                                  "w kopii obok:\n\n%1")
                       .arg(lines.join(QStringLiteral("\n"))),
                   kit::mb::Ok | kit::mb::IconExclamation);
}

bool Program::start()
{
    QString problem;
    if (!main_->loadFace(&problem)) {
        std::fprintf(stderr, "rovizov: %s\n", qPrintable(problem));
        kit::TFormMessageBox* box =
            main_->message(QStringLiteral("Błąd krytyczny!"), problem, kit::mb::Ok | kit::mb::IconError);
        connect(box, &kit::TFormMessageBox::answered, this, &Program::quitRequested);
        return false;
    }
    main_->showFirst();
    if (!brain_->start()) {
        std::fprintf(stderr, "rovizov: the discovery socket cannot be opened; the search goes on\n");
    }
    if (!folderWritable_) {
        main_->message(
            QStringLiteral("Błąd"),
            QStringLiteral("Nie można zapisywać w folderze danych programu:\n%1\n\nProgram będzie "
                           "działał, ale niczego nie zapisze.")
                .arg(QDir::toNativeSeparators(QString::fromStdString(options_.appFolder.string()))),
            kit::mb::Ok | kit::mb::IconError);
    }
    reportDamaged();
    driver_->start();
    return true;
}

void Program::takeHandOvers(SingleInstance& instance)
{
    connect(&instance, &SingleInstance::handedOver, this, [this](const QString& argument) {
        brain_->forwardNumber(argument.toStdString());
        driver_->requestPass();
    });
    instance.setSelectionTaker([this](const QString& text) {
        const std::string refusal = brain_->takeSelection(text.toStdString());
        driver_->requestPass();
        return QString::fromStdString(refusal);
    });
}

void Program::afterPass()
{
    if (!traceOn()) {
        return;
    }
    const bool synchronised = brain_->loggedIn() && !brain_->protocol().synchronising();
    if (synchronised != synchronisedReported_) {
        synchronisedReported_ = synchronised;
        trace(synchronised ? "synchronised" : "not synchronised");
    }
}

void Program::saveCallLists()
{
    if (!folderWritable_) {
        return;
    }
    const std::string prefix = config_.pbxPrefix();
    for (const data::HistoriaRozmow* list : {&missed_, &received_, &dialled_}) {
        list->save(options_.appFolder, prefix);
    }
}

void Program::shutdown()
{
    if (shutDown_) {
        return;
    }
    shutDown_ = true;
    main_->savePlacement();
    if (brain_->loggedIn()) {
        brain_->MenuLogout();
    }
    driver_->stop();
    book_runner_->stopAndJoin();
    saveCallLists();
    main_->hideAll();
    trace("shut down");
}

}  // namespace ui
