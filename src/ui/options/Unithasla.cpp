#include "ui/options/Unithasla.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QValidator>

#include "app/PasswordRules.h"
#include "ui/kit/Messageboxunit.h"

namespace ui {

namespace {

QString qs(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);

// The old password takes what the chosen kind allows, typed or pasted.
class OldPasswordValidator : public QValidator {
public:
    OldPasswordValidator(std::function<int()> kind, QObject* parent)
        : QValidator(parent), kind_(std::move(kind))
    {
    }

    State validate(QString& input, int&) const override
    {
        for (QChar c : input) {
            if (!app::oldPasswordKeyAccepted(kind_(), c.unicode())) {
                return Invalid;
            }
        }
        return Acceptable;
    }

private:
    std::function<int()> kind_;
};

}  // namespace

TFormHasla::TFormHasla(PasswordLink link, QWidget* parent)
    : QDialog(parent),
      RGHasloRodzaj(new QGroupBox(QStringLiteral("Wybierz hasło do zmiany"), this)),
      EditHasloStare(new QLineEdit(this)),
      EditHasloNowe(new QLineEdit(this)),
      EditHasloNowe2(new QLineEdit(this)),
      LabelStatus(new QLabel(this)),
      ButtonZmien(new QPushButton(QStringLiteral("Zmień"), this)),
      ButtonZamknij(new QPushButton(QStringLiteral("Zamknij"), this)),
      link_(std::move(link)),
      kinds_(new QButtonGroup(this))
{
    setWindowTitle(QStringLiteral("Zmiana hasła"));
    auto* kindsLayout = new QVBoxLayout(RGHasloRodzaj);
    for (std::size_t i = 0; i < kindButtons.size(); ++i) {
        kindButtons[i] = new QRadioButton(qs(app::kPasswordKinds[i].caption), RGHasloRodzaj);
        kinds_->addButton(kindButtons[i], static_cast<int>(i));
        kindsLayout->addWidget(kindButtons[i]);
    }
    kindButtons[0]->setChecked(true);

    for (QLineEdit* e : {EditHasloStare, EditHasloNowe, EditHasloNowe2}) {
        e->setEchoMode(QLineEdit::Password);
    }
    EditHasloStare->setValidator(new OldPasswordValidator([this] { return kind(); }, EditHasloStare));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Stare hasło"), EditHasloStare);
    form->addRow(QStringLiteral("Nowe hasło"), EditHasloNowe);
    form->addRow(QStringLiteral("Nowe hasło ponownie"), EditHasloNowe2);

    QFont bold = LabelStatus->font();
    bold.setBold(true);
    LabelStatus->setFont(bold);
    LabelStatus->setAlignment(Qt::AlignCenter);
    LabelStatus->setMinimumWidth(200);
    auto* status = new QHBoxLayout;
    status->addWidget(new QLabel(QStringLiteral("Status:"), this));
    status->addWidget(LabelStatus, 1);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ButtonZmien, QDialogButtonBox::ActionRole);
    buttons->addButton(ButtonZamknij, QDialogButtonBox::RejectRole);
    ButtonZmien->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RGHasloRodzaj);
    layout->addLayout(form);
    layout->addLayout(status);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(kinds_, &QButtonGroup::idClicked, this, &TFormHasla::RGHasloRodzajClick);
    connect(ButtonZmien, &QPushButton::clicked, this, &TFormHasla::ButtonZmienClick);
    connect(ButtonZamknij, &QPushButton::clicked, this, &QDialog::reject);
    RGHasloRodzajClick();
}

int TFormHasla::kind() const
{
    return kinds_->checkedId() < 0 ? 0 : kinds_->checkedId();
}

void TFormHasla::setKind(int index)
{
    if (QAbstractButton* b = kinds_->button(index)) {
        b->setChecked(true);
        RGHasloRodzajClick();
    }
}

void TFormHasla::openPasswords(bool onTop)
{
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    FormShow();
    setWindowModality(Qt::ApplicationModal);
    open();
}

void TFormHasla::FormShow()
{
    // A change still on its way keeps what the user typed and the disabled button.
    if (link_.pending && link_.pending()) {
        return;
    }
    clearEdits();
    ButtonZmien->setEnabled(true);
    EditHasloStare->setFocus();
}

void TFormHasla::RGHasloRodzajClick()
{
    const int length = app::passwordKind(kind()).length;
    for (QLineEdit* e : {EditHasloStare, EditHasloNowe, EditHasloNowe2}) {
        e->setMaxLength(length);
    }
    clearEdits();
}

void TFormHasla::clearEdits()
{
    for (QLineEdit* e : {EditHasloStare, EditHasloNowe, EditHasloNowe2}) {
        e->clear();
    }
}

void TFormHasla::ButtonZmienClick()
{
    if (link_.pending && link_.pending()) {
        return;
    }
    const std::string oldPassword = EditHasloStare->text().toStdString();
    const std::string newPassword = EditHasloNowe->text().toStdString();
    const app::PasswordEntry entry =
        app::checkPasswordEntry(oldPassword, newPassword, EditHasloNowe2->text().toStdString());
    if (entry != app::PasswordEntry::Ready) {
        const app::PasswordWarning& w =
            entry == app::PasswordEntry::Missing ? app::kPasswordsMissing : app::kPasswordsDiffer;
        auto* box = new kit::TFormMessageBox(this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->showMessage(qs(w.text), qs(w.caption), kit::mb::Ok | kit::mb::IconExclamation, true);
        return;
    }
    // Refused at once (logged out meanwhile, or the command cannot be built): nothing left,
    // so no answer will ever come; say so rather than wait for it.
    if (!link_.send || !link_.send(app::passwordKind(kind()).code, oldPassword, newPassword)) {
        setStatus(qs(app::kPasswordRefused), kRed);
        return;
    }
    setStatus(qs(app::kPasswordSending), palette().color(QPalette::WindowText));
    ButtonZmien->setEnabled(false);
}

void TFormHasla::passwordResult(bool success)
{
    ButtonZmien->setEnabled(true);
    if (success) {
        setStatus(qs(app::kPasswordChanged), kGreen);
        clearEdits();
    } else {
        setStatus(qs(app::kPasswordRefused), kRed);
    }
}

void TFormHasla::setStatus(const QString& text, const QColor& colour)
{
    QPalette p = LabelStatus->palette();
    p.setColor(QPalette::WindowText, colour);
    LabelStatus->setPalette(p);
    LabelStatus->setText(text);
}

}  // namespace ui
