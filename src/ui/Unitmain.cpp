/*
 * Holds the main window set of the telephone client and connects it to the attached app::Brain.
 * TFormMain builds every window in its constructor: the login window, the face, the tray icon,
 * message boxes, the call and phone-book dialogs, the alert, the options, the passwords and the
 * ring. It turns their signals and key presses into Brain calls and carries out the Brain's view
 * requests (layout switches, messages, alerts, ring, notes). After most Brain calls it asks the
 * PassDriver for a pass through input(). Until attach() supplies the Brain and driver, every
 * handler checks brain_ and does nothing. faceLayout_ decides whether the face or the login window
 * is the current window that placement, hiding and restoring act on.
 */
#include "ui/Unitmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWindow>
#include <cstdio>

#include "app/Brain.h"
#include "app/FaceData.h"
#include "app/FaceLayout.h"
#include "app/FaceNames.h"
#include "app/SkinPointer.h"
#include "common/FileIo.h"
#include "common/Globals.h"
#include "common/Utf8.h"
#include "data/GlobalBookLink.h"
#include "data/Konfiguracja.h"
#include "data/NotatkaPopup.h"
#include "data/Notatki.h"
#include "data/Ustawienia_numerow.h"
#include "data/forms/ContactAdder.h"
#include "data/forms/FormText.h"
#include "data/forms/Unitdanekontaktu.h"
#include "data/forms/Unitksiazka.h"
#include "data/forms/Unitksiazkaszukanie.h"
#include "data/forms/Unitnotatka.h"
#include "pbx/PbxDefaults.h"
#include "pbx/forms/Unitnazwacentrali.h"
#include "telephony/forms/CallWindow.h"
#include "telephony/forms/PopupMenuKonf.h"
#include "telephony/forms/Unitkonferencja.h"
#include "telephony/forms/Unitkonferencjadodaj.h"
#include "telephony/forms/Unitprzejeciewywolania.h"
#include "telephony/forms/Unitredirect.h"
#include "ui/LoginWindow.h"
#include "ui/Menus.h"
#include "ui/PassDriver.h"
#include "ui/PhoneBookPicker.h"
#include "ui/Pictures.h"
#include "ui/RingSound.h"
#include "ui/Trace.h"
#include "ui/TrayIcon.h"
#include "ui/Unitabout.h"
#include "ui/Unitdebug.h"
#include "ui/WindowPlacement.h"
#include "ui/alert/CallAlert.h"
#include "ui/buttons/Unitmemokonfiguracja.h"
#include "ui/face/FaceWindow.h"
#include "ui/face/Unithint.h"
#include "ui/integrations/MissedCallNotifier.h"
#include "ui/integrations/ScreenPopRunner.h"
#include "ui/kit/Messageboxunit.h"
#include "ui/options/Unithasla.h"

namespace ui {

namespace {

// QString::fromStdString reads the bytes as UTF-8, so names and texts from the std::string side
// keep their non-ASCII letters.
QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

// The configured name as the choice window starts with it: 15 characters, cut at the first
// blank.
QString editName(const std::string& configured)
{
    // Example: "Main PBX office 2" is first cut to 15 characters, "Main PBX office", then at its
    // first blank, giving "Main". A name without a blank makes find return npos, and substr then
    // keeps the whole head.
    const std::string_view head = common::utf8::truncate(configured, 15);
    return qs(std::string(head.substr(0, head.find(' '))));
}

// Maps the Brain's icon kind onto the message box's flag bits. Every kind other than Error and
// Warning, information included, falls to the information icon.
unsigned iconFlags(app::MessageIcon icon)
{
    switch (icon) {
        case app::MessageIcon::Error:
            return kit::mb::IconError;
        case app::MessageIcon::Warning:
            return kit::mb::IconExclamation;
        default:
            return kit::mb::IconInformation;
    }
}

// Collects the usable area of each screen with the primary screen first, followed by the others in
// Qt's order. With no screens the list is empty.
QList<QRect> screenAreas()
{
    QList<QRect> areas;
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        areas << primary->availableGeometry();
    }
    for (QScreen* s : QGuiApplication::screens()) {
        if (s != QGuiApplication::primaryScreen()) {
            areas << s->availableGeometry();
        }
    }
    return areas;
}

}  // namespace

