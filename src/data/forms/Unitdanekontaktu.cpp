#include "data/forms/Unitdanekontaktu.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/forms/FormText.h"
#include "ui/kit/DigitsFilter.h"
#include "ui/kit/GridCellPainter.h"
#include "ui/kit/Messageboxunit.h"

namespace data::forms {

namespace {

QLineEdit* edit(QWidget* parent, std::size_t maxChars)
{
    auto* e = new QLineEdit(parent);
    e->setMaxLength(static_cast<int>(maxChars));
    return e;
}

QPushButton* button(const char* text, QWidget* parent)
{
    return new QPushButton(QString::fromUtf8(text), parent);
}

}  // namespace

TFormDaneKontaktu::TFormDaneKontaktu(QWidget* parent)
    : QDialog(parent),
      EditImie(edit(this, Kontakt::kFirstNameMax)),
      EditNazwisko(edit(this, Kontakt::kLastNameMax)),
      EditFirma(edit(this, Kontakt::kCompanyMax)),
      EditEmail(edit(this, Kontakt::kEmailMax)),
      RGLokalna(new QGroupBox(qs(DaneKontaktuDialog::kBookGroup), this)),
      RBLokalna(new QRadioButton(qs(DaneKontaktuDialog::kLocal), RGLokalna)),
      RBGlobalna(new QRadioButton(qs(DaneKontaktuDialog::kGlobal), RGLokalna)),
      DrawGridNumery(new QTableWidget(0, 3, this)),
      PageControl(new QStackedWidget(this)),
      EditNumer(edit(this, DaneKontaktuDialog::kNumberChars)),
      CBOpis(new QComboBox(this)),
      ButtonDodaj(button("Dodaj", this)),
      EditNumerEdycja(edit(this, DaneKontaktuDialog::kNumberChars)),
      ButtonZmien(button("Zmień", this)),
      ButtonAnulujEdycje(button("Anuluj", this)),
      ButtonEdytuj(button("Edytuj", this)),
      ButtonUsun(button("Usuń", this)),
      ButtonWyzej(button("Wyżej", this)),
      ButtonNizej(button("Niżej", this)),
      ButtonOk(button("OK", this)),
      ButtonAnuluj(button("Anuluj", this))
{
    setWindowTitle(qs(DaneKontaktuDialog::kCaption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* texts = new QFormLayout;
    texts->addRow(QStringLiteral("Imię:"), EditImie);
    texts->addRow(QStringLiteral("Nazwisko:"), EditNazwisko);
    texts->addRow(QStringLiteral("Firma:"), EditFirma);
    texts->addRow(QStringLiteral("E-mail:"), EditEmail);
    auto* book = new QHBoxLayout(RGLokalna);
    book->addWidget(RBLokalna);
    book->addWidget(RBGlobalna);
    book->addStretch();

    DrawGridNumery->setHorizontalHeaderLabels(
        {QStringLiteral("L.p."), QStringLiteral("Opis"), QStringLiteral("Numer")});
    DrawGridNumery->setItemDelegate(new ui::kit::GridCellDelegate(DrawGridNumery));
    DrawGridNumery->setSelectionBehavior(QAbstractItemView::SelectRows);
    DrawGridNumery->setSelectionMode(QAbstractItemView::SingleSelection);
    DrawGridNumery->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DrawGridNumery->setShowGrid(false);
    DrawGridNumery->verticalHeader()->hide();
    DrawGridNumery->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    DrawGridNumery->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    DrawGridNumery->horizontalHeader()->setStretchLastSection(true);
    DrawGridNumery->horizontalHeader()->setHighlightSections(false);
    DrawGridNumery->setColumnWidth(0, 40);
    DrawGridNumery->setColumnWidth(1, 110);
    DrawGridNumery->setMinimumHeight(150);

    auto* rowButtons = new QVBoxLayout;
    for (QPushButton* b : {ButtonEdytuj, ButtonUsun, ButtonWyzej, ButtonNizej}) {
        rowButtons->addWidget(b);
    }
    rowButtons->addStretch();
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(DrawGridNumery, 1);
    numbers->addLayout(rowButtons);

    for (const std::string_view d : DaneKontaktuDialog::kDescriptions) {
        CBOpis->addItem(qs(d));
    }
    ui::kit::installDigitsOnly(EditNumer);
    ui::kit::installDigitsOnly(EditNumerEdycja);
    auto* addPage = new QGroupBox(qs(DaneKontaktuDialog::kPageAdd));
    auto* addRow = new QHBoxLayout(addPage);
    addRow->addWidget(new QLabel(QStringLiteral("Numer:")));
    addRow->addWidget(EditNumer, 1);
    addRow->addWidget(new QLabel(QStringLiteral("Opis:")));
    addRow->addWidget(CBOpis);
    addRow->addWidget(ButtonDodaj);
    auto* editPage = new QGroupBox(qs(DaneKontaktuDialog::kPageEdit));
    auto* editRow = new QHBoxLayout(editPage);
    editRow->addWidget(new QLabel(QStringLiteral("Numer:")));
    editRow->addWidget(EditNumerEdycja, 1);
    editRow->addWidget(ButtonZmien);
    editRow->addWidget(ButtonAnulujEdycje);
    PageControl->addWidget(addPage);
    PageControl->addWidget(editPage);

    QHBoxLayout* bottom = okCancelRow(ButtonOk, ButtonAnuluj);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(texts);
    layout->addWidget(RGLokalna);
    layout->addLayout(numbers, 1);
    layout->addWidget(PageControl);
    layout->addLayout(bottom);
    resize(470, 470);

    connect(ButtonDodaj, &QPushButton::clicked, this, &TFormDaneKontaktu::ButtonDodajClick);
    onEnter(EditNumer, [this] { ButtonDodajClick(); });
    connect(ButtonEdytuj, &QPushButton::clicked, this, &TFormDaneKontaktu::ButtonEdytujClick);
    connect(DrawGridNumery, &QTableWidget::cellDoubleClicked, this, &TFormDaneKontaktu::ButtonEdytujClick);
    connect(ButtonZmien, &QPushButton::clicked, this, &TFormDaneKontaktu::ButtonZmienClick);
    onEnter(EditNumerEdycja, [this] { ButtonZmienClick(); });
    connect(ButtonAnulujEdycje, &QPushButton::clicked, this, [this] {
        rules_.cancelEdit();
        PageControl->setCurrentIndex(0);
    });
    connect(ButtonUsun, &QPushButton::clicked, this, &TFormDaneKontaktu::ButtonUsunClick);
    connect(ButtonWyzej, &QPushButton::clicked, this, [this] { move(true); });
    connect(ButtonNizej, &QPushButton::clicked, this, [this] { move(false); });
    connect(ButtonOk, &QPushButton::clicked, this, &TFormDaneKontaktu::ButtonOkClick);
    connect(ButtonAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormDaneKontaktu::openWindow(const QString& number)
{
    EditImie->setText(qs(rules_.firstName));
    EditNazwisko->setText(qs(rules_.lastName));
    EditFirma->setText(qs(rules_.company));
    EditEmail->setText(qs(rules_.email));
    RGLokalna->setEnabled(rules_.bookChoiceEnabled);
    (rules_.book == DaneKontaktuDialog::Book::Global ? RBGlobalna : RBLokalna)->setChecked(true);
    EditNumer->setText(number);
    CBOpis->setCurrentIndex(-1);
    rules_.cancelEdit();
    PageControl->setCurrentIndex(0);
    showNumbers(0);
    (rules_.firstName.empty() && rules_.lastName.empty() ? EditImie : EditNumer)->setFocus();
    openDialog(this, Qt::WindowModal);
}

void TFormDaneKontaktu::showNumbers(int select)
{
    const std::vector<Numer>& numbers = rules_.numbers();
    DrawGridNumery->setRowCount(static_cast<int>(numbers.size()));
    for (int r = 0; r < static_cast<int>(numbers.size()); ++r) {
        const Numer& n = numbers[static_cast<std::size_t>(r)];
        DrawGridNumery->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        DrawGridNumery->setItem(r, 1, new QTableWidgetItem(qs(n.description)));
        DrawGridNumery->setItem(r, 2, new QTableWidgetItem(qs(n.number)));
    }
    if (select >= 0 && select < DrawGridNumery->rowCount()) {
        DrawGridNumery->selectRow(select);
    }
    ButtonDodaj->setEnabled(rules_.canAdd());
}

int TFormDaneKontaktu::selectedNumber() const
{
    const QList<QTableWidgetSelectionRange> ranges = DrawGridNumery->selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.front().topRow();
}

void TFormDaneKontaktu::ButtonDodajClick()
{
    if (!ButtonDodaj->isEnabled()) {
        return;
    }
    if (const Sprawdzenie refused = rules_.addNumber(ss(EditNumer->text()), ss(CBOpis->currentText()))) {
        showKomunikat(this, *refused);
        return;
    }
    EditNumer->clear();
    CBOpis->setCurrentIndex(-1);
    showNumbers(static_cast<int>(rules_.numbers().size()) - 1);
    EditNumer->setFocus();
}

void TFormDaneKontaktu::ButtonEdytujClick()
{
    const int row = selectedNumber();
    if (!rules_.startEdit(row)) {
        return;
    }
    EditNumerEdycja->setText(qs(rules_.numbers()[static_cast<std::size_t>(row)].number));
    PageControl->setCurrentIndex(1);
    EditNumerEdycja->setFocus();
    EditNumerEdycja->selectAll();
}

void TFormDaneKontaktu::ButtonZmienClick()
{
    const int row = rules_.editIndex();
    if (const Sprawdzenie refused = rules_.changeNumber(ss(EditNumerEdycja->text()))) {
        showKomunikat(this, *refused);
        return;
    }
    PageControl->setCurrentIndex(0);
    showNumbers(row);
}

void TFormDaneKontaktu::ButtonUsunClick()
{
    const int row = selectedNumber();
    if (!rules_.canRemove() || row < 0) {
        return;
    }
    ui::kit::TFormMessageBox* box =
        showKomunikat(this,
                      komunikat(DaneKontaktuDialog::kRemoveCaption, DaneKontaktuDialog::kRemoveQuestion,
                                KomunikatIcon::Question),
                      ui::kit::mb::YesNo);
    connect(box, &ui::kit::TFormMessageBox::answered, this, [this, row](ui::kit::BoxResult answer) {
        if (answer == ui::kit::BoxResult::Yes) {
            rules_.removeNumber(row);
            PageControl->setCurrentIndex(0);
            showNumbers(std::min(row, static_cast<int>(rules_.numbers().size()) - 1));
        }
    });
}

void TFormDaneKontaktu::move(bool up)
{
    const int row = selectedNumber();
    showNumbers(up ? rules_.moveUp(row) : rules_.moveDown(row));
}

void TFormDaneKontaktu::readTexts()
{
    rules_.firstName = ss(EditImie->text());
    rules_.lastName = ss(EditNazwisko->text());
    rules_.company = ss(EditFirma->text());
    rules_.email = ss(EditEmail->text());
    rules_.book =
        RBGlobalna->isChecked() ? DaneKontaktuDialog::Book::Global : DaneKontaktuDialog::Book::Local;
}

void TFormDaneKontaktu::ButtonOkClick()
{
    readTexts();
    if (const Sprawdzenie refused = rules_.ok()) {
        showKomunikat(this, *refused);
        return;
    }
    accept();
}

}  // namespace data::forms
