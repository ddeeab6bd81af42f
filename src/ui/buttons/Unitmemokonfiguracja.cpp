#include "ui/buttons/Unitmemokonfiguracja.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>

#include "data/Konfiguracja.h"
#include "telephony/forms/MemberGrid.h"
#include "telephony/forms/Unitkonforencjadodajmiejski.h"
#include "telephony/forms/Unitkonforencjadodajwewnetrzny.h"
#include "ui/kit/DigitsFilter.h"

namespace ui {

namespace {

using app::MemoKonfiguracjaDialog;
using app::MemoLayout;
using telephony::forms::MemberGrid;
using telephony::forms::qs;
using telephony::forms::utf8;

// The window's fixed places (client pixels). The rows above the page of numbers stay where
// they are for every kind; the page and the row of OK and "Anuluj" follow the kind.
constexpr int kMargin = 8;
constexpr int kFieldLeft = 124;
constexpr int kFieldWidth = 214;
constexpr int kRowHeight = 22;
constexpr int kPageTop = 84;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonGap = 5;
constexpr int kListTop = 20;
constexpr int kListHeight = 190;
constexpr int kListButtonWidth = 122;

// The width of the window with a list of numbers, the widest it gets.
int wideWidth()
{
    return MemoKonfiguracjaDialog::layoutFor(app::MemoButton::DefinedConference).clientWidth;
}

QPushButton* button(const char* text, QWidget* parent)
{
    return new QPushButton(qs(text), parent);
}

}  // namespace

// The controls of the pages are made over the window and moved onto their page when it is
// built.
TFormMemoKonfiguracja::TFormMemoKonfiguracja(data::Konfiguracja& config, telephony::forms::BookPicker& picker,
                                             QWidget* parent)
    : CallWindow(parent),
      LebelMemo(new QLabel(this)),
      LabelAkcja(new QLabel(qs(MemoKonfiguracjaDialog::kLabelKind), this)),
      ComboBoxMemo(new QComboBox(this)),
      LabelOpis(new QLabel(qs(MemoKonfiguracjaDialog::kLabelOpis), this)),
      EditOpis(new QLineEdit(this)),
      Notebook(new QStackedWidget(this)),
      LabelNumer(new QLabel(qs(MemoKonfiguracjaDialog::kLabelNumer), this)),
      EditNumer(new QLineEdit(this)),
      ButtonKsiazka(button(MemoKonfiguracjaDialog::kButtonKsiazka, this)),
      LabelAbonenci(new QLabel(qs(MemoKonfiguracjaDialog::kLabelConference), this)),
      DrawGridAbonenci(new MemberGrid(this)),
      ButtonKonfDodaj(button(MemoKonfiguracjaDialog::kButtonAddExternal, this)),
      ButtonKonfDodajWew(button(MemoKonfiguracjaDialog::kButtonAddInternal, this)),
      ButtonKonfUsun(button(MemoKonfiguracjaDialog::kButtonRemove, this)),
      ButtonKonfWyczysc(button(MemoKonfiguracjaDialog::kButtonClear, this)),
      LabelGrupowiAbonenci(new QLabel(qs(MemoKonfiguracjaDialog::kLabelGroup), this)),
      DrawGridGrupowiAbonenci(new MemberGrid(this)),
      ButtonGrupaDodajWew(button(MemoKonfiguracjaDialog::kButtonAddInternal, this)),
      ButtonGrupaUsun(button(MemoKonfiguracjaDialog::kButtonRemove, this)),
      ButtonGrupaWyczysc(button(MemoKonfiguracjaDialog::kButtonClear, this)),
      ButtonOk(button(MemoKonfiguracjaDialog::kButtonOk, this)),
      ButtonCancel(button(MemoKonfiguracjaDialog::kButtonCancel, this)),
      config_(config),
      picker_(picker),
      external_(new telephony::forms::TFormKonforencjaDodajMiejski(picker, this)),
      internal_(new telephony::forms::TFormKonforencjaDodajWewnetrzny(picker, this))
{
    setWindowTitle(qs(MemoKonfiguracjaDialog::kCaption));
    QFont bold = LebelMemo->font();
    bold.setBold(true);
    LebelMemo->setFont(bold);
    LebelMemo->setGeometry(kMargin, kMargin, wideWidth() - 2 * kMargin, 18);

    for (const char* caption : MemoKonfiguracjaDialog::kKindCaptions) {
        ComboBoxMemo->addItem(qs(caption));
    }
    ComboBoxMemo->setMaxVisibleItems(static_cast<int>(MemoKonfiguracjaDialog::kKinds));
    LabelAkcja->setBuddy(ComboBoxMemo);
    LabelAkcja->setGeometry(kMargin, 30, kFieldLeft - kMargin, kRowHeight);
    ComboBoxMemo->setGeometry(kFieldLeft, 30, kFieldWidth, kRowHeight);
    EditOpis->setMaxLength(static_cast<int>(MemoKonfiguracjaDialog::kLabelChars));
    LabelOpis->setBuddy(EditOpis);
    LabelOpis->setGeometry(kMargin, 58, kFieldLeft - kMargin, kRowHeight);
    EditOpis->setGeometry(kFieldLeft, 58, kFieldWidth, kRowHeight);

    Notebook->addWidget(numberPage());
    Notebook->addWidget(listPage(LabelAbonenci, DrawGridAbonenci,
                                 {ButtonKonfDodaj, ButtonKonfDodajWew, ButtonKonfUsun, ButtonKonfWyczysc}));
    Notebook->addWidget(listPage(LabelGrupowiAbonenci, DrawGridGrupowiAbonenci,
                                 {ButtonGrupaDodajWew, ButtonGrupaUsun, ButtonGrupaWyczysc}));
    ButtonOk->setDefault(true);
    ButtonOk->resize(kButtonWidth, kButtonHeight);
    ButtonCancel->resize(kButtonWidth, kButtonHeight);
    connectControls();
}

QWidget* TFormMemoKonfiguracja::numberPage()
{
    auto* page = new QWidget(Notebook);
    for (QWidget* w : std::initializer_list<QWidget*>{LabelNumer, EditNumer, ButtonKsiazka}) {
        w->setParent(page);
    }
    LabelNumer->setBuddy(EditNumer);
    LabelNumer->setGeometry(kMargin, 4, kFieldLeft - kMargin, kRowHeight);
    EditNumer->setGeometry(kFieldLeft, 4, kFieldWidth - kButtonWidth - kButtonGap - 6, kRowHeight);
    EditNumer->setMaxLength(static_cast<int>(MemoKonfiguracjaDialog::kNumberChars));
    ui::kit::installDigitsOnly(EditNumer);
    ButtonKsiazka->setGeometry(kFieldLeft + kFieldWidth - kButtonWidth - 6, 3, kButtonWidth + 6,
                               kButtonHeight);
    return page;
}

QWidget* TFormMemoKonfiguracja::listPage(QLabel* label, MemberGrid* grid, const QList<QPushButton*>& buttons)
{
    auto* page = new QWidget(Notebook);
    label->setParent(page);
    grid->setParent(page);
    label->setBuddy(grid);
    label->setGeometry(kMargin, 0, 300, 18);
    // Every column but the last as wide as set; the last takes the rest of the grid, which
    // leaves room for the column of buttons beside it.
    for (int c = 0; c < static_cast<int>(MemoKonfiguracjaDialog::kColumnWidths.size()) - 1; ++c) {
        grid->setColumnWidth(c, MemoKonfiguracjaDialog::kColumnWidths[static_cast<std::size_t>(c)]);
    }
    const int width = wideWidth() - 3 * kMargin - kListButtonWidth;
    grid->setGeometry(kMargin, kListTop, width, kListHeight);
    int top = kListTop;
    for (QPushButton* b : buttons) {
        b->setParent(page);
        b->setGeometry(wideWidth() - kMargin - kListButtonWidth, top, kListButtonWidth, kButtonHeight);
        top += kButtonHeight + kButtonGap;
    }
    return page;
}

void TFormMemoKonfiguracja::connectControls()
{
    connect(ComboBoxMemo, &QComboBox::currentIndexChanged, this, &TFormMemoKonfiguracja::ComboBoxMemoChange);
    connect(EditOpis, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (rules_ && !showing_) {
            rules_->setLabel(utf8(text));
        }
    });
    connect(EditNumer, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (rules_ && !showing_) {
            rules_->setNumber(utf8(text));
        }
    });
    connect(ButtonKsiazka, &QPushButton::clicked, this, &TFormMemoKonfiguracja::ButtonKsiazkaClick);
    connect(ButtonKonfDodaj, &QPushButton::clicked, this, &TFormMemoKonfiguracja::addExternalClick);
    const auto forList = [this](List list, void (TFormMemoKonfiguracja::*handler)(List)) {
        return [this, list, handler] { (this->*handler)(list); };
    };
    connect(ButtonKonfDodajWew, &QPushButton::clicked, this,
            forList(List::Conference, &TFormMemoKonfiguracja::addInternalClick));
    connect(ButtonGrupaDodajWew, &QPushButton::clicked, this,
            forList(List::Group, &TFormMemoKonfiguracja::addInternalClick));
    connect(ButtonKonfUsun, &QPushButton::clicked, this,
            forList(List::Conference, &TFormMemoKonfiguracja::removeClick));
    connect(ButtonGrupaUsun, &QPushButton::clicked, this,
            forList(List::Group, &TFormMemoKonfiguracja::removeClick));
    connect(ButtonKonfWyczysc, &QPushButton::clicked, this,
            forList(List::Conference, &TFormMemoKonfiguracja::clearClick));
    connect(ButtonGrupaWyczysc, &QPushButton::clicked, this,
            forList(List::Group, &TFormMemoKonfiguracja::clearClick));
    connect(ButtonOk, &QPushButton::clicked, this, &TFormMemoKonfiguracja::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    connect(external_, &QDialog::finished, this, [this](int result) {
        if (result == QDialog::Accepted && rules_ && !refused(rules_->addExternal(external_->number()))) {
            refreshList(List::Conference);
        }
    });
    connect(internal_, &QDialog::finished, this, [this](int result) {
        if (result == QDialog::Accepted && rules_ &&
            !refused(rules_->addInternal(asking_, internal_->number()))) {
            refreshList(asking_);
        }
    });
}