// tray_ takes the tray menu from menus_ and about_ is parented to login_, so both depend on those
// members being built before them. The login rules return true for every key while no Brain is
// attached; once one is, the Brain decides.
TFormMain::TFormMain(MainWindowParts parts, QObject* parent)
    : QObject(parent),
      parts_(parts),
      menus_(std::make_unique<Menus>()),
      login_(std::make_unique<LoginWindow>(
          LoginRules{[this](char32_t key, bool ctrl) {
                         // With no Brain, every key in the user field is let through.
                         return brain_ == nullptr || brain_->EditUserKeyPress(key, ctrl);
                     },
                     [this](char32_t key, bool ctrl, const std::string& user, const std::string& password) {
                         return brain_ == nullptr || brain_->EditPassKeyPress(key, ctrl, user, password);
                     }})),
      face_(std::make_unique<FaceWindow>()),
      tray_(std::make_unique<TrayIcon>(parts.dataFolder, menus_->TryMenu.get())),
      linkLostBox_(std::make_unique<kit::TFormMessageBox>()),
      about_(std::make_unique<TFormAbout>(login_.get())),
      debug_(std::make_unique<TFormDebug>()),
      ring_(std::make_unique<RingSound>(
          [this] {
              // An empty configured ring name gives a null QString. The second constructor
              // argument is the ring file in the data folder's sounds folder, which RingSound is
              // handed next to the chosen one.
              const std::string& chosen = parts_.config.ringFile();
              // A name without a folder lies in the application folder, like the data files.
              return chosen.empty() ? QString()
                                    : qs(common::dataFilePath(parts_.config.appFolder(), chosen).string());
          },
          QDir(parts_.dataFolder).filePath(QStringLiteral("sounds/ring.wav")))),
      openUrl_([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
    // The login window's icon is then reused for the face, the application, the options and the
    // passwords, so all windows show the same one.
    login_->setPicture(loginPicture(parts_.dataFolder));
    login_->setWindowIcon(applicationIcon(parts_.dataFolder));
    face_->setWindowIcon(login_->windowIcon());
    QApplication::setWindowIcon(login_->windowIcon());
    // The check mark is set before connectMenus connects toggled, so setting it here does not run
    // toggleExtended, which would save the configuration at start.
    menus_->MenuExt->setChecked(parts_.config.extendedView());
    // Both filters route through eventFilter: the login window for its first paint, the face for
    // key presses.
    login_->installEventFilter(this);
    face_->installEventFilter(this);
    connectLogin();
    connectMenus();
    // makeCallWindows has to come before connectFace, which connects hint_, and before
    // makeButtonWindow, which takes bookPicker_.
    makeCallWindows();
    connectFace();
    createPhoneBookWindows();
    createAlertAndOptions();
    createIntegrations();
    makeButtonWindow();
}

TFormMain::~TFormMain()
{
    // The stay-on-top provider set in createPhoneBookWindows captures this, so it is replaced by
    // an empty function before the object goes.
    data::forms::setStayOnTop({});  // the phone book's windows no longer read this configuration
}

// The PBX choice dialog needs the Brain's device list, so it is made here rather than in the
// constructor. Until attach runs, pbxChoice_ is null, so openPbxChoice and refreshPbxList do
// nothing.
void TFormMain::attach(app::Brain& brain, PassDriver& driver)
{
    brain_ = &brain;
    driver_ = &driver;
    pbxChoice_ = std::make_unique<pbx::forms::TFormNazwaCentrali>(brain.devices(), login_.get());
    connect(pbxChoice_.get(), &QDialog::finished, this, [this](int result) {
        // A rejected dialog changes nothing. On acceptance the name goes into the configuration,
        // the Brain is told, and a pass follows.
        if (result != QDialog::Accepted || brain_ == nullptr) {
            return;
        }
        parts_.config.setPbxName(pbxChoice_->name().toStdString());
        parts_.config.saveLastPbx();  // the choice survives whatever ends the program
        brain_->pbxNameChanged();
        input();
    });
}

void TFormMain::connectLogin()
{
    LoginWindow* w = login_.get();
    // The user and password travel with the click, so the Brain reads them from the signal rather
    // than from the fields.
    connect(w, &LoginWindow::okClicked, this, [this](const std::string& user, const std::string& password) {
        if (brain_ != nullptr) {
            brain_->ButtonOkClick(user, password);
        }
    });
    connect(w, &LoginWindow::inputHandled, this, &TFormMain::input);
    connect(w, &LoginWindow::escapePressed, this, [this] {
        if (brain_ != nullptr) {
            brain_->escapePressed();
        }
    });
    // The toggled signal also fires when setAutoLoginChecked or the options hook sets the box from
    // code, so the Brain hears every change of the box, whatever made it.
    connect(w->CBAutoLogin, &QCheckBox::toggled, this, [this](bool on) {
        if (brain_ != nullptr) {
            brain_->setAutoLoginChecked(on);
        }
    });
    // Cancel and closing the login window both end in this class's quitRequested signal; what it
    // does is up to whoever connects to it.
    connect(w, &LoginWindow::cancelClicked, this, &TFormMain::quitRequested);
    connect(w, &LoginWindow::closeRequested, this, &TFormMain::quitRequested);
    connect(w, &LoginWindow::choosePbx, this, &TFormMain::openPbxChoice);
    connect(w, &LoginWindow::contextMenuAt, this,
            [this](const QPoint& at) { menus_->PopupMenuNoLogin->popup(at); });
}

void TFormMain::connectMenus()
{
    Menus& m = *menus_;
    connect(m.TryPokaz, &QAction::triggered, this, &TFormMain::restore);
    connect(m.TryKoniec, &QAction::triggered, this, &TFormMain::quitRequested);
    connect(m.MenuKoniec, &QAction::triggered, this, &TFormMain::quitRequested);
    // The tray menu and the main menu each carry their own help items; both sets go to the same
    // three slots.
    for (const HelpItems* h : {&m.TryPomoc, &m.MenuPomoc}) {
        connect(h->about, &QAction::triggered, this, &TFormMain::openAbout);
        connect(h->update, &QAction::triggered, this, &TFormMain::openUpdatePage);
        connect(h->manual, &QAction::triggered, this, &TFormMain::openManual);
    }
    connect(m.MenuExt, &QAction::toggled, this, &TFormMain::toggleExtended);
    connect(m.MenuClearHistory, &QAction::triggered, this, &TFormMain::MenuClearHistoryClick);
    // Logging out is followed by a pass so the new state is processed at once.
    connect(m.MenuLogout, &QAction::triggered, this, [this] {
        if (brain_ != nullptr) {
            brain_->MenuLogout();
            input();
        }
    });
    connect(m.MenuNazwaCentrali, &QAction::triggered, this, &TFormMain::openPbxChoice);
    connect(m.MenuKsiazka, &QAction::triggered, this, &TFormMain::openPhoneBook);
}

// The one way the window side asks for a pass. Before attach, driver_ is null and this does
// nothing.
void TFormMain::input()
{
    if (driver_ != nullptr) {
        driver_->requestPass();
    }
}

bool TFormMain::loadFace(QString* problem)
{
    // Pictures are loaded from the data folder's images folder; on failure loadPictures can fill
    // problem for the caller.
    return face_->loadPictures(QDir(parts_.dataFolder).filePath(QStringLiteral("images")), problem);
}

QWidget* TFormMain::currentWindow() const
{
    // The face counts as current from applyLoggedInLayout until applyLoggedOutLayout, whether or
    // not it is visible.
    return faceLayout_ ? static_cast<QWidget*>(face_.get()) : static_cast<QWidget*>(login_.get());
}

void TFormMain::showInPlace(QWidget* window, const QPoint& at)
{
    // expandedTo takes the larger of the frame size and the widget size in each dimension, so
    // before the first show, when the frame may not be known yet, the client size still counts.
    // keepOnScreens then picks the position against the screen areas.
    window->move(
        keepOnScreens(QRect(at, window->frameGeometry().size().expandedTo(window->size())), screenAreas()));
    // The stay-on-top flag is set before show, so a change does not need a second hide and show.
    applyAlwaysOnTop(window);
    window->show();
}

void TFormMain::showFirst()
{
    // With no saved position the login window is centred on the primary screen from its fixed
    // kWidth and kHeight. With neither a saved position nor a primary screen, at stays at (0,0).
    const std::optional<QPoint> saved = loadPosition(parts_.placement);
    QPoint at;
    if (saved) {
        at = *saved;
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        at = screen->availableGeometry().center() - QPoint(LoginWindow::kWidth / 2, LoginWindow::kHeight / 2);
    }
    showInPlace(login_.get(), at);
}

void TFormMain::savePlacement()
{
    // Stores the position of whichever window is current, face or login.
    savePosition(parts_.placement, currentWindow()->pos());
}

void TFormMain::hideAll()
{
    // These windows are made in the constructor and always exist; pbxChoice_ exists only after
    // attach, hence its separate check.
    for (QWidget* w :
         std::initializer_list<QWidget*>{login_.get(), face_.get(), debug_.get(), about_.get()}) {
        w->hide();
    }
    if (pbxChoice_) {
        pbxChoice_->hide();
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{phoneBook_.get(), contactWindow_.get(), notePopup_.get()}) {
        w->hide();
    }
    closeCallWindows();
    linkLostBox_->hide();
    hint_->hideHint();
    alert_->hide();
    options_->hide();
    passwords_->hide();
    // The tray icon goes too, so nothing of the program stays on the desktop.
    tray_->remove();
}

void TFormMain::applyAlwaysOnTop(QWidget* window)
{
    const bool wanted = parts_.config.alwaysOnTop();
    // Returning when the flag already matches avoids the hide and show that follow, which would
    // make the window flicker.
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == wanted) {
        return;
    }
    const bool visible = window->isVisible();
    // Changing a window flag hides a visible widget, so a window that was showing must be shown
    // again. WA_ShowWithoutActivating keeps that reshow from taking the focus, and it is cleared
    // at once so later shows activate normally.
    window->setWindowFlag(Qt::WindowStaysOnTopHint, wanted);
    if (visible) {
        window->setAttribute(Qt::WA_ShowWithoutActivating, true);
        window->show();
        window->setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event)
{
    // The first paint of the login window is traced once; the event itself still goes on to the
    // window.
    if (watched == login_.get() && event->type() == QEvent::Paint && !loginShownOnce_) {
        loginShownOnce_ = true;
        trace("login-window shown");
    }
    // A face key press that faceKey takes is consumed here and never reaches the face widget;
    // every other event passes on.
    if (watched == face_.get() && event->type() == QEvent::KeyPress &&
        faceKey(*static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// --- menu actions ---

void TFormMain::restore()
{
    restoreWindow();
    if (brain_ != nullptr) {
        brain_->phoneShown();  // the user came to look: the missed calls are seen
    }
    input();
}

void TFormMain::openPbxChoice()
{
    // Ignored before attach and while the dialog is already open, so a second menu click does not
    // reset a half-edited name.
    if (!pbxChoice_ || pbxChoice_->isVisible()) {
        return;
    }
    pbxChoice_->openFor(editName(parts_.config.pbxName()));
}

void TFormMain::openAbout()
{
    // Without a Brain the About window gets an empty PBX version.
    about_->openWith(brain_ != nullptr ? brain_->protocol().settings().pbxVersion : std::string());
}

// Example: a client version 3.7 and a PBX version "x" give the query "vklsxtel=3.7&vklsxfirm=x".
// The PBX version is inserted as it comes.
QUrl TFormMain::updatePageUrl(const std::string& pbxVersion)
{
    return QUrl(
        QStringLiteral("http://%1/update?vklsxtel=%2.%3&vklsxfirm=%4")
            .arg(QString::fromLatin1(pbx::kUpdateHost.data(), static_cast<int>(pbx::kUpdateHost.size())))
            .arg(pbx::kClientMajor)
            .arg(pbx::kClientMinor)
            .arg(qs(pbxVersion)));
}

// openUrl_ is QDesktopServices::openUrl by default; its false result is what brings up the warning
// box.
void TFormMain::openUpdatePage()
{
    const QUrl url =
        updatePageUrl(brain_ != nullptr ? brain_->protocol().settings().pbxVersion : std::string());
    if (!openUrl_(url)) {
        message(QStringLiteral("Uaktualnienie"),
                QStringLiteral("Nie udało się otworzyć strony %1 w przeglądarce.").arg(url.toString()),
                kit::mb::Ok | kit::mb::IconExclamation);
    }
}

void TFormMain::openManual()
{
    const QDir folder(parts_.dataFolder);
    // The names are tried in order and the first existing file ends the search, even if opening it
    // fails; the second name is then not tried.
    for (const QString& name : {QStringLiteral("rovizov.pdf"), QStringLiteral("telefon.pdf")}) {
        const QString path = folder.filePath(name);
        if (QFileInfo(path).isFile()) {
            if (!openUrl_(QUrl::fromLocalFile(path))) {
                message(QStringLiteral("Instrukcja obsługi"),
                        QStringLiteral("Nie udało się otworzyć instrukcji obsługi %1.").arg(path),
                        kit::mb::Ok | kit::mb::IconExclamation);
            }
            return;
        }
    }
    // Reached only when neither file exists; the box names the folder in native separators.
    message(QStringLiteral("Instrukcja obsługi"),
            QStringLiteral("Nie znaleziono instrukcji obsługi (rovizov.pdf) w folderze %1.")
                .arg(QDir::toNativeSeparators(folder.absolutePath())),
            kit::mb::Ok | kit::mb::IconInformation);
}

void TFormMain::MenuClearHistoryClick()
{
    // The box is not modal to the code: it returns at once and deletes itself on close, so the
    // answer is handled in the connected lambda.
    kit::TFormMessageBox* box = message(QStringLiteral("Usuwanie historii połączeń"),
                                        QStringLiteral("Czy na pewno usunąć całą historię połączeń?"),
                                        kit::mb::YesNo | kit::mb::IconQuestion);
    connect(box, &kit::TFormMessageBox::answered, this, [this](kit::BoxResult result) {
        if (result != kit::BoxResult::Yes) {
            return;
        }
        // On Yes, all three history lists are emptied and each is saved at once under the same PBX
        // prefix, read once before the loop.
        const std::string prefix = parts_.config.pbxPrefix();
        for (data::HistoriaRozmow* list :
             {&parts_.lists.dialled, &parts_.lists.missed, &parts_.lists.received}) {
            list->clear();
            list->save(parts_.config.appFolder(), prefix);
        }
        if (faceLayout_) {
            redrawFace();
        }
    });
}

// The choice is written to the configuration file right away, then the face is switched and, if
// shown, redrawn.
void TFormMain::toggleExtended(bool on)
{
    parts_.config.setExtendedView(on);
    parts_.config.save();
    face_->setExtended(on);
    if (faceLayout_) {
        redrawFace();
    }
}

// Each call makes a new box parented to the login window. WA_DeleteOnClose frees it when it
// closes, so the returned pointer is only good for connecting at once, as MenuClearHistoryClick
// does.
kit::TFormMessageBox* TFormMain::message(const QString& caption, const QString& text, unsigned flags)
{
    auto* box = new kit::TFormMessageBox(login_.get());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->showMessage(text, caption, flags, true);
    return box;
}

// --- app::View ---

void TFormMain::showLoginPage(int page)
{
    login_->showPage(page);
    trace("page " + std::to_string(page));
}

void TFormMain::setLoginEnabled(bool enabled)
{
    login_->ButtonOk->setEnabled(enabled);
}

void TFormMain::setStatusText(const std::string& text)
{
    login_->setStatusText(qs(text));
    trace("status " + text);
}

void TFormMain::clearPasswordField()
{
    login_->EditPass->clear();
}

void TFormMain::setUserId(const std::string& text)
{
    login_->EditUser->setText(qs(text));
}

void TFormMain::setAutoLoginChecked(bool checked)
{
    login_->CBAutoLogin->setChecked(checked);
}

void TFormMain::setOptionsAutoLogin(bool checked)
{
    // The state is also kept in optionsAutoLogin_ besides being put into the options window's box.
    optionsAutoLogin_ = checked;
    options_->setAutoLoginBox(checked);
}

// The face takes the login window's position. Visibility is read before the login window is
// hidden, since hiding would change it.
void TFormMain::applyLoggedInLayout()
{
    const QPoint at = login_->pos();
    const bool loginVisible = login_->isVisible();
    tray_->readd();
    // faceLayout_ is set before redrawFace and before showInPlace's placement is saved anywhere,
    // so currentWindow already means the face.
    faceLayout_ = true;
    face_->setExtended(parts_.config.extendedView());
    login_->hide();
    // The face shows if the login window was showing or the program is not hidden in the tray.
    // Otherwise it is only moved, so restore later shows it at the same spot.
    if (loginVisible || !trayHidden_) {
        showInPlace(face_.get(), at);
    } else {
        face_->move(at);
    }
    redrawFace();
    trace("layout face");
    // The key positions are traced after the redraw, once the face has been drawn for the new
    // session.
    traceFaceKeys();
}

void TFormMain::applyLoggedOutLayout()
{
    // Mirrors applyLoggedInLayout: the login window takes the face's position and is shown only if
    // the face was showing or the program is not hidden in the tray.
    const QPoint at = face_->pos();
    const bool faceVisible = face_->isVisible();
    closeCallWindows();
    tray_->remove();
    faceLayout_ = false;
    face_->hide();
    // The password window belongs to a logged-in session, so it is closed along with the face.
    passwords_->close();
    login_->setWindowTitle(QStringLiteral("Rovizov"));
    login_->showPage(0);
    if (faceVisible) {
        showInPlace(login_.get(), at);
    } else {
        login_->move(at);
        if (!trayHidden_) {
            login_->show();
        }
    }
    tray_->readd();
    trace("layout login");
}

void TFormMain::showMessage(const std::string& caption, const std::string& text, app::MessageIcon icon)
{
    message(qs(caption), qs(text), kit::mb::Ok | iconFlags(icon));
}

// Unlike message(), this uses the one box kept for the lifetime of the window set, so repeated
// link losses reuse it and closeLinkLostMessage can hide it.
void TFormMain::showLinkLostMessage(const std::string& caption, const std::string& text)
{
    linkLostBox_->showMessage(qs(text), qs(caption), kit::mb::Ok | kit::mb::IconExclamation, false);
}

void TFormMain::closeLinkLostMessage()
{
    linkLostBox_->hide();
}

void TFormMain::showAlert(const std::string& first, const std::string& second)
{
    // The alert is shown first; the trace below then reads its resulting state. For a
    // notification, two empty texts mean the notice was withdrawn.
    alert_->show(first, second);
    if (!traceOn()) {
        return;
    }
    if (alert_->kind() == CallAlert::Kind::Notification) {
        trace(first.empty() && second.empty() ? "alert withdrawn" : "alert notified");
    } else {
        trace(alert_->window().shown() ? "alert shown" : "alert hidden");
    }
}

void TFormMain::startRing()
{
    ring_->start();
    trace("ring start");
}

void TFormMain::stopRing()
{
    ring_->stop();
    trace("ring stop");
}

void TFormMain::setTray(int picture, const std::string& tip)
{
    tray_->setState(picture, qs(tip));
}

void TFormMain::showNotes(const std::string& number)
{
    // notePopupFor combines the book and the notes for the number. With no texts nothing changes:
    // the popup and the remembered number stay as they were.
    const std::optional<data::NotePopupTexts> texts = data::notePopupFor(parts_.book, notes(), number);
    if (!texts) {
        return;
    }
    // The number is kept so globalBookChanged can refresh this popup when the global notes change.
    notesNumber_ = number;
    notePopup_->showNote(*texts, currentWindow()->frameGeometry());
}

void TFormMain::closeNotes()
{
    notesNumber_.clear();
    notePopup_->hideNote();
}

void TFormMain::restoreWindow()
{
    QWidget* w = currentWindow();
    // The stay-on-top flag is applied before showNormal so the option's current value holds for
    // the restored window.
    applyAlwaysOnTop(w);
    w->showNormal();
    // Clearing trayHidden_ lets the next layout switch show its window instead of only moving it.
    trayHidden_ = false;
    if (faceLayout_) {
        redrawFace();
    }
    w->raise();
    w->activateWindow();
}

void TFormMain::hideWindow()
{
    // Without a notification area a hidden window could not be brought back.
    if (!tray_->available()) {
        minimise();
        return;
    }
    trayHidden_ = true;
    currentWindow()->hide();
}

void TFormMain::minimise()
{
    currentWindow()->showMinimized();
}

void TFormMain::redrawFace()
{
    // Without a Brain there is no state to draw, so the face keeps what it shows.
    if (brain_ == nullptr) {
        return;
    }
    applyAlwaysOnTop(face_.get());
    // FaceData bundles references to the Brain, the book, the three history lists, the
    // configuration and the service mode for one redraw.
    const app::FaceData data{
        *brain_,       parts_.book,       parts_.lists.missed, parts_.lists.received, parts_.lists.dialled,
        parts_.config, parts_.serviceMode};
    face_->redraw(data);
}

// --- the phone book's windows ---

data::Notatki& TFormMain::notes()
{
    // The fallback ownNotes_ exists only after createPhoneBookWindows, which makes it when the
    // parts bring no notes.
    return parts_.notes != nullptr ? *parts_.notes : *ownNotes_;
}

data::GlobalBookLink& TFormMain::globalBook()
{
    return parts_.globalBook != nullptr ? *parts_.globalBook : *noGlobalBook_;
}

void TFormMain::createPhoneBookWindows()
{
    // Fallbacks are made only for what the parts do not supply; notes() and globalBook() then pick
    // one or the other.
    if (parts_.notes == nullptr) {
        ownNotes_ = std::make_unique<data::Notatki>();
    }
    if (parts_.globalBook == nullptr) {
        noGlobalBook_ = std::make_unique<data::NoGlobalBook>();
    }
    // The phone book's windows read the stay-on-top option through this provider each time they
    // ask, so a change in the options reaches them.
    data::forms::setStayOnTop([this] { return parts_.config.alwaysOnTop(); });
    const platform::Clock& clock = platform::systemClock();
    // The hooks, in order: whether a Brain is logged in and its display idle; set the display idle
    // and pass; dial or add a number and pass; open a URL with openUrl_.
    const data::forms::KsiazkaHooks hooks{[this] {
                                              return brain_ != nullptr && brain_->loggedIn() &&
                                                     brain_->modes().displayMode() == app::mode::Idle;
                                          },
                                          [this] {
                                              if (brain_ != nullptr && brain_->loggedIn()) {
                                                  brain_->modes().SetMode(app::mode::Idle);
                                                  input();
                                              }
                                          },
                                          [this](const std::string& number) {
                                              if (brain_ != nullptr) {
                                                  brain_->DialOrAdd(number);
                                                  input();
                                              }
                                          },
                                          [this](const QUrl& url) { return openUrl_(url); }};
    phoneBook_ = std::make_unique<data::forms::TFormKsiazka>(
        parts_.book, notes(), globalBook(), data::KsiazkaDialog::Files{}, clock, hooks, face_.get());
    connect(phoneBook_.get(), &data::forms::TFormKsiazka::closedWindow, this, [this] {
        // The display's contact list is read again from the book.
        if (faceLayout_) {
            redrawFace();
        }
    });
    // The contact adder works with the phone book's rules and is parented to the contact window.
    contactWindow_ = std::make_unique<data::forms::TFormDaneKontaktu>(face_.get());
    contactAdder_ = std::make_unique<data::forms::ContactAdder>(phoneBook_->rules(), contactWindow_.get());
    connect(contactAdder_.get(), &data::forms::ContactAdder::added, this, [this] {
        if (faceLayout_) {
            redrawFace();
        }
    });
    notePopup_ = std::make_unique<data::forms::TFormNotatka>(
        QDir(parts_.dataFolder).filePath(QStringLiteral("images")));
}

void TFormMain::openPhoneBook()
{
    // An open phone book is left as it is; its files are not reset under it.
    if (phoneBook_->isVisible()) {
        return;
    }
    const std::filesystem::path& folder = parts_.config.appFolder();
    phoneBook_->rules().setFiles({common::dataFilePath(folder, parts_.config.phoneBookFile()),
                                  common::dataFilePath(folder, parts_.config.notesFile())});
    phoneBook_->openWindow();
}

void TFormMain::openContactWindow(const std::string& number)
{
    // Same as openPhoneBook: an open contact window is left alone, and the files are set from the
    // configuration before the adder starts with the number.
    if (contactWindow_->isVisible()) {
        return;
    }
    const std::filesystem::path& folder = parts_.config.appFolder();
    phoneBook_->rules().setFiles({common::dataFilePath(folder, parts_.config.phoneBookFile()),
                                  common::dataFilePath(folder, parts_.config.notesFile())});
    contactAdder_->start(QString::fromStdString(number), true);
}

void TFormMain::globalBookChanged()
{
    // Both the phone book and the picker that serves the call windows are told, so each re-reads
    // the book.
    phoneBook_->bookChanged();
    bookPicker_->bookChanged();
    // A global note of the contact the popup shows may have come or changed.
    if (notePopup_->isVisible() && !notesNumber_.empty()) {
        // The popup is reshown only when its texts really differ, so an unrelated change does not
        // move or flash it.
        if (const auto texts = data::notePopupFor(parts_.book, notes(), notesNumber_);
            texts && *texts != notePopup_->texts()) {
            notePopup_->showNote(*texts, currentWindow()->frameGeometry());
        }
    }
    if (faceLayout_) {
        redrawFace();
    }
}

bool TFormMain::setHomeCountryCode(const std::string& code)
{
    data::UstawieniaNumerow* settings = parts_.numberSettings;
    // Returns false when no number settings are supplied or the settings reject the code. The book
    // then gets the code as the settings store it, and the result is whether the save succeeded.
    if (settings == nullptr || !settings->setHomeCountryCode(code)) {
        return false;
    }
    parts_.book.setHomeCountryCode(settings->homeCountryCode());
    return settings->save();
}

// --- end of the phone book's windows ---

void TFormMain::refreshPbxList()
{
    // Before attach there is no PBX list window, so nothing is refreshed.
    if (pbxChoice_) {
        pbxChoice_->refresh();
    }
}

void TFormMain::appendDebugLines(const std::vector<std::string>& lines)
{
    debug_->append(lines);
}

// --- the call windows ---

void TFormMain::makeCallWindows()
{
    using namespace telephony::forms;
    // The phone book's picker, restricted to the numbers each window takes.
    bookPicker_ = std::make_unique<PhoneBookPicker>(parts_.book, platform::systemClock());
    // Over the face, which they keep from input while they are open.
    redirect_ = std::make_unique<TFormRedirect>(*bookPicker_, face_.get());
    pickup_ = std::make_unique<TFormPrzejecieWywolania>(*bookPicker_, face_.get());
    conference_ = std::make_unique<TFormKonferencja>(*bookPicker_, face_.get());
    conferenceAdd_ = std::make_unique<TFormKonferencjaDodaj>(*bookPicker_, face_.get());
    conferenceMenu_ = std::make_unique<PopupMenuKonf>(face_.get());
    hint_ = std::make_unique<TFormHint>(face_.get());

    // The brain acts (when one is attached) and a pass follows. A window's answer comes once
    // it has closed, never from inside a brain call.
    const auto onBrain = [this](std::function<void(app::Brain&)> apply) {
        return [this, apply = std::move(apply)] {
            if (brain_ != nullptr) {
                apply(*brain_);
                input();
            }
        };
    };
    connect(redirect_.get(), &QDialog::accepted, this,
            onBrain([this](app::Brain& b) { b.applyRedirect(redirect_->choice()); }));
    connect(pickup_.get(), &QDialog::accepted, this,
            onBrain([this](app::Brain& b) { b.applyPickup(pickup_->pickupNumber()); }));
    connect(conference_.get(), &QDialog::accepted, this,
            onBrain([this](app::Brain& b) { b.createConference(conference_->members()); }));
    connect(conferenceAdd_.get(), &QDialog::accepted, this,
            onBrain([this](app::Brain& b) { b.addConferenceMember(conferenceAdd_->chosen()); }));
    connect(conferenceMenu_->MenuDodaj, &QAction::triggered, this,
            onBrain([](app::Brain& b) { b.MenuConferenceAdd(); }));
    connect(conferenceMenu_->MenuPowrot, &QAction::triggered, this,
            onBrain([](app::Brain& b) { b.MenuConferenceReturn(); }));
}

// A window left open at logout or exit would answer for a phone that is gone, or come back
// with the face at the next login.
void TFormMain::closeCallWindows()
{
    // dismiss is used on each of the four call windows; the conference menu, the hint and, if
    // made, the button window are closed along with them.
    for (telephony::forms::CallWindow* w : std::initializer_list<telephony::forms::CallWindow*>{
             redirect_.get(), pickup_.get(), conference_.get(), conferenceAdd_.get()}) {
        w->dismiss();
    }
    conferenceMenu_->hide();
    hint_->hideHint();
    if (buttonWindow_) {
        buttonWindow_->dismiss();  // a face's button, configured while its face is there
    }
}

int TFormMain::ownNumber() const
{
    // Without a Brain the own number is 0.
    return brain_ != nullptr ? brain_->protocol().loginValues().ownNumber : 0;
}

void TFormMain::openRedirectDialog(const telephony::RedirectDialog& dialog)
{
    // The stay-on-top option is read at each opening, since it may have changed in the options
    // since the window was made.
    redirect_->setAlwaysOnTop(parts_.config.alwaysOnTop());
    redirect_->openFor(dialog);
}

void TFormMain::openPickupDialog(const telephony::PrzejecieDialog& dialog)
{
    pickup_->setAlwaysOnTop(parts_.config.alwaysOnTop());
    pickup_->openFor(dialog);
}

void TFormMain::openConferenceDialog(const telephony::KonferencjaDialog& dialog)
{
    conference_->setAlwaysOnTop(parts_.config.alwaysOnTop());
    conference_->openFor(dialog, ownNumber());
}

void TFormMain::openConferenceAddDialog(const telephony::KonferencjaDodajDialog& dialog)
{
    conferenceAdd_->setAlwaysOnTop(parts_.config.alwaysOnTop());
    conferenceAdd_->openFor(dialog, ownNumber());
}

void TFormMain::hideConferenceHint()
{
    // The hint is hidden only if it currently belongs to the conference element; a hint for
    // another element stays.
    if (hint_->isShownFor(app::element::Conference)) {
        hint_->hideHint();
    }
}

void TFormMain::openConferenceMenu(const QPoint& globalPos)
{
    // The conference menu needs a logged-in Brain; whether the conference is owned is passed on to
    // the menu.
    if (brain_ == nullptr || !brain_->loggedIn()) {
        return;
    }
    conferenceMenu_->popupAt(globalPos, brain_->conference().owned());
}

// --- the face's input ---

void TFormMain::connectFace()
{
    FaceWindow* f = face_.get();
    f->setWindowTitle(QStringLiteral("Rovizov"));  // the taskbar's name for the telephone
    // brainCall does what onBrain does in makeCallWindows: act only with a Brain attached, then
    // request a pass.
    const auto brainCall = [this](auto call) {
        if (brain_ != nullptr) {
            call(*brain_);
            input();
        }
    };
    connect(f, &FaceWindow::elementEntered, this,
            [brainCall](int e) { brainCall([e](app::Brain& b) { b.FaceEnter(e); }); });
    connect(f, &FaceWindow::elementLeft, this,
            [brainCall](int e) { brainCall([e](app::Brain& b) { b.FaceLeave(e); }); });
    connect(f, &FaceWindow::elementPressed, this,
            [brainCall](int e) { brainCall([e](app::Brain& b) { b.FacePress(e); }); });
    // Turns a point on the face into the display row under it and that row's item, for click
    // handling in the Brain.
    const auto rowAt = [f](QPoint at) {
        const int row = f->displayRowAt(at);
        return app::DisplayRow{row, f->displayRowItem(row)};
    };
    // The outer lambda copies brainCall, rowAt and f; the inner [&] lambda is run at once inside
    // brainCall, so its references stay valid.
    connect(f, &FaceWindow::elementClicked, this, [=](int e, QPoint at) {
        brainCall([&](app::Brain& b) { b.FaceClick(e, rowAt(at), f->yInElement(e, at)); });
    });
    connect(f, &FaceWindow::elementDoubleClicked, this, [=](int e, QPoint at) {
        brainCall([&](app::Brain& b) { b.FaceDoubleClick(e, rowAt(at), f->yInElement(e, at)); });
    });
    connect(f, &FaceWindow::pointerOverRow, this, [brainCall](int row, int item) {
        brainCall([&](app::Brain& b) { b.FacePointerOverRow({row, item}); });
    });
    connect(f, &FaceWindow::rightClicked, this, &TFormMain::openFaceMenu);
    connect(f, &FaceWindow::middleClicked, this, [brainCall] {
        // The X11 primary selection: what the user last marked anywhere.
        const QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard->supportsSelection()) {
            return;
        }
        const QMimeData* data = clipboard->mimeData(QClipboard::Selection);
        if (data != nullptr && data->hasText()) {
            const std::string text = data->text().toStdString();
            brainCall([&](app::Brain& b) { b.PasteNumber(text); });
        }
    });
    // The drop is only traced; no Brain call and no pass follow.
    connect(f, &FaceWindow::elementDropped, this, [](int target, int dragged, QPoint at) {
        // Dragging one element onto another does nothing on the telephone; it is only told.
        trace(app::dragDiagnostic("MouseDragDrop", dragged, target, {at.x(), at.y()}));
    });
    // Losing the face's focus and the application leaving the active state both call
    // ApplicationDeactivate, so the Brain may hear it twice for one switch.
    connect(f, &FaceWindow::focusLost, this,
            [brainCall] { brainCall([](app::Brain& b) { b.ApplicationDeactivate(); }); });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [brainCall](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) {
            brainCall([](app::Brain& b) { b.ApplicationDeactivate(); });
        }
    });
    // Dragging on the face is allowed with no Brain and otherwise only while the protocol is not
    // synchronising.
    f->setDragAllowed([this] { return brain_ == nullptr || !brain_->protocol().synchronising(); });
    connect(hint_.get(), &TFormHint::clicked, this, &TFormMain::restore);

    connect(tray_.get(), &TrayIcon::doubleClicked, this, &TFormMain::restore);
    // A click on the tray icon or opening its menu hides the call alert.
    connect(tray_.get(), &TrayIcon::clicked, this, &TFormMain::hideAlert);
    connect(tray_.get(), &TrayIcon::menuOpening, this, &TFormMain::hideAlert);

    Menus& m = *menus_;
    connect(m.MenuPaste, &QAction::triggered, this,
            [brainCall] { brainCall([](app::Brain& b) { b.MenuPaste(); }); });
}

bool TFormMain::faceKey(const QKeyEvent& key)
{
    // Without a Brain the key is not taken and goes on to the face widget.
    if (brain_ == nullptr) {
        return false;
    }
    const auto navigate = [this](app::NavigationKey k) {
        brain_->FormKeyDown(k);
        input();
        return true;
    };
    const auto character = [this](char32_t c) {
        brain_->FormKeyPress(c);
        input();
        return true;
    };
    const bool ctrl = key.modifiers().testFlag(Qt::ControlModifier);
    // Named keys go to the Brain as navigation or as fixed characters; Ctrl+V becomes the paste
    // character. A V without Ctrl falls through and is handled below as its text.
    switch (key.key()) {
        case Qt::Key_Escape:
            return navigate(app::NavigationKey::Escape);
        case Qt::Key_Up:
            return navigate(app::NavigationKey::Up);
        case Qt::Key_Down:
            return navigate(app::NavigationKey::Down);
        case Qt::Key_Delete:
            return navigate(app::NavigationKey::Delete);
        case Qt::Key_Backspace:
            return character(app::KeyboardInput::kBackspace);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return character(app::KeyboardInput::kEnter);
        case Qt::Key_V:
            if (ctrl) {
                return character(app::KeyboardInput::kCtrlV);
            }
            break;
        default:
            break;
    }
    // Other Ctrl or Alt combinations and keys without text are left to the widget.
    if (ctrl || key.modifiers().testFlag(Qt::AltModifier) || key.text().isEmpty()) {
        return false;
    }
    // Each character of the key's text is sent; characters below 0x20 are dropped. Example: Tab
    // gives "\t" (0x09), which is dropped, yet the key is still consumed and a pass still
    // requested.
    for (const char32_t c : key.text().toUcs4()) {
        if (c >= 0x20) {
            brain_->FormKeyPress(c);
        }
    }
    input();
    return true;
}

// The Brain decides from the element which menu fits, and the pass runs before the menu pops up.
// popup does not block.
void TFormMain::openFaceMenu(int element, const QPoint& globalPos)
{
    if (brain_ == nullptr || !faceLayout_) {
        return;
    }
    const app::FaceMenu menu = brain_->FaceRightClick(element);
    input();
    switch (menu.kind) {
        case app::FaceMenu::Memo:
            // The memo button's number is kept in memoTag for the configure action, which opens
            // the button window for it later.
            menus_->memoTag = menu.memoButton;
            menus_->PopupMenuMemo->popup(globalPos);
            break;
        case app::FaceMenu::Conference:
            openConferenceMenu(globalPos);
            break;
        case app::FaceMenu::Phone:
            // The paste item's state is taken from the Brain each time the phone menu opens.
            menus_->MenuPaste->setEnabled(brain_->menuPasteEnabled());
            menus_->PopupMenuRovizov->popup(globalPos);
            break;
    }
}

void TFormMain::showHint(int owner, const std::string& text)
{
    hint_->showHint(owner, text);
}

void TFormMain::hideHint()
{
    hint_->hideHint();
}

std::optional<std::string> TFormMain::clipboardText() const
{
    // Reads the regular clipboard, not the selection used by the middle click; with no text there
    // is no value.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (data == nullptr || !data->hasText()) {
        return std::nullopt;
    }
    return data->text().toStdString();
}

