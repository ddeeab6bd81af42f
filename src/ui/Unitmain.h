#pragma once
// The main window as the brain sees it: the login window and the phone face, the tray icon,
// the menus and the small windows, behind app::View. It turns Qt events into calls on the
// brain and the brain's requests into widgets; it decides nothing about the telephone.
#include <QObject>
#include <QPoint>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "app/DataDirectory.h"
#include "app/View.h"
#include "ui/options/Unitoptions.h"

class QKeyEvent;
class QSettings;

namespace app {
class Brain;
}
namespace data {
class GlobalBookLink;
class Konfiguracja;
class KsiazkaTel;
class Notatki;
class UstawieniaNumerow;
}  // namespace data
namespace data::forms {
class ContactAdder;
class TFormDaneKontaktu;
class TFormKsiazka;
class TFormNotatka;
}  // namespace data::forms
namespace pbx::forms {
class TFormNazwaCentrali;
}
namespace ui::kit {
class TFormMessageBox;
}
namespace telephony::forms {
class PopupMenuKonf;
class TFormKonferencja;
class TFormKonferencjaDodaj;
class TFormPrzejecieWywolania;
class TFormRedirect;
}  // namespace telephony::forms

namespace ui {

class CallAlert;
class FaceWindow;
class MissedCallNotifier;
class LoginWindow;
class Menus;
class PassDriver;
class PhoneBookPicker;
class RingSound;
class TFormAbout;
class TFormDebug;
class TFormHint;
class TFormHasla;
class TFormMemoKonfiguracja;
class TrayIcon;

struct MainWindowParts {
    data::Konfiguracja& config;
    data::KsiazkaTel& book;
    app::CallLists lists;
    QString dataFolder;  // images/, sounds/ and the manual
    QSettings& placement;
    bool serviceMode = false;  // "/debug" or "/filedebug"
    // --- the phone book's windows ---
    data::Notatki* notes = nullptr;                     // none: the windows keep notes of their own
    data::GlobalBookLink* globalBook = nullptr;         // none: the global book is never usable
    data::UstawieniaNumerow* numberSettings = nullptr;  // none: the home country code stays
};

class TFormMain : public QObject, public app::View {
    Q_OBJECT
public:
    explicit TFormMain(MainWindowParts parts, QObject* parent = nullptr);
    ~TFormMain() override;

    // The brain is made with this view, then attached; input goes to it from then on.
    void attach(app::Brain& brain, PassDriver& driver);
    // Reads the face's pictures; false with the file and the fault in `problem`.
    bool loadFace(QString* problem);
    // Places the login window where the program last ended and shows it.
    void showFirst();
    // Remembers the window's position for the next start.
    void savePlacement();
    // Hides every window (exit).
    void hideAll();

    // Menu actions and the windows they open.
    void restore();
    void openPbxChoice();
    void openAbout();
    void openUpdatePage();
    void openManual();
    void MenuClearHistoryClick();
    void toggleExtended(bool on);
    // The conference menu ("Dodaj abonenta do konferencji", ...) at `globalPos`.
    void openConferenceMenu(const QPoint& globalPos);
    // A message box of the program, opened without waiting; `icon` as app::MessageIcon.
    kit::TFormMessageBox* message(const QString& caption, const QString& text, unsigned flags);

    // --- the phone book's windows ---
    data::forms::TFormKsiazka* phoneBook() const { return phoneBook_.get(); }
    // The contact picker, for the call windows and the button window: openFor() with the
    // numbers wanted, then its numberChosen signal.
    data::forms::TFormDaneKontaktu* contactWindow() const { return contactWindow_.get(); }
    data::forms::TFormNotatka* notePopup() const { return notePopup_.get(); }
    // The global book's contacts or notes changed: the open windows, the popup note and the
    // face follow.
    void globalBookChanged();
    // The home country code of caller identification, for the options window: used at once
    // and saved. False when it is no country code (nothing changes) or could not be saved
    // (it is used for this run all the same).
    bool setHomeCountryCode(const std::string& code);
    // --- end of the phone book's windows ---

    // Where links and files are opened (the desktop's default program unless a test says).
    void setUrlOpener(std::function<bool(const QUrl&)> opener) { openUrl_ = std::move(opener); }
    static QUrl updatePageUrl(const std::string& pbxVersion);

