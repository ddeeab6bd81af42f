#include "telephony/forms/ConferenceListWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "telephony/forms/MemberGrid.h"
#include "telephony/forms/Unitkonforencjadodajmiejski.h"
#include "telephony/forms/Unitkonforencjadodajwewnetrzny.h"

namespace telephony::forms {

ConferenceListWindow::ConferenceListWindow(BookPicker& picker, const Texts& texts, QWidget* parent)
    : CallWindow(parent),
      LabelLista(new QLabel(qs(texts.listLabel), this)),
      DrawGrid(new MemberGrid(this)),
      ButtonZewnetrzny(new QPushButton(qs(texts.externalButton), this)),
      ButtonWewnetrzny(new QPushButton(qs(texts.internalButton), this)),
      external_(new TFormKonforencjaDodajMiejski(picker, this)),
      internal_(new TFormKonforencjaDodajWewnetrzny(picker, this))
{
    setWindowTitle(qs(texts.caption));
    LabelLista->setBuddy(DrawGrid);
    DrawGrid->setFixedSize(520, 200);
    connect(external_, &QDialog::finished, this, [this](int result) {
        if (result == QDialog::Accepted) {
            externalChosen(external_->number());
        }
    });
    connect(internal_, &QDialog::finished, this, [this](int result) {
        if (result == QDialog::Accepted) {
            internalChosen(internal_->number());
        }
    });
}

void ConferenceListWindow::arrange(const QList<QPushButton*>& side, const QList<QPushButton*>& bottom)
{
    auto* column = new QVBoxLayout;
    for (QPushButton* b : QList<QPushButton*>{ButtonZewnetrzny, ButtonWewnetrzny} + side) {
        b->setMinimumWidth(190);
        column->addWidget(b);
    }
    column->addStretch(1);

    auto* list = new QHBoxLayout;
    list->addWidget(DrawGrid);
    list->addLayout(column);

    QVBoxLayout* layout = windowLayout();
    layout->addWidget(LabelLista);
    layout->addLayout(list);
    layout->addSpacing(6);
    layout->addLayout(bottomButtons(bottom));
}

void ConferenceListWindow::start(const ConferenceMembers& members, int ownNumber)
{
    ownNumber_ = ownNumber;
    DrawGrid->members().setMembers(&members);
    DrawGrid->setFocus();
    openWindow();
}

void ConferenceListWindow::refreshList()
{
    DrawGrid->members().reload();
}

void ConferenceListWindow::askExternal()
{
    external_->setAlwaysOnTop(alwaysOnTop());
    external_->openFor();
}

void ConferenceListWindow::askInternal()
{
    internal_->setAlwaysOnTop(alwaysOnTop());
    internal_->openFor(ownNumber_);
}

}  // namespace telephony::forms