void TFormMemoKonfiguracja::openFor(app::MemoKonfiguracjaDialog rules)
{
    if (alreadyOpen()) {
        return;
    }
    rules_.emplace(std::move(rules));
    showRules();
    ComboBoxMemo->setFocus();
    openWindow();
}

void TFormMemoKonfiguracja::showRules()
{
    showing_ = true;
    LebelMemo->setText(qs(rules_->heading()));
    {
        const QSignalBlocker quiet(ComboBoxMemo);
        ComboBoxMemo->setCurrentIndex(static_cast<int>(rules_->kind()));
    }
    EditOpis->setText(qs(rules_->label()));
    EditNumer->setText(qs(rules_->number()));
    DrawGridAbonenci->members().setMembers(&rules_->members(List::Conference));
    DrawGridGrupowiAbonenci->members().setMembers(&rules_->members(List::Group));
    showing_ = false;
    applyLayout();
}

void TFormMemoKonfiguracja::applyLayout()
{
    const MemoLayout l = rules_->layout();
    EditOpis->setEnabled(rules_->labelEnabled());
    Notebook->setVisible(l.page != MemoLayout::kNoPage);
    if (l.page != MemoLayout::kNoPage) {
        Notebook->setCurrentIndex(l.page);
        Notebook->setGeometry(0, kPageTop, l.clientWidth, l.buttonsTop - kPageTop - 4);
    }
    // OK closes the row on the right; "Anuluj" stands before it.
    ButtonOk->move(l.okLeft, l.buttonsTop);
    ButtonCancel->move(l.okLeft - kButtonWidth - kButtonGap, l.buttonsTop);
    setFixedSize(l.clientWidth, l.clientHeight);
}