    // The parts, for tests and the program.
    LoginWindow* login() const { return login_.get(); }
    FaceWindow* face() const { return face_.get(); }
    TrayIcon* tray() const { return tray_.get(); }
    Menus& menus() const { return *menus_; }
    pbx::forms::TFormNazwaCentrali* pbxChoice() const { return pbxChoice_.get(); }
    kit::TFormMessageBox* linkLostBox() const { return linkLostBox_.get(); }
    TFormAbout* about() const { return about_.get(); }
    TFormDebug* debugWindow() const { return debug_.get(); }
    QWidget* currentWindow() const;
    bool faceLayout() const { return faceLayout_; }
    bool optionsAutoLogin() const { return optionsAutoLogin_; }

    // --- the call windows: redirect, pickup, the conference windows and menu ---
    telephony::forms::TFormRedirect* redirectWindow() const { return redirect_.get(); }
    telephony::forms::TFormPrzejecieWywolania* pickupWindow() const { return pickup_.get(); }
    telephony::forms::TFormKonferencja* conferenceWindow() const { return conference_.get(); }
    telephony::forms::TFormKonferencjaDodaj* conferenceAddWindow() const { return conferenceAdd_.get(); }
    telephony::forms::PopupMenuKonf* conferenceMenu() const { return conferenceMenu_.get(); }
    // The face's hint window (the conference icon's hint goes when the conference ends).
    TFormHint* hint() const { return hint_.get(); }
    // --- end of the call windows ---

    // --- incoming-call alert, options, passwords and the ring ---
    void openOptions();
    void openPasswords();
    // What storing the options asks of the program's data: another phone book or notes file,
    // the global book's entries and link. The program gives them once, before the first show.
    void setOptionsDataHooks(OptionsHooks hooks) { dataHooks_ = std::move(hooks); }
    CallAlert& alert() const { return *alert_; }
    TFormOptions& options() const { return *options_; }
    TFormHasla& passwords() const { return *passwords_; }
    RingSound& ring() const { return *ring_; }

    // --- desktop integrations: missed-call notices, the tray's count, the screen pop ---
    MissedCallNotifier& missedNotifier() const { return *missedNotifier_; }
    // --- end of desktop integrations ---
    // --- the programmable button's configuration window ---
    // Opens "Konfiguracja przycisku funkcyjnego" for button 1..24 (the tag of the button's
    // right-click menu). OK stores the button, saves the configuration and redraws the face.
    void openButtonWindow(int button);
    TFormMemoKonfiguracja* buttonWindow() const { return buttonWindow_.get(); }
    // --- end of the button window ---

    // --- app::View ---
    void showLoginPage(int page) override;
    void setLoginEnabled(bool enabled) override;
    void setStatusText(const std::string& text) override;
    void clearPasswordField() override;
    void setUserId(const std::string& text) override;
    void setAutoLoginChecked(bool checked) override;
    void setOptionsAutoLogin(bool checked) override;
    void applyLoggedInLayout() override;
    void applyLoggedOutLayout() override;
    void showMessage(const std::string& caption, const std::string& text, app::MessageIcon icon) override;
    void showLinkLostMessage(const std::string& caption, const std::string& text) override;
    void closeLinkLostMessage() override;
    void showAlert(const std::string& first, const std::string& second) override;
    void startRing() override;
    void stopRing() override;
    void setTray(int picture, const std::string& tip) override;
    void showNotes(const std::string& number) override;
    void closeNotes() override;
    void restoreWindow() override;
    void hideWindow() override;
    void minimise() override;
    void redrawFace() override;
    void openRedirectDialog(const telephony::RedirectDialog& dialog) override;
    void openPickupDialog(const telephony::PrzejecieDialog& dialog) override;
    void openConferenceDialog(const telephony::KonferencjaDialog& dialog) override;
    void openConferenceAddDialog(const telephony::KonferencjaDodajDialog& dialog) override;
    void hideConferenceHint() override;
    void passwordResult(bool success) override;
    void openPhoneBook() override;
    void openContactWindow(const std::string& number) override;
    void refreshPbxList() override;
    void appendDebugLines(const std::vector<std::string>& lines) override;
    void showHint(int owner, const std::string& text) override;
    void hideHint() override;
    void hideAlert() override;
    std::optional<std::string> clipboardText() const override;
    // Desktop integrations.
    void notifyMissedCall(const std::string& summary, const std::string& body) override;
    void setMissedBadge(int count) override;
    void runScreenPop(const app::ScreenPopAction& action) override;