// Where the keys are on the screen, for the smoke test that clicks them.
void TFormMain::traceFaceKeys()
{
    if (!traceOn()) {
        return;
    }
    // Walks the element numbers from Rocker to LastKey and logs the name, number and centre of
    // each; elements with an empty rectangle are skipped.
    for (int e = app::element::Rocker; e <= app::element::LastKey; ++e) {
        const QRect r = face_->elementRect(e);
        if (!r.isEmpty()) {
            trace(QStringLiteral("face key %1 %2 %3 %4")
                      .arg(QString::fromStdString(app::facePartName(e).name))
                      .arg(e)
                      .arg(r.center().x())
                      .arg(r.center().y())
                      .toStdString());
        }
    }
}

// --- incoming-call alert, options, passwords and the ring ---

void TFormMain::createAlertAndOptions()
{
    // The alert gets the screens, the tray icon's rectangle and the check whether the program is
    // active.
    AlertDesktop desktop{qtScreens,
                         [this]() -> std::optional<app::Rect> {
                             const QRect r = tray_->geometry();
                             if (r.isEmpty()) {
                                 return std::nullopt;
                             }
                             // The right and bottom are left plus width and top plus height.
                             // Example: QRect(100,200,24,24) gives {100,200,124,224}, whereas
                             // QRect::right() would give 123.
                             return app::Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
                         },
                         [this] { return programActive(); }};
    alert_ = std::make_unique<CallAlert>(CallAlert::kindForPlatform(QGuiApplication::platformName()),
                                         std::move(desktop), [] { return QDBusConnection::sessionBus(); });
    connect(alert_.get(), &CallAlert::activated, this, &TFormMain::restore);

    OptionsHooks hooks;
    // Setting the login box emits toggled, which connectLogin forwards to the Brain, so a change
    // made in the options reaches it too.
    hooks.loginAutoLogin = [this](bool checked) { login_->CBAutoLogin->setChecked(checked); };
    // Each data hook runs only if dataHooks_ holds one; an empty one is skipped.
    hooks.reopenPhoneBook = [this] { dataHooks_.reopenPhoneBook ? dataHooks_.reopenPhoneBook() : void(); };
    hooks.reopenNotes = [this] { dataHooks_.reopenNotes ? dataHooks_.reopenNotes() : void(); };
    hooks.dropGlobalContacts = [this] {
        dataHooks_.dropGlobalContacts ? dataHooks_.dropGlobalContacts() : void();
    };
    hooks.reconnectGlobalBook = [this] {
        dataHooks_.reconnectGlobalBook ? dataHooks_.reconnectGlobalBook() : void();
    };
    // After the options are stored: the stay-on-top flag is reapplied to the current window, the
    // face is redrawn, the ring file is checked again and a pass follows.
    hooks.stored = [this] {
        applyAlwaysOnTop(currentWindow());
        if (faceLayout_) {
            redrawFace();  // the hints may have been switched
        }
        ring_->checkChosen();
        input();
    };
    hooks.homeCountryCode = [this] {
        // Without number settings the options show the fixed code "48" and setHomeCountryCode
        // reports failure.
        return parts_.numberSettings != nullptr ? parts_.numberSettings->homeCountryCode()
                                                : std::string("48");
    };
    hooks.setHomeCountryCode = [this](const std::string& code) { return setHomeCountryCode(code); };
    hooks.integrationsStored = [this](const app::IntegrationSettings& settings) {
        if (brain_ != nullptr) {
            brain_->setIntegrations(settings);
        }
    };
    hooks.report = [this](const QString& caption, const QString& text) {
        message(caption, text, kit::mb::Ok | kit::mb::IconError);
    };
    // Autostart is placed under the user's generic config location and points at this program's
    // executable.
    options_ = std::make_unique<TFormOptions>(
        parts_.config,
        AutostartPlace{QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString(),
                       QCoreApplication::applicationFilePath().toStdString()},
        std::move(hooks));
    options_->setWindowIcon(login_->windowIcon());

    // The password window asks the Brain whether a change is pending; a change request returns
    // whether the Brain queued it, and a pass follows either way.
    passwords_ = std::make_unique<TFormHasla>(PasswordLink{
        [this] { return brain_ != nullptr && brain_->passwordChangePending(); },
        [this](char kind, const std::string& oldPassword, const std::string& newPassword) {
            const bool queued = brain_ != nullptr && brain_->changePassword(kind, oldPassword, newPassword);
            input();
            return queued;
        }});
    passwords_->setWindowIcon(login_->windowIcon());

    // Raised by RingSound when the chosen file cannot be played; the box names the file in native
    // separators.
    connect(ring_.get(), &RingSound::unplayable, this, [this](const QString& file) {
        message(QStringLiteral("Dzwonek"),
                QStringLiteral("Nie można odtworzyć pliku dzwonka:\n%1\n\nTelefon dzwoni domyślnym dzwonkiem "
                               "programu.")
                    .arg(QDir::toNativeSeparators(file)),
                kit::mb::Ok | kit::mb::IconExclamation);
    });

    const Menus& m = *menus_;
    // The options open from the tray menu, the main menu and the login window's menu alike.
    for (QAction* a : {m.TryOpcje, m.MenuOpcje, m.NoLoginOpcje}) {
        connect(a, &QAction::triggered, this, &TFormMain::openOptions);
    }
    connect(m.MenuHasla, &QAction::triggered, this, &TFormMain::openPasswords);
}

