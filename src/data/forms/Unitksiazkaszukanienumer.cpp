#include "data/forms/Unitksiazkaszukanienumer.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/NotatkaPopup.h"
#include "data/forms/FormText.h"
#include "ui/kit/GridCellPainter.h"

namespace data::forms {

TFormKsiazkaSzukanieNumer::TFormKsiazkaSzukanieNumer(QWidget* parent)
    : QDialog(parent),
      LabelKontakt(new QLabel(this)),
      DrawGrid(new QTableWidget(0, 3, this)),
      ButtonOk(new QPushButton(QStringLiteral("OK"), this)),
      ButtonAnuluj(new QPushButton(QStringLiteral("Anuluj"), this))
{
    setWindowTitle(qs(KsiazkaSzukanieNumerDialog::kCaption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont bold = LabelKontakt->font();
    bold.setBold(true);
    LabelKontakt->setFont(bold);

    DrawGrid->setHorizontalHeaderLabels(
        {QStringLiteral("L.p."), QStringLiteral("Opis"), QStringLiteral("Numer")});
    DrawGrid->setItemDelegate(new ui::kit::GridCellDelegate(DrawGrid));
    DrawGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DrawGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DrawGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DrawGrid->setShowGrid(false);
    DrawGrid->verticalHeader()->hide();
    DrawGrid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    DrawGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    DrawGrid->horizontalHeader()->setStretchLastSection(true);
    DrawGrid->horizontalHeader()->setHighlightSections(false);
    for (int c = 0; c < 3; ++c) {
        DrawGrid->setColumnWidth(c, KsiazkaSzukanieNumerDialog::kColumnWidths[c]);
    }

    QHBoxLayout* buttons = okCancelRow(ButtonOk, ButtonAnuluj);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabelKontakt);
    layout->addWidget(DrawGrid, 1);
    layout->addLayout(buttons);
    resize(300, 260);

    connect(ButtonOk, &QPushButton::clicked, this, &TFormKsiazkaSzukanieNumer::choose);
    connect(DrawGrid, &QTableWidget::cellDoubleClicked, this, &TFormKsiazkaSzukanieNumer::choose);
    connect(ButtonAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormKsiazkaSzukanieNumer::openFor(const Kontakt& contact, Ograniczenie restriction)
{
    rules_.open(contact, restriction);
    chosen_.clear();
    LabelKontakt->setText(qs(notePopupTitle(contact)));
    const std::vector<Numer>& numbers = rules_.numbers();
    DrawGrid->setRowCount(static_cast<int>(numbers.size()));
    for (int r = 0; r < static_cast<int>(numbers.size()); ++r) {
        DrawGrid->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        DrawGrid->setItem(r, 1, new QTableWidgetItem(qs(numbers[static_cast<std::size_t>(r)].description)));
        DrawGrid->setItem(r, 2, new QTableWidgetItem(qs(numbers[static_cast<std::size_t>(r)].number)));
    }
    if (!numbers.empty()) {
        DrawGrid->selectRow(0);
    }
    DrawGrid->setFocus();
    openDialog(this, Qt::WindowModal);
}

void TFormKsiazkaSzukanieNumer::choose()
{
    const QList<QTableWidgetSelectionRange> ranges = DrawGrid->selectedRanges();
    const std::string number = rules_.choose(ranges.isEmpty() ? -1 : ranges.front().topRow());
    if (number.empty()) {
        return;
    }
    chosen_ = qs(number);
    accept();
}

}  // namespace data::forms
