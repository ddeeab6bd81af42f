#include "data/forms/Unitimport.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "data/Csv_reader.h"
#include "data/Import_csv.h"
#include "data/Import_lista.h"
#include "data/Import_vcard.h"
#include "data/Outlookcontacts.h"
#include "data/forms/FormText.h"
#include "data/forms/Unitimportcsv.h"
#include "ui/kit/GridCellPainter.h"

namespace data::forms {

ImportListModel::ImportListModel(const KsiazkaTel& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list), rows_(list.viewCount())
{
}

int ImportListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int ImportListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ImportLista::kColumns;
}

QVariant ImportListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole) {
        return {};
    }
    if (index.column() == 0) {
        return index.row() + 1;
    }
    const std::optional<Kontakt> c = list_.viewEntry(index.row());
    return c ? QVariant(qs(ImportLista::cellText(*c, index.column()))) : QVariant();
}

QVariant ImportListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    return qs(ImportLista::columnTitle(section));
}

void ImportListModel::reload()
{
    beginResetModel();
    rows_ = list_.viewCount();
    endResetModel();
}

TFormImport::TFormImport(KsiazkaTel& book, std::filesystem::path phoneBookFile, QWidget* parent)
    : QDialog(parent),
      ButtonImportMsOutlook(new QPushButton(QStringLiteral("Import z Microsoft Outlook"), this)),
      ButtonImportCSV(new QPushButton(QStringLiteral("Import z pliku CSV"), this)),
      ButtonImportVcard(new QPushButton(QStringLiteral("Import z pliku vCard"), this)),
      DrawGridKsiazka(new QTableView(this)),
      ButtonDodaj(new QPushButton(QStringLiteral("Dodaj kontakty"), this)),
      ButtonAnuluj(new QPushButton(QStringLiteral("Anuluj"), this)),
      book_(book),
      phoneBookFile_(std::move(phoneBookFile)),
      model_(new ImportListModel(importList_, this)),
      csvWindow_(new TFormImportCSV(this)),
      chooseFile_([](QWidget* over, const QString& caption, const QString& filter) {
          return QFileDialog::getOpenFileName(over, caption, QString(), filter);
      })
{
    setWindowTitle(QStringLiteral("Importowanie kontaktów"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    DrawGridKsiazka->setModel(model_);
    DrawGridKsiazka->setItemDelegate(new ui::kit::GridCellDelegate(DrawGridKsiazka));
    DrawGridKsiazka->setSelectionBehavior(QAbstractItemView::SelectRows);
    DrawGridKsiazka->setSelectionMode(QAbstractItemView::SingleSelection);
    DrawGridKsiazka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DrawGridKsiazka->setShowGrid(false);
    DrawGridKsiazka->setWordWrap(false);
    DrawGridKsiazka->verticalHeader()->hide();
    DrawGridKsiazka->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    DrawGridKsiazka->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    DrawGridKsiazka->setColumnWidth(0, 40);
    for (int c = 1; c <= 3; ++c) {
        DrawGridKsiazka->setColumnWidth(c, 110);
    }
    DrawGridKsiazka->setColumnWidth(4, 150);
    for (int c = 5; c < ImportLista::kColumns; ++c) {
        DrawGridKsiazka->setColumnWidth(c, (c - 5) % 2 == 0 ? 90 : 125);  // description, number
    }

    auto* sources = new QHBoxLayout;
    sources->addWidget(ButtonImportMsOutlook);
    sources->addWidget(ButtonImportCSV);
    sources->addWidget(ButtonImportVcard);
    sources->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonDodaj);
    buttons->addWidget(ButtonAnuluj);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sources);
    layout->addWidget(DrawGridKsiazka, 1);
    layout->addLayout(buttons);
    resize(760, 420);

    connect(ButtonImportMsOutlook, &QPushButton::clicked, this, &TFormImport::ButtonImportMsOutlookClick);
    connect(ButtonImportCSV, &QPushButton::clicked, this, &TFormImport::ButtonImportCSVClick);
    connect(ButtonImportVcard, &QPushButton::clicked, this, &TFormImport::ButtonImportVcardClick);
    connect(ButtonDodaj, &QPushButton::clicked, this, &TFormImport::ButtonDodajClick);
    connect(ButtonAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(csvWindow_, &QDialog::finished, this, [this] { model_->reload(); });
}

TFormImport::~TFormImport() = default;

void TFormImport::openWindow()
{
    model_->reload();
    openDialog(this, Qt::WindowModal);
}

void TFormImport::ButtonImportMsOutlookClick()
{
    const bool ok = Outlookcontacts::importInto(importList_);
    model_->reload();
    if (!ok) {
        showKomunikat(this, komunikat("Błąd", Outlookcontacts::kFailure, KomunikatIcon::Error));
    }
}

void TFormImport::ButtonImportCSVClick()
{
    const QString file =
        chooseFile_(this, QStringLiteral("Import z pliku CSV"), QStringLiteral("Plik CSV (*.csv)"));
    if (file.isEmpty()) {
        return;
    }
    CsvFileBytes bytes = readCsvBytes(file.toStdString());
    if (!bytes.ok) {
        showKomunikat(this, komunikat("Błąd", ImportCsv::kFileError, KomunikatIcon::Error));
        return;
    }
    if (csvWindow_->openFor(std::move(bytes.bytes), importList_) == CsvRead::Status::UnsupportedEncoding) {
        showKomunikat(this, komunikat("Błąd", CsvRead::kUnsupportedEncoding, KomunikatIcon::Error));
    }
}

void TFormImport::ButtonImportVcardClick()
{
    const QString file = chooseFile_(this, QStringLiteral("Import z pliku vCard"),
                                     QStringLiteral("Plik vCard (*.vcf *.vcard)"));
    if (file.isEmpty()) {
        return;
    }
    const std::optional<ImportVcard::Result> r = ImportVcard::importInto(file.toStdString(), importList_);
    model_->reload();
    if (!r) {
        showKomunikat(this, komunikat("Błąd", ImportCsv::kFileError, KomunikatIcon::Error));
        return;
    }
    showKomunikat(this, komunikat(ImportCsv::kReportCaption, ImportCsv::reportText(r->imported),
                                  KomunikatIcon::Information));
}

void TFormImport::ButtonDodajClick()
{
    if (importList_.count() == 0) {
        showKomunikat(
            this, komunikat(ImportLista::kNothingCaption, ImportLista::kNothing, KomunikatIcon::Information));
        return;
    }
    ImportLista::addAll(importList_, book_);
    {
        const auto lock = book_.hold();
        book_.sort();
        book_.showAll();
    }
    if (!book_.save(phoneBookFile_)) {
        showKomunikat(this,
                      komunikat("Błąd", "Nie udało się zapisać książki kontaktowej", KomunikatIcon::Error));
        return;
    }
    accept();
}

}  // namespace data::forms
