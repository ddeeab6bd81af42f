#include "data/forms/Unitimportcsv.h"

#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "data/forms/FormText.h"
#include "ui/kit/GridCellPainter.h"

namespace data::forms {

namespace {

struct Separator {
    char c;
    const char* name;
};
constexpr Separator kSeparators[] = {{';', "średnik ( ; )"}, {',', "przecinek ( , )"}, {'\t', "tabulator"}};

struct Encoding {
    CsvEncoding e;
    const char* name;
};
constexpr Encoding kEncodings[] = {
    {CsvEncoding::Utf8, "UTF-8"}, {CsvEncoding::Utf16, "UTF-16"}, {CsvEncoding::Windows1250, "Windows-1250"}};

}  // namespace

void CsvTableModel::setTable(ImportCsv* csv)
{
    beginResetModel();
    csv_ = csv;
    endResetModel();
}

int CsvTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || csv_ == nullptr ? 0 : static_cast<int>(csv_->rowCount());
}

int CsvTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || csv_ == nullptr ? 0 : static_cast<int>(csv_->columnCount());
}

QVariant CsvTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || csv_ == nullptr) {
        return {};
    }
    const auto row = static_cast<std::size_t>(index.row());
    if (role == Qt::DisplayRole) {
        return qs(csv_->cell(row, static_cast<std::size_t>(index.column())));
    }
    if (role == Qt::ForegroundRole && !csv_->isIncluded(row)) {
        return QColor(0x99, 0x99, 0x99);
    }
    return {};
}

QVariant CsvTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (csv_ == nullptr || section < 0) {
        return {};
    }
    const auto s = static_cast<std::size_t>(section);
    if (role == Qt::DisplayRole) {
        if (orientation == Qt::Vertical) {
            return csv_->isIncluded(s) ? QString::number(section + 1) : qs(ImportCsv::kSkippedRow);
        }
        return qs(csv_->header(s));
    }
    if (role == Qt::FontRole && orientation == Qt::Horizontal && !csv_->header(s).empty()) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

void CsvTableModel::headersChanged(Qt::Orientation orientation, int section)
{
    emit headerDataChanged(orientation, section, section);
    if (orientation == Qt::Vertical) {
        emit dataChanged(index(section, 0), index(section, columnCount() - 1));
    }
}

TFormImportCSV::TFormImportCSV(QWidget* parent)
    : QDialog(parent),
      LabelHint(new QLabel(qs(ImportCsv::kHint), this)),
      CBSeparator(new QComboBox(this)),
      CBKodowanie(new QComboBox(this)),
      DrawGrid(new QTableView(this)),
      PopupMenuImport(new QMenu(this)),
      ButtonOk(new QPushButton(QStringLiteral("OK"), this)),
      ButtonCancel(new QPushButton(QStringLiteral("Anuluj"), this)),
      model_(new CsvTableModel(this))
{
    setWindowTitle(QStringLiteral("Import z pliku CSV"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    LabelHint->setWordWrap(true);
    for (const Separator& s : kSeparators) {
        CBSeparator->addItem(QString::fromUtf8(s.name));
    }
    for (const Encoding& e : kEncodings) {
        CBKodowanie->addItem(QString::fromUtf8(e.name));
    }
    for (std::size_t t = 0; t < kCsvColumnNames.size(); ++t) {
        QAction* item = PopupMenuImport->addAction(qs(kCsvColumnNames[t]));
        connect(item, &QAction::triggered, this,
                [this, t] { chooseColumnType(menuColumn_, static_cast<CsvColumn>(t)); });
        if (t == 0 || t == static_cast<std::size_t>(CsvColumn::Email) ||
            t == static_cast<std::size_t>(CsvColumn::Other)) {
            PopupMenuImport->addSeparator();
        }
    }

    DrawGrid->setModel(model_);
    DrawGrid->setItemDelegate(new ui::kit::GridCellDelegate(DrawGrid));
    DrawGrid->setSelectionMode(QAbstractItemView::NoSelection);
    DrawGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DrawGrid->setWordWrap(false);
    DrawGrid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    DrawGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DrawGrid->verticalHeader()->setSectionsClickable(true);
    DrawGrid->verticalHeader()->setMinimumWidth(fontMetrics().horizontalAdvance(qs(ImportCsv::kSkippedRow)) +
                                                12);
    DrawGrid->horizontalHeader()->setSectionsClickable(true);
    DrawGrid->horizontalHeader()->setDefaultSectionSize(110);
    DrawGrid->horizontalHeader()->setMinimumSectionSize(60);
    DrawGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("Separator pól:"), this));
    choices->addWidget(CBSeparator);
    choices->addSpacing(16);
    choices->addWidget(new QLabel(QStringLiteral("Kodowanie znaków:"), this));
    choices->addWidget(CBKodowanie);
    choices->addStretch();
    QHBoxLayout* buttons = okCancelRow(ButtonOk, ButtonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabelHint);
    layout->addLayout(choices);
    layout->addWidget(DrawGrid, 1);
    layout->addLayout(buttons);
    resize(760, 460);

    connect(DrawGrid->verticalHeader(), &QHeaderView::sectionClicked, this, &TFormImportCSV::toggleRow);
    connect(DrawGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        menuColumn_ = column;
        PopupMenuImport->popup(QCursor::pos());
    });
    connect(CBSeparator, &QComboBox::activated, this, &TFormImportCSV::reread);
    connect(CBKodowanie, &QComboBox::activated, this, &TFormImportCSV::reread);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormImportCSV::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormImportCSV::~TFormImportCSV() = default;