// The user works in the telephone (any of its windows but the alert, which a platform may
// call active when it shows although it never takes the focus): an alert would tell nothing
// new.
bool TFormMain::programActive() const
{
    const QWidget* active = QApplication::activeWindow();
    // QApplication::activeWindow is null when none of the program's windows is active, which
    // counts as inactive.
    return active != nullptr && active != &alert_->window();
}

void TFormMain::hideAlert()
{
    alert_->hide();
}

void TFormMain::openOptions()
{
    options_->openOptions();
}

void TFormMain::openPasswords()
{
    // The password window opens only while a Brain is logged in; it gets the stay-on-top option at
    // each opening.
    if (brain_ == nullptr || !brain_->loggedIn()) {
        return;
    }
    passwords_->openPasswords(parts_.config.alwaysOnTop());
}

void TFormMain::passwordResult(bool success)
{
    passwords_->passwordResult(success);
}

// --- desktop integrations: missed-call notices, the tray's count, the screen pop ---

void TFormMain::createIntegrations()
{
    // The session bus is opened at the first missed call, not at start.
    missedNotifier_ = std::make_unique<MissedCallNotifier>([] { return QDBusConnection::sessionBus(); });
    // Clicking a missed-call notice brings the telephone back, as restore does for the tray.
    connect(missedNotifier_.get(), &MissedCallNotifier::activated, this, &TFormMain::restore);
}