    // --- the face's input: mouse, keyboard, clipboard, tray clicks ---
    // A key on the face, as Qt reports it; true when the telephone took it.
    bool faceKey(const QKeyEvent& key);
    // The right-click menu of the face for `element`, at `globalPos`.
    void openFaceMenu(int element, const QPoint& globalPos);
    // --- end of the face's input ---

signals:
    void quitRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectMenus();
    void connectLogin();
    // The face's input.
    void connectFace();
    void traceFaceKeys();
    void input();  // after input the brain saw: one pass soon
    void applyAlwaysOnTop(QWidget* window);
    void showInPlace(QWidget* window, const QPoint& at);
    // --- incoming-call alert, options, passwords and the ring ---
    void createAlertAndOptions();
    bool programActive() const;

    MainWindowParts parts_;
    app::Brain* brain_ = nullptr;
    PassDriver* driver_ = nullptr;
    std::unique_ptr<Menus> menus_;
    std::unique_ptr<LoginWindow> login_;
    std::unique_ptr<FaceWindow> face_;
    std::unique_ptr<TrayIcon> tray_;
    std::unique_ptr<pbx::forms::TFormNazwaCentrali> pbxChoice_;
    std::unique_ptr<kit::TFormMessageBox> linkLostBox_;
    std::unique_ptr<TFormAbout> about_;
    std::unique_ptr<TFormDebug> debug_;
    std::unique_ptr<RingSound> ring_;
    std::function<bool(const QUrl&)> openUrl_;
    bool faceLayout_ = false;
    bool trayHidden_ = false;
    bool optionsAutoLogin_ = false;  // for the options window's automatic-login box
    bool loginShownOnce_ = false;
    // --- the call windows: made once over the face, answered through the brain ---
    void makeCallWindows();
    void closeCallWindows();
    int ownNumber() const;
    // Where "Z ksiażki" takes its numbers from; the windows below keep a reference to it.
    std::unique_ptr<PhoneBookPicker> bookPicker_;
    std::unique_ptr<telephony::forms::TFormRedirect> redirect_;
    std::unique_ptr<telephony::forms::TFormPrzejecieWywolania> pickup_;
    std::unique_ptr<telephony::forms::TFormKonferencja> conference_;
    std::unique_ptr<telephony::forms::TFormKonferencjaDodaj> conferenceAdd_;
    std::unique_ptr<telephony::forms::PopupMenuKonf> conferenceMenu_;
    std::unique_ptr<TFormHint> hint_;
    // --- end of the call windows ---

    // --- incoming-call alert, options, passwords and the ring ---
    std::unique_ptr<CallAlert> alert_;
    std::unique_ptr<TFormOptions> options_;
    std::unique_ptr<TFormHasla> passwords_;
    OptionsHooks dataHooks_;

    // --- desktop integrations: missed-call notices, the tray's count, the screen pop ---
    void createIntegrations();
    std::unique_ptr<MissedCallNotifier> missedNotifier_;
    // --- end of desktop integrations ---
    // --- the programmable button's configuration window ---
    void makeButtonWindow();
    void buttonStored();
    std::unique_ptr<TFormMemoKonfiguracja> buttonWindow_;
    // --- end of the button window ---

    // Declared after the windows they stand over, so that they go first.
    // --- the phone book's windows ---
    void createPhoneBookWindows();
    data::Notatki& notes();
    data::GlobalBookLink& globalBook();
    std::unique_ptr<data::Notatki> ownNotes_;
    std::unique_ptr<data::GlobalBookLink> noGlobalBook_;
    std::unique_ptr<data::forms::TFormKsiazka> phoneBook_;
    std::unique_ptr<data::forms::TFormDaneKontaktu> contactWindow_;
    std::unique_ptr<data::forms::ContactAdder> contactAdder_;
    std::unique_ptr<data::forms::TFormNotatka> notePopup_;
    std::string notesNumber_;  // whose notes the popup shows
    // --- end of the phone book's windows ---
};

}  // namespace ui
