#include "ui/options/Unitoptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "app/Autostart.h"
#include "common/Globals.h"
#include "data/Konfiguracja.h"
#include "data/Ustawienia_numerow.h"
#include "ui/integrations/IntegrationsGroup.h"
#include "ui/kit/DigitsFilter.h"
#include "ui/kit/Messageboxunit.h"
#include "ui/options/Unitoptionsautologin.h"

namespace ui {

namespace {

const QString kCaption = QStringLiteral("Opcje");

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

std::string utf8(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

QCheckBox* box(const char* caption, QWidget* parent)
{
    return new QCheckBox(QString::fromUtf8(caption), parent);
}

// A file's label above its edit and "Zmień" button.
QPushButton* fileRow(QVBoxLayout* into, const char* caption, QLineEdit* edit, QWidget* parent)
{
    into->addWidget(new QLabel(QString::fromUtf8(caption), parent));
    auto* row = new QHBoxLayout;
    auto* button = new QPushButton(QStringLiteral("Zmień"), parent);
    row->addWidget(edit, 1);
    row->addWidget(button);
    into->addLayout(row);
    return button;
}

}  // namespace

TFormOptions::TFormOptions(data::Konfiguracja& config, AutostartPlace autostart, OptionsHooks hooks,
                           QWidget* parent)
    : QDialog(parent),
      config_(config),
      autostart_(std::move(autostart)),
      hooks_(std::move(hooks)),
      autoLogin_(new TFormOptionsAutoLogin(this))
{
    setWindowTitle(kCaption);

    auto* general = new QGroupBox(QStringLiteral("Ogólne"), this);
    CBAutoStart = box("Uruchom telefon wraz ze startem systemu", general);
    CBAutoLogin = box("Loguj automatycznie użytkownika", general);
    CBAutoPokazuj = box("Pokaż telefon gdy podnoszę słuchawkę", general);
    CBAutoUkrywaj = box("Ukryj telefon gdy odkładam słuchawkę", general);
    CBPodpowiedzi = box("Pokazuj podpowiedzi do komponentów", general);
    CBNaWierzchu = box("Zawsze na wierzchu", general);
    auto* generalLayout = new QVBoxLayout(general);
    for (QCheckBox* b :
         {CBAutoStart, CBAutoLogin, CBAutoPokazuj, CBAutoUkrywaj, CBPodpowiedzi, CBNaWierzchu}) {
        generalLayout->addWidget(b);
    }

    auto* notes = new QGroupBox(QStringLiteral("Notatki"), this);
    CBNotatkiDoMnie = box("Pokazuj notatki kiedy abonent dzwoni do mnie", notes);
    CBNotatkiJaDzwonie = box("Pokazuj notatki kiedy dzwonię do abonenta", notes);
    auto* notesLayout = new QVBoxLayout(notes);
    notesLayout->addWidget(CBNotatkiDoMnie);
    notesLayout->addWidget(CBNotatkiJaDzwonie);

    auto* book = new QGroupBox(QStringLiteral("Książka telefoniczna"), this);
    CBRemotePhone = box("Rovizoviczna książka zdalna", book);
    PanelRemotePhoneBook = new QWidget(book);
    LabelRemotePhoneBookIp = new QLabel(QStringLiteral("Adres IP zdalnej książki"), PanelRemotePhoneBook);
    LabelRemotePhoneBookPort = new QLabel(QStringLiteral("Port ksiazki (6589)"), PanelRemotePhoneBook);
    EditRemotePhoneBookIp = new QLineEdit(PanelRemotePhoneBook);
    EditRemotePhoneBookIp->setMaxLength(static_cast<int>(data::Konfiguracja::kServerAddressChars));
    EditRemotePhoneBookPort = new QLineEdit(PanelRemotePhoneBook);
    EditRemotePhoneBookPort->setMaxLength(5);
    kit::installDigitsOnly(EditRemotePhoneBookPort);
    auto* remote = new QGridLayout(PanelRemotePhoneBook);
    remote->setContentsMargins(20, 0, 0, 0);
    remote->addWidget(LabelRemotePhoneBookIp, 0, 0);
    remote->addWidget(EditRemotePhoneBookIp, 0, 1);
    remote->addWidget(LabelRemotePhoneBookPort, 1, 0);
    remote->addWidget(EditRemotePhoneBookPort, 1, 1);
    auto* bookLayout = new QVBoxLayout(book);
    bookLayout->addWidget(CBRemotePhone);
    bookLayout->addWidget(PanelRemotePhoneBook);
    // The home country code: a caller from abroad written "+48 ..." is the same as "0 ...".
    auto* countryRow = new QHBoxLayout;
    EditKierunkowy = new QLineEdit(book);
    EditKierunkowy->setMaxLength(4);
    EditKierunkowy->setFixedWidth(60);
    EditKierunkowy->setToolTip(
        QStringLiteral("Numery zapisane z kierunkowym tego kraju (+48 lub 0048) są rozpoznawane tak samo jak "
                       "numery krajowe."));
    auto* countryLabel = new QLabel(QStringLiteral("Kierunkowy kraju (48)"), book);
    countryLabel->setBuddy(EditKierunkowy);
    countryRow->addWidget(countryLabel);
    countryRow->addWidget(EditKierunkowy);
    countryRow->addStretch();
    bookLayout->addLayout(countryRow);

    auto* files = new QGroupBox(QStringLiteral("Pliki"), this);
    auto* filesLayout = new QVBoxLayout(files);
    EditPhoneBookFile = new QLineEdit(files);
    EditNotesFile = new QLineEdit(files);
    EditRingFile = new QLineEdit(files);
    for (QLineEdit* e : {EditPhoneBookFile, EditNotesFile, EditRingFile}) {
        e->setMaxLength(static_cast<int>(data::Konfiguracja::kPathChars));
    }
    ButtonKsiazkaZmien =
        fileRow(filesLayout, "Lokalizacja pliku książki telefonicznej", EditPhoneBookFile, files);
    ButtonNotatkiZmien = fileRow(filesLayout, "Lokalizacja pliku notatek kontaktów", EditNotesFile, files);
    ButtonDzwiekZmien = fileRow(filesLayout, "Plik dźwiękowy dzwonka telefonu", EditRingFile, files);
    EditRingFile->setPlaceholderText(QStringLiteral("dzwonek programu"));

    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    ButtonOk->setDefault(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ButtonOk, QDialogButtonBox::AcceptRole);
    buttons->addButton(ButtonCancel, QDialogButtonBox::RejectRole);

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(general);
    left->addWidget(notes);
    // --- desktop integrations ---
    GroupIntegracje = new IntegrationsGroup(this);
    left->addWidget(GroupIntegracje);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(book);
    right->addWidget(files);
    right->addStretch(1);
    columns->addLayout(left);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    EditPhoneBookFile->setMinimumWidth(260);

    connect(ButtonOk, &QPushButton::clicked, this, &TFormOptions::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(CBAutoLogin, &QCheckBox::clicked, this, &TFormOptions::CBAutoLoginClick);
    connect(CBRemotePhone, &QCheckBox::toggled, this, &TFormOptions::CBRemotePhoneClick);
    connect(autoLogin_, &QDialog::finished, this, [this](int result) {
        if (result == QDialog::Accepted) {
            login_ = app::Credentials{utf8(autoLogin_->EditUser), utf8(autoLogin_->EditPass)};
        } else {
            CBAutoLogin->setChecked(false);
        }
    });
    connect(ButtonKsiazkaZmien, &QPushButton::clicked, this, [this] {
        chooseFile(EditPhoneBookFile, true, QStringLiteral("Wybierz plik książki telefonicznej"),
                   QStringLiteral("Książka telefoniczna (*.kt)"), QStringLiteral("kt"));
    });
    connect(ButtonNotatkiZmien, &QPushButton::clicked, this, [this] {
        chooseFile(EditNotesFile, true, QStringLiteral("Wybierz plik notatek kontaktów"),
                   QStringLiteral("Plik notatek kontaktów (*.not)"), QStringLiteral("not"));
    });
    connect(ButtonDzwiekZmien, &QPushButton::clicked, this, [this] {
        chooseFile(EditRingFile, false, QStringLiteral("Wybierz plik dzwonka telefonu"),
                   QStringLiteral("Pliki dźwiękowe (*.wav);;Wszystkie pliki (*)"), QStringLiteral("wav"));
    });
    EditRemotePhoneBookIp->installEventFilter(this);
    loadControls();
}

TFormOptions::~TFormOptions() = default;

void TFormOptions::openOptions()
{
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    FormShow();
    setWindowModality(Qt::ApplicationModal);
    open();
}

void TFormOptions::FormShow()
{
    setWindowFlag(Qt::WindowStaysOnTopHint, config_.alwaysOnTop());
    loadControls();
    CBAutoStart->setFocus();
}

void TFormOptions::loadControls()
{
    login_.reset();
    const app::OptionValues v = app::optionValues(config_);
    autostartRead_ = app::autostart::read(autostart_.configFolder, autostart_.program);
    if (autostartRead_) {
        CBAutoStart->setChecked(*autostartRead_);
    }
    autostartShown_ = CBAutoStart->isChecked();
    EditPhoneBookFile->setText(qs(v.phoneBookFile));
    EditNotesFile->setText(qs(v.notesFile));
    EditRingFile->setText(qs(v.ringFile));
    EditRemotePhoneBookIp->setText(qs(v.serverAddress));
    EditRemotePhoneBookPort->setText(qs(v.serverPort));
    CBAutoPokazuj->setChecked(v.showOnOffHook);
    CBAutoUkrywaj->setChecked(v.hideOnOnHook);
    CBPodpowiedzi->setChecked(v.showHints);
    CBNaWierzchu->setChecked(v.alwaysOnTop);
    CBNotatkiDoMnie->setChecked(v.notesWhenCalled);
    CBNotatkiJaDzwonie->setChecked(v.notesWhenCalling);
    CBRemotePhone->setChecked(v.remoteBookOn);
    CBAutoLogin->setChecked(v.autoLogin);
    if (hooks_.loginAutoLogin) {
        hooks_.loginAutoLogin(v.autoLogin);
    }
    CBRemotePhoneClick();
    EditKierunkowy->setText(qs(hooks_.homeCountryCode ? hooks_.homeCountryCode() : std::string("48")));
    // --- desktop integrations ---
    GroupIntegracje->load(app::loadIntegrationSettings(config_.appFolder()));
}

app::OptionValues TFormOptions::values() const
{
    app::OptionValues v;
    v.autoLogin = CBAutoLogin->isChecked();
    v.showOnOffHook = CBAutoPokazuj->isChecked();
    v.hideOnOnHook = CBAutoUkrywaj->isChecked();
    v.showHints = CBPodpowiedzi->isChecked();
    v.alwaysOnTop = CBNaWierzchu->isChecked();
    v.notesWhenCalled = CBNotatkiDoMnie->isChecked();
    v.notesWhenCalling = CBNotatkiJaDzwonie->isChecked();
    v.remoteBookOn = CBRemotePhone->isChecked();
    v.serverAddress = utf8(EditRemotePhoneBookIp);
    v.serverPort = utf8(EditRemotePhoneBookPort);
    v.phoneBookFile = utf8(EditPhoneBookFile);
    v.notesFile = utf8(EditNotesFile);
    v.ringFile = utf8(EditRingFile);
    return v;
}

void TFormOptions::setAutoLoginBox(bool checked)
{
    CBAutoLogin->setChecked(checked);
}

void TFormOptions::CBAutoLoginClick(bool checked)
{
    if (checked && isVisible()) {
        autoLogin_->openFor(qs(config_.autoLoginUser()), config_.alwaysOnTop());
    }
}

void TFormOptions::CBRemotePhoneClick()
{
    PanelRemotePhoneBook->setEnabled(CBRemotePhone->isChecked());
}

bool TFormOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditRemotePhoneBookIp && event->type() == QEvent::FocusOut && isVisible()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const QWidget* next = QApplication::focusWidget();
        // Leaving the window, or pressing OK or Anuluj, is no move to another field: OK checks
        // the address itself, and a box here would swallow the button's click.
        const bool toField = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                             next != ButtonOk && next != ButtonCancel;
        if (toField) {
            EditRemotePhoneBookIpExit();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormOptions::EditRemotePhoneBookIpExit()
{
    if (!app::addressTextAccepted(utf8(EditRemotePhoneBookIp))) {
        warn(QStringLiteral("Rovizov"), qs(std::string(app::kAddressRefused)), kit::mb::IconError);
    }
}

void TFormOptions::warn(const QString& caption, const QString& text, unsigned icon)
{
    auto* message = new kit::TFormMessageBox(this);
    message->setAttribute(Qt::WA_DeleteOnClose);
    message->showMessage(text, caption, kit::mb::Ok | icon, true);
}

void TFormOptions::chooseFile(QLineEdit* edit, bool save, const QString& title, const QString& filter,
                              const QString& suffix)
{
    auto* dialog = new QFileDialog(this, title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setNameFilter(filter);
    dialog->setDefaultSuffix(suffix);
    if (save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setOption(QFileDialog::DontConfirmOverwrite);  // choosing a file replaces nothing
    } else {
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    // Starts at the edit's file; a name without a folder lies in the application folder.
    const QString start =
        edit->text().isEmpty()
            ? QString::fromStdString(config_.appFolder().string())
            : QString::fromStdString(common::dataFilePath(config_.appFolder(), utf8(edit)).string());
    if (QFileInfo(start).isDir()) {
        dialog->setDirectory(start);
    } else {
        dialog->setDirectory(QFileInfo(start).absolutePath());
        dialog->selectFile(start);
    }
    // Above everything when the telephone is, so that it is never covered.
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint, config_.alwaysOnTop());
    dialog->setWindowModality(Qt::WindowModal);
    connect(dialog, &QFileDialog::fileSelected, this,
            [=, this](const QString& file) { fileChosen(edit, save, title, filter, suffix, file); });
    chooser_ = dialog;
    dialog->open();
}

void TFormOptions::fileChosen(QLineEdit* edit, bool save, const QString& title, const QString& filter,
                              const QString& suffix, const QString& file)
{
    const QString chosen = QDir::toNativeSeparators(file);
    if (!save || QFileInfo::exists(file)) {
        edit->setText(chosen);
        return;
    }
    // A file that is not there yet is made when the program first saves to it; asked first,
    // as a name mistyped in the chooser would otherwise start an empty book.
    auto* ask = new kit::TFormMessageBox(this);
    ask->setAttribute(Qt::WA_DeleteOnClose);
    connect(ask, &kit::TFormMessageBox::answered, this, [=, this](kit::BoxResult result) {
        if (result == kit::BoxResult::Yes) {
            edit->setText(chosen);
        } else {
            chooseFile(edit, save, title, filter, suffix);
        }
    });
    ask->showMessage(QStringLiteral("%1\nTen plik nie istnieje.\nCzy utworzyć go?").arg(chosen), title,
                     kit::mb::YesNo | kit::mb::IconExclamation, true);
}

void TFormOptions::ButtonOkClick()
{
    const app::OptionValues v = values();
    switch (app::checkOptions(v)) {
        case app::OptionsFault::Address:
            warn(kCaption, qs(std::string(app::kAddressFaultText)), kit::mb::IconError);
            EditRemotePhoneBookIp->setFocus();
            EditRemotePhoneBookIp->selectAll();
            return;
        case app::OptionsFault::Port:
            warn(kCaption, qs(std::string(app::kPortFaultText)), kit::mb::IconError);
            EditRemotePhoneBookPort->setFocus();
            EditRemotePhoneBookPort->selectAll();
            return;
        case app::OptionsFault::None:
            break;
    }
    if (!checkCountryCode() || !checkIntegrations()) {
        return;
    }
    if (hooks_.loginAutoLogin) {
        hooks_.loginAutoLogin(v.autoLogin);
    }
    const app::OptionEffects effects = app::storeOptions(config_, v, login_);
    login_.reset();
    for (auto [wanted, hook] : {std::pair{effects.reopenPhoneBook, &hooks_.reopenPhoneBook},
                                std::pair{effects.reopenNotes, &hooks_.reopenNotes},
                                std::pair{effects.dropGlobalContacts, &hooks_.dropGlobalContacts}}) {
        if (wanted && *hook) {
            (*hook)();
        }
    }
    QStringList failures;
    if (!config_.save()) {
        failures << QStringLiteral(
                        "Nie udało się zapisać ustawień w pliku %1; po ponownym uruchomieniu "
                        "telefon wróci do poprzednich.")
                        .arg(
                            QDir::toNativeSeparators(QString::fromStdString(config_.pbxFilePath().string())));
    }
    storeAutostart(failures);
    storeCountryCode(failures);
    storeIntegrations(failures);
    if (effects.reconnect && hooks_.reconnectGlobalBook) {
        hooks_.reconnectGlobalBook();
    }
    accept();
    if (hooks_.stored) {
        hooks_.stored();
    }
    if (!failures.isEmpty() && hooks_.report) {
        hooks_.report(kCaption, failures.join(QStringLiteral("\n\n")));
    }
}

void TFormOptions::storeAutostart(QStringList& failures)
{
    const bool wanted = CBAutoStart->isChecked();
    // Nothing to do when the entry already is what the box says; an entry that could not be
    // read is left alone unless the box was changed.
    if (autostartRead_ ? *autostartRead_ == wanted : wanted == autostartShown_) {
        return;
    }
    const QString file = QDir::toNativeSeparators(
        QString::fromStdString(app::autostart::entryPath(autostart_.configFolder).string()));
    if (wanted && !app::autostart::write(autostart_.configFolder, autostart_.program)) {
        failures << QStringLiteral(
                        "Nie udało się zapisać pliku %1, więc telefon nie uruchomi się wraz ze "
                        "startem systemu.")
                        .arg(file);
    } else if (!wanted && !app::autostart::remove(autostart_.configFolder)) {
        failures << QStringLiteral(
                        "Nie udało się usunąć pliku %1, więc telefon nadal będzie się "
                        "uruchamiał wraz ze startem systemu.")
                        .arg(file);
    }
}

// --- the home country code ---

bool TFormOptions::checkCountryCode()
{
    if (data::UstawieniaNumerow::acceptsCountryCode(EditKierunkowy->text().toStdString())) {
        return true;
    }
    warn(kCaption,
         QStringLiteral("Kierunkowy kraju to od jednej do trzech cyfr, bez zera na początku "
                        "(na przykład 48)."),
         kit::mb::IconError);
    EditKierunkowy->setFocus();
    EditKierunkowy->selectAll();
    return false;
}

void TFormOptions::storeCountryCode(QStringList& failures)
{
    const std::string code = EditKierunkowy->text().toStdString();
    const bool changed = !hooks_.homeCountryCode || hooks_.homeCountryCode() != code;
    if (changed && hooks_.setHomeCountryCode && !hooks_.setHomeCountryCode(code)) {
        failures << QStringLiteral(
                        "Nie udało się zapisać kierunkowego kraju w pliku %1; po ponownym "
                        "uruchomieniu telefon wróci do poprzedniego.")
                        .arg(QDir::toNativeSeparators(QString::fromStdString(
                            (config_.appFolder() / data::UstawieniaNumerow::kFileName).string())));
    }
}

// --- desktop integrations ---

// A screen pop switched on must have a template that can run; OK stays until it has.
bool TFormOptions::checkIntegrations()
{
    const QString fault = GroupIntegracje->fault();
    if (fault.isEmpty()) {
        return true;
    }
    warn(kCaption,
         QStringLiteral("Szablon połączenia przychodzącego nie nadaje się do użycia:\n%1").arg(fault),
         kit::mb::IconError);
    GroupIntegracje->EditScreenPop->setFocus();
    return false;
}

void TFormOptions::storeIntegrations(QStringList& failures)
{
    const app::IntegrationSettings settings = GroupIntegracje->values();
    if (!app::saveIntegrationSettings(config_.appFolder(), settings)) {
        failures << QStringLiteral(
                        "Nie udało się zapisać ustawień integracji w pliku %1; po ponownym uruchomieniu "
                        "telefon wróci do poprzednich.")
                        .arg(QDir::toNativeSeparators(
                            QString::fromStdString(app::integrationsFilePath(config_.appFolder()).string())));
    }
    if (hooks_.integrationsStored) {
        hooks_.integrationsStored(settings);
    }
}

}  // namespace ui