CsvRead::Status TFormImportCSV::openFor(std::string fileBytes, KsiazkaTel& importList)
{
    importList_ = &importList;
    model_->setTable(nullptr);
    csv_ = std::make_unique<ImportCsv>(std::move(fileBytes));
    if (csv_->status() != CsvRead::Status::Ok) {
        return csv_->status();
    }
    model_->setTable(csv_.get());
    showChoices();
    openDialog(this, Qt::WindowModal);
    return CsvRead::Status::Ok;
}

void TFormImportCSV::showChoices()
{
    for (int i = 0; i < CBSeparator->count(); ++i) {
        if (kSeparators[i].c == csv_->separator()) {
            CBSeparator->setCurrentIndex(i);
        }
    }
    for (int i = 0; i < CBKodowanie->count(); ++i) {
        if (kEncodings[i].e == csv_->encoding()) {
            CBKodowanie->setCurrentIndex(i);
        }
    }
}

void TFormImportCSV::reread()
{
    if (!csv_) {
        return;
    }
    model_->setTable(nullptr);
    csv_->reread({kSeparators[CBSeparator->currentIndex()].c, kEncodings[CBKodowanie->currentIndex()].e});
    model_->setTable(csv_.get());
    showChoices();
}

void TFormImportCSV::chooseColumnType(int column, CsvColumn type)
{
    if (!csv_ || column < 0) {
        return;
    }
    csv_->setColumnType(static_cast<std::size_t>(column), type);
    model_->headersChanged(Qt::Horizontal, column);
}

void TFormImportCSV::toggleRow(int row)
{
    if (!csv_ || row < 0) {
        return;
    }
    csv_->toggleRow(static_cast<std::size_t>(row));
    model_->headersChanged(Qt::Vertical, row);
}

void TFormImportCSV::ButtonOkClick()
{
    if (!csv_ || importList_ == nullptr) {
        reject();
        return;
    }
    const ImportCsv::Result r = csv_->buildContacts(*importList_);
    if (r.noNameColumn) {
        showKomunikat(this, komunikat("Informacja", ImportCsv::kNoNameColumn, KomunikatIcon::Warning));
        return;
    }
    const std::string text = ImportCsv::reportText(r.imported);
    showKomunikat(parentWidget() != nullptr ? parentWidget() : this,
                  komunikat(ImportCsv::kReportCaption, text, KomunikatIcon::Information));
    emit reported(qs(text));
    accept();
}

}  // namespace data::forms
