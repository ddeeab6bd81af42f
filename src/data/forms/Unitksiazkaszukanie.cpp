#include "data/forms/Unitksiazkaszukanie.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/Ksiazka_tel.h"
#include "data/forms/ContactGrid.h"
#include "data/forms/ContactSearch.h"
#include "data/forms/FormText.h"
#include "data/forms/Unitksiazkaszukanienumer.h"

namespace data::forms {

TFormKsiazkaSzukanie::TFormKsiazkaSzukanie(KsiazkaTel& book, const platform::Clock& clock, QWidget* parent)
    : QDialog(parent),
      LabelKsiazka(new QLabel(this)),
      Search(nullptr),
      ButtonOk(new QPushButton(QStringLiteral("OK"), this)),
      ButtonAnuluj(new QPushButton(QStringLiteral("Anuluj"), this)),
      rules_(book, clock),
      chooser_(new TFormKsiazkaSzukanieNumer(this))
{
    Search = new ContactSearch(rules_.view(), searchRulesOf(rules_), this);
    setWindowTitle(qs(KsiazkaSzukanieDialog::kLabel));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    QFont bold = LabelKsiazka->font();
    bold.setBold(true);
    LabelKsiazka->setFont(bold);

    QHBoxLayout* buttons = okCancelRow(ButtonOk, ButtonAnuluj);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabelKsiazka);
    layout->addWidget(Search, 1);
    layout->addLayout(buttons);
    resize(560, 400);

    connect(Search, &ContactSearch::viewChanged, this, &TFormKsiazkaSzukanie::updateOk);
    connect(Search->DrawGridKsiazka, &ContactGrid::chosen, this, &TFormKsiazkaSzukanie::choose);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { choose(Search->selectedRow()); });
    connect(ButtonAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(chooser_, &QDialog::accepted, this, [this] { finish(chooser_->chosen()); });
}

TFormKsiazkaSzukanie::~TFormKsiazkaSzukanie() = default;

void TFormKsiazkaSzukanie::openFor(Ograniczenie restriction)
{
    chosen_.clear();
    rules_.open(restriction);
    LabelKsiazka->setText(qs(rules_.label()));
    Search->restart();
    updateOk();
    Search->DrawGridKsiazka->setFocus();
    openDialog(this, Qt::WindowModal);
}

void TFormKsiazkaSzukanie::bookChanged()
{
    Search->reload();
    updateOk();
}

void TFormKsiazkaSzukanie::updateOk()
{
    ButtonOk->setEnabled(rules_.okEnabled());
}

void TFormKsiazkaSzukanie::choose(int row)
{
    const PickStep step = rules_.choose(row);
    switch (step.kind) {
        case PickStep::Kind::Number:
            finish(qs(step.number));
            break;
        case PickStep::Kind::Chooser:
            chooser_->openFor(step.contact, rules_.restriction());
            break;
        default:
            break;
    }
}

void TFormKsiazkaSzukanie::finish(const QString& number)
{
    if (number.isEmpty()) {
        return;
    }
    chosen_ = number;
    accept();
    emit numberChosen(number);
}

}  // namespace data::forms
