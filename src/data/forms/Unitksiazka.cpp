#include "data/forms/Unitksiazka.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/forms/ContactAdder.h"
#include "data/forms/ContactGrid.h"
#include "data/forms/ContactSearch.h"
#include "data/forms/FormText.h"
#include "data/forms/Unitdanekontaktu.h"
#include "data/forms/Uniteksport.h"
#include "data/forms/Unitimport.h"
#include "data/forms/Unitksiazkaszukanienumer.h"
#include "data/forms/Unitnotatkakontaktu.h"
#include "ui/kit/Messageboxunit.h"

namespace data::forms {

TFormKsiazka::TFormKsiazka(KsiazkaTel& book, Notatki& notes, GlobalBookLink& link, KsiazkaDialog::Files files,
                           const platform::Clock& clock, KsiazkaHooks hooks, QWidget* parent)
    : QDialog(parent),
      Search(nullptr),
      ButtonDial(new QPushButton(QStringLiteral("Zadzwoń"), this)),
      ButtonDodajGlobalna(new QPushButton(QStringLiteral("Dodaj pozycję"), this)),
      ButtonEdytuj(new QPushButton(QStringLiteral("Edytuj pozycję"), this)),
      ButtonUsun(new QPushButton(QStringLiteral("Usuń pozycję"), this)),
      ButtonNotatka(new QPushButton(QStringLiteral("Notatki"), this)),
      ButtonImport(new QPushButton(QStringLiteral("Importuj"), this)),
      ButtonEksport(new QPushButton(QStringLiteral("Eksportuj"), this)),
      ButtonZamknij(new QPushButton(QStringLiteral("OK"), this)),
      ButtonAnuluj(new QPushButton(QStringLiteral("Anuluj"), this)),
      rules_(book, notes, link, files, clock),
      hooks_(std::move(hooks)),
      contact_(new TFormDaneKontaktu(this)),
      adder_(new ContactAdder(rules_, contact_, this)),
      chooser_(new TFormKsiazkaSzukanieNumer(this)),
      note_(new TFormNotatkaKontaktu(this)),
      import_(new TFormImport(book, files.phoneBook, this)),
      export_(new TFormEksport(book, this))
{
    Search = new ContactSearch(rules_.view(), searchRulesOf(rules_), this);
    Search->DrawGridKsiazka->setLinkColumn(KsiazkaDialog::kEmailColumn);
    setWindowTitle(qs(KsiazkaDialog::kCaption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ButtonDial);
    buttons->addSpacing(12);
    for (QPushButton* b : {ButtonDodajGlobalna, ButtonEdytuj, ButtonUsun, ButtonNotatka}) {
        buttons->addWidget(b);
    }
    buttons->addSpacing(12);
    buttons->addWidget(ButtonImport);
    buttons->addWidget(ButtonEksport);
    buttons->addStretch();
    buttons->addWidget(ButtonZamknij);
    buttons->addWidget(ButtonAnuluj);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Search, 1);
    layout->addLayout(buttons);
    resize(660, 430);

    connect(ButtonDial, &QPushButton::clicked, this, &TFormKsiazka::ButtonDialClick);
    connect(Search->DrawGridKsiazka, &ContactGrid::chosen, this, [this](int row) {
        if (hooks_.displayIdle && hooks_.displayIdle()) {
            dialRow(row);
        }
    });
    connect(Search->DrawGridKsiazka, &ContactGrid::linkClicked, this, [this](int row) {
        const std::optional<Kontakt> c = rules_.view().entry(row);
        if (c && !c->email.empty() && hooks_.openUrl) {
            hooks_.openUrl(QUrl(qs(KsiazkaDialog::mailto(c->email))));
        }
    });
    connect(ButtonDodajGlobalna, &QPushButton::clicked, this, [this] { adder_->start(); });
    connect(adder_, &ContactAdder::added, this, &TFormKsiazka::refresh);
    connect(ButtonEdytuj, &QPushButton::clicked, this, &TFormKsiazka::ButtonEdytujClick);
    connect(contact_, &QDialog::finished, this, &TFormKsiazka::contactWindowFinished);
    connect(ButtonUsun, &QPushButton::clicked, this, &TFormKsiazka::ButtonUsunClick);
    connect(ButtonNotatka, &QPushButton::clicked, this, &TFormKsiazka::ButtonNotatkaClick);
    connect(note_, &QDialog::accepted, this, [this] {
        if (const Sprawdzenie failed = rules_.storeNotes(note_->rules())) {
            showKomunikat(this, *failed);
        }
    });
    connect(ButtonImport, &QPushButton::clicked, this, [this] { import_->openWindow(); });
    connect(import_, &QDialog::accepted, this, &TFormKsiazka::refresh);
    connect(ButtonEksport, &QPushButton::clicked, this, [this] { export_->openWindow(); });
    connect(chooser_, &QDialog::accepted, this, [this] {
        const QString number = chooser_->chosen();
        if (!number.isEmpty() && hooks_.dial) {
            hooks_.dial(ss(number));
            reject();
        }
    });
    connect(ButtonZamknij, &QPushButton::clicked, this, &TFormKsiazka::ButtonZamknijClick);
    connect(ButtonAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

TFormKsiazka::~TFormKsiazka() = default;

void TFormKsiazka::openWindow()
{
    import_->setPhoneBookFile(rules_.files().phoneBook);
    rules_.show();
    Search->restart();
    Search->DrawGridKsiazka->setFocus();
    openDialog(this, Qt::ApplicationModal);
}

void TFormKsiazka::bookChanged()
{
    if (isVisible()) {
        Search->reload();
    }
}

void TFormKsiazka::refresh()
{
    Search->reload();
}

void TFormKsiazka::ButtonDialClick()
{
    if (hooks_.makeDisplayIdle) {
        hooks_.makeDisplayIdle();
    }
    dialRow(Search->selectedRow());
}

void TFormKsiazka::dialRow(int row)
{
    const DialStep step = rules_.dial(row);
    switch (step.kind) {
        case DialStep::Kind::Number:
            if (hooks_.dial) {
                hooks_.dial(step.number);
            }
            reject();
            break;
        case DialStep::Kind::Chooser:
            chooser_->openFor(step.contact, Ograniczenie::All);
            break;
        default:
            break;
    }
}

void TFormKsiazka::ButtonEdytujClick()
{
    if (const Sprawdzenie refused = rules_.prepareEdit(Search->selectedRow(), contact_->rules())) {
        showKomunikat(this, *refused);
        return;
    }
    editing_ = true;
    contact_->openWindow();
}

void TFormKsiazka::contactWindowFinished(int result)
{
    if (!editing_) {
        return;  // an addition: the adder answers it
    }
    editing_ = false;
    if (result != QDialog::Accepted) {
        return;
    }
    if (const Sprawdzenie refused = rules_.edit(contact_->rules())) {
        showKomunikat(this, *refused);
    }
    refresh();
}

void TFormKsiazka::ButtonUsunClick()
{
    const Komunikat question = rules_.prepareDelete(Search->selectedRow());
    if (!rules_.deletePending()) {
        showKomunikat(this, question);
        return;
    }
    ui::kit::TFormMessageBox* box = showKomunikat(this, question, ui::kit::mb::YesNo);
    connect(box, &ui::kit::TFormMessageBox::answered, this, [this](ui::kit::BoxResult answer) {
        if (answer == ui::kit::BoxResult::Yes) {
            rules_.confirmDelete();
            refresh();
        }
    });
}

void TFormKsiazka::ButtonNotatkaClick()
{
    if (const Sprawdzenie refused = rules_.prepareNotes(Search->selectedRow(), note_->rules())) {
        showKomunikat(this, *refused);
        return;
    }
    note_->openWindow();
}

void TFormKsiazka::ButtonZamknijClick()
{
    if (const Sprawdzenie failed = rules_.ok()) {
        showKomunikat(this, *failed);
        return;
    }
    accept();
}

void TFormKsiazka::done(int result)
{
    const bool wasVisible = isVisible();
    QDialog::done(result);
    if (wasVisible) {
        rules_.closed();
        emit closedWindow();
    }
}

}  // namespace data::forms