void TFormMain::notifyMissedCall(const std::string& summary, const std::string& body)
{
    missedNotifier_->notify(qs(summary), qs(body));
}

void TFormMain::setMissedBadge(int count)
{
    // The tray icon shows the count handed over as its badge.
    tray_->setBadge(count);
}

void TFormMain::runScreenPop(const app::ScreenPopAction& action)
{
    QString problem;
    // A runner is built for each action with openUrl_. A failure is only written to stderr with
    // the runner's problem text, and the action is traced either way.
    if (!ScreenPopRunner(openUrl_).run(action, &problem)) {
        std::fprintf(stderr, "rovizov: screen pop: %s\n", qPrintable(problem));
    }
    trace("screen pop " + action.target);
}

// --- the programmable button's configuration window ---

void TFormMain::makeButtonWindow()
{
    // Over the face, which it keeps from input while it is open; "Z ksiażki" and the member
    // windows take their numbers where the call windows do.
    buttonWindow_ = std::make_unique<TFormMemoKonfiguracja>(parts_.config, *bookPicker_, face_.get());
    // The window writes the button into the configuration itself; buttonStored then saves and
    // redraws.
    connect(buttonWindow_.get(), &QDialog::accepted, this, &TFormMain::buttonStored);
    // memoTag was set by openFaceMenu when the memo menu opened, so the window opens for the
    // button that was right-clicked.
    connect(menus_->MenuKonfigurujPrzycisk, &QAction::triggered, this,
            [this] { openButtonWindow(menus_->memoTag); });
}

