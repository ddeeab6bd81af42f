#pragma once
// "Opcje": the user's settings (the configuration of the exchange served) and the start with
// the desktop session. Every show reloads the controls; OK checks the global book's server,
// stores, saves, and asks the program for what the change sets off (another phone book or
// notes file, a new link to the global book).
#include <QDialog>
#include <QFileDialog>
#include <QPointer>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/IntegrationSettings.h"
#include "app/OptionRules.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace data {
class Konfiguracja;
}

namespace ui {

class IntegrationsGroup;
class TFormOptionsAutoLogin;

// What storing the options asks of the rest of the program.
struct OptionsHooks {
    std::function<void(bool checked)> loginAutoLogin;  // the login page's box follows
    std::function<void()> reopenPhoneBook;
    std::function<void()> reopenNotes;
    std::function<void()> dropGlobalContacts;
    std::function<void()> reconnectGlobalBook;
    // After OK: the main window re-applies what follows the options (always on top, hints,
    // the ring file).
    std::function<void()> stored;
    // A failure to tell the user once the window has closed.
    std::function<void(const QString& caption, const QString& text)> report;
    // The home country code of caller identification, kept apart from the exchange's file:
    // the one in use, and storing a checked one (false: it could not be saved).
    std::function<std::string()> homeCountryCode;
    std::function<bool(const std::string& code)> setHomeCountryCode;
    // The desktop integrations as stored (they take effect at once).
    std::function<void(const app::IntegrationSettings&)> integrationsStored;
};

// Where the start with the desktop session is kept, and the program it starts.
struct AutostartPlace {
    std::filesystem::path configFolder;
    std::string program;
};

class TFormOptions : public QDialog {
    Q_OBJECT
public:
    TFormOptions(data::Konfiguracja& config, AutostartPlace autostart, OptionsHooks hooks,
                 QWidget* parent = nullptr);
    ~TFormOptions() override;

    // Reloads the controls and shows the window (modal, answered without waiting).
    void openOptions();

    // The controls, named as the program's forms name them.
    QCheckBox* CBAutoStart;
    QCheckBox* CBAutoLogin;
    QCheckBox* CBAutoPokazuj;
    QCheckBox* CBAutoUkrywaj;
    QCheckBox* CBPodpowiedzi;
    QCheckBox* CBNaWierzchu;
    QCheckBox* CBNotatkiDoMnie;
    QCheckBox* CBNotatkiJaDzwonie;
    QCheckBox* CBRemotePhone;
    QWidget* PanelRemotePhoneBook;
    QLabel* LabelRemotePhoneBookIp;
    QLabel* LabelRemotePhoneBookPort;
    QLineEdit* EditRemotePhoneBookIp;
    QLineEdit* EditRemotePhoneBookPort;
    QLineEdit* EditPhoneBookFile;
    QLineEdit* EditNotesFile;
    QLineEdit* EditRingFile;
    QLineEdit* EditKierunkowy;  // the home country code
    QPushButton* ButtonKsiazkaZmien;
    QPushButton* ButtonNotatkiZmien;
    QPushButton* ButtonDzwiekZmien;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    // --- desktop integrations ("Integracje"), kept in their own file beside the configuration ---
    IntegrationsGroup* GroupIntegracje;

    TFormOptionsAutoLogin* autoLoginWindow() const { return autoLogin_; }
    // The file chooser open now, if any.
    QFileDialog* chooser() const { return chooser_; }
    // The controls' values as OK would store them.
    app::OptionValues values() const;
    // Sets the automatic-login box without asking for credentials (the login page's box
    // changed).
    void setAutoLoginBox(bool checked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void loadControls();
    void ButtonOkClick();
    void CBAutoLoginClick(bool checked);
    void CBRemotePhoneClick();
    void EditRemotePhoneBookIpExit();
    void chooseFile(QLineEdit* edit, bool save, const QString& title, const QString& filter,
                    const QString& suffix);
    void fileChosen(QLineEdit* edit, bool save, const QString& title, const QString& filter,
                    const QString& suffix, const QString& file);
    void storeAutostart(QStringList& failures);
    // --- the home country code ---
    bool checkCountryCode();
    void storeCountryCode(QStringList& failures);
    // --- desktop integrations ---
    bool checkIntegrations();
    void storeIntegrations(QStringList& failures);
    void warn(const QString& caption, const QString& text, unsigned icon);

    data::Konfiguracja& config_;
    AutostartPlace autostart_;
    OptionsHooks hooks_;
    TFormOptionsAutoLogin* autoLogin_;
    QPointer<QFileDialog> chooser_;
    std::optional<app::Credentials> login_;  // given since the window was shown
    std::optional<bool> autostartRead_;      // the entry as found when shown
    bool autostartShown_ = false;
};

}  // namespace ui