MemberGrid* TFormMemoKonfiguracja::grid(List list) const
{
    return list == List::Conference ? DrawGridAbonenci : DrawGridGrupowiAbonenci;
}

void TFormMemoKonfiguracja::refreshList(List list)
{
    grid(list)->members().reload();
}

void TFormMemoKonfiguracja::ComboBoxMemoChange(int index)
{
    if (!rules_ || index < 0) {
        return;
    }
    rules_->setKind(static_cast<std::uint32_t>(index));
    showing_ = true;
    EditOpis->setText(qs(rules_->label()));
    showing_ = false;
    applyLayout();
}

// The number the book gives replaces the one typed.
void TFormMemoKonfiguracja::ButtonKsiazkaClick()
{
    picker_.pick(this, telephony::forms::BookPicker::Numbers::All, [this](const std::string& number) {
        if (rules_ && isVisible()) {
            EditNumer->setText(qs(number));
            EditNumer->setFocus();
        }
    });
}

void TFormMemoKonfiguracja::addExternalClick()
{
    if (!refused(rules_->addExternalClicked())) {
        external_->setAlwaysOnTop(alwaysOnTop());
        external_->openFor();
    }
}

void TFormMemoKonfiguracja::addInternalClick(List list)
{
    if (!refused(rules_->addInternalClicked(list))) {
        asking_ = list;
        internal_->setAlwaysOnTop(alwaysOnTop());
        internal_->openFor(rules_->ownNumber());
    }
}

void TFormMemoKonfiguracja::removeClick(List list)
{
    const int row = grid(list)->selectedRow();
    if (row >= 0) {
        rules_->removeRow(list, static_cast<std::size_t>(row));
        refreshList(list);
    }
}

void TFormMemoKonfiguracja::clearClick(List list)
{
    rules_->clearAll(list);
    refreshList(list);
}

void TFormMemoKonfiguracja::ButtonOkClick()
{
    const telephony::Check check = rules_->store(config_);
    if (!refused(check, rules_->label().empty() ? EditOpis : nullptr)) {
        accept();
    }
}

}  // namespace ui