void TFormMain::openButtonWindow(int button)
{
    // Only for a logged-in Brain and a button number from 1 to kButtons; any other tag is ignored.
    if (brain_ == nullptr || !brain_->loggedIn() || button < 1 || button > app::MemoButton::kButtons) {
        return;
    }
    buttonWindow_->setAlwaysOnTop(parts_.config.alwaysOnTop());
    buttonWindow_->openFor(
        app::MemoKonfiguracjaDialog(button, parts_.config, brain_->directory(), ownNumber()));
}

// The window wrote the button into the configuration: the file follows, and the face shows
// the new label (and whatever else the button's kind changes) at once.
void TFormMain::buttonStored()
{
    // The save result is taken first, but the redraw and the pass happen either way, so the face
    // shows the new button even when the file could not be written.
    const bool saved = parts_.config.save();
    redrawFace();
    input();
    if (!saved) {
        message(QStringLiteral("Konfiguracja przycisku funkcyjnego"),
                QStringLiteral("Nie udało się zapisać ustawień w pliku %1; po ponownym uruchomieniu "
                               "przycisk wróci do poprzednich.")
                    .arg(QDir::toNativeSeparators(qs(parts_.config.pbxFilePath().string()))),
                kit::mb::Ok | kit::mb::IconError);
    }
}

}  // namespace ui
