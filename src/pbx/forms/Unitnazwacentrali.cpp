#include "pbx/forms/Unitnazwacentrali.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "pbx/forms/DeviceListModel.h"
#include "ui/kit/GridCellPainter.h"
#include "ui/kit/Messageboxunit.h"

namespace pbx::forms {

QString upperAsciiName(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c >= u'a' && c <= u'z') {
            c = QChar(c.unicode() - u'a' + u'A');
        }
    }
    return out;
}

bool nameAllowed(const QString& upperName)
{
    const QString allowed = QString::fromLatin1(kAllowedNameChars);
    for (QChar c : upperName) {
        if (!allowed.contains(c)) {
            return false;
        }
    }
    return true;
}

TFormNazwaCentrali::TFormNazwaCentrali(const Lista_urzadzen& list, QWidget* parent)
    : QDialog(parent),
      DrawGrid(new QTableView(this)),
      ButtonCopy(new QPushButton(QStringLiteral("Wybierz centralę"), this)),
      EditNazwaCentrali(new QLineEdit(this)),
      ButtonOk(new QPushButton(QStringLiteral("OK"), this)),
      ButtonCancel(new QPushButton(QStringLiteral("Anuluj"), this)),
      list_(list),
      model_(new DeviceListModel(list, this)),
      Label1(new QLabel(QStringLiteral("Podaj nazwę obsługiwanej centrali"), this)),
      Label2(new QLabel(QStringLiteral("Lista central znalezionych w sieci"), this)),
      Bevel1(new QFrame(this)),
      errorBox_(new ui::kit::TFormMessageBox(this))
{
    setWindowTitle(QStringLiteral("Wybór obsługiwanej centrali"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(388, 232);

    Label2->setGeometry(8, 6, 372, 16);
    Bevel1->setFrameShape(QFrame::StyledPanel);
    Bevel1->setGeometry(8, 24, 372, 112);
    DrawGrid->setParent(Bevel1);
    DrawGrid->setGeometry(4, 4, 364, 104);
    DrawGrid->setModel(model_);
    DrawGrid->setItemDelegate(new ui::kit::GridCellDelegate(DrawGrid));
    DrawGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DrawGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DrawGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DrawGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DrawGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DrawGrid->verticalHeader()->hide();
    DrawGrid->setShowGrid(true);
    const int rowHeight = DrawGrid->fontMetrics().height() + 4;
    DrawGrid->verticalHeader()->setDefaultSectionSize(rowHeight);
    DrawGrid->horizontalHeader()->setFixedHeight(rowHeight);
    DrawGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DrawGrid->setColumnWidth(0, 40);
    DrawGrid->setColumnWidth(1, 120);
    DrawGrid->horizontalHeader()->setStretchLastSection(true);

    ButtonCopy->setGeometry(8, 142, 120, 25);
    Label1->setGeometry(8, 176, 200, 16);
    EditNazwaCentrali->setGeometry(8, 194, 200, 23);
    EditNazwaCentrali->setMaxLength(kNameChars);
    ButtonCancel->setGeometry(224, 194, 75, 25);
    ButtonOk->setGeometry(305, 194, 75, 25);
    ButtonOk->setDefault(true);

    connect(ButtonCopy, &QPushButton::clicked, this, &TFormNazwaCentrali::ButtonCopyClick);
    connect(DrawGrid, &QTableView::doubleClicked, this, &TFormNazwaCentrali::ButtonCopyClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormNazwaCentrali::ButtonOkClick);
}

TFormNazwaCentrali::~TFormNazwaCentrali() = default;

void TFormNazwaCentrali::openFor(const QString& currentName)
{
    EditNazwaCentrali->setText(currentName);
    EditNazwaCentrali->setSelection(0, kNameChars);
    EditNazwaCentrali->setFocus();
    refresh();
    setWindowModality(Qt::ApplicationModal);
    open();
}

QString TFormNazwaCentrali::name() const
{
    return EditNazwaCentrali->text();
}

void TFormNazwaCentrali::refresh()
{
    const int keep = selectedEntry();
    model_->reload();
    const QString wanted = EditNazwaCentrali->text();
    int select = -1;
    if (!wanted.isEmpty()) {
        for (int i = 0; i < list_.count(); ++i) {
            if (QString::fromStdString(list_.name(i)).trimmed() == wanted) {
                select = i;
                break;
            }
        }
    }
    if (select < 0 && keep >= 0 && keep < list_.count()) {
        select = keep;  // the row the user picked stays picked while the list refreshes
    }
    if (select >= 0) {
        DrawGrid->selectRow(select);
    }
}

int TFormNazwaCentrali::selectedEntry() const
{
    const QModelIndexList rows = DrawGrid->selectionModel() != nullptr
                                     ? DrawGrid->selectionModel()->selectedRows()
                                     : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void TFormNazwaCentrali::ButtonCopyClick()
{
    const int row = selectedEntry();
    if (list_.count() == 0 || row < 0 || row >= list_.count()) {
        return;
    }
    EditNazwaCentrali->setText(QString::fromStdString(list_.name(row)).trimmed());
}

void TFormNazwaCentrali::ButtonOkClick()
{
    if (EditNazwaCentrali->text().isEmpty()) {
        return;
    }
    const QString upper = upperAsciiName(EditNazwaCentrali->text());
    EditNazwaCentrali->setText(upper);
    if (!nameAllowed(upper)) {
        errorBox_->showMessage(QStringLiteral("Dozwolone znaki to liczby, litery oraz znak -"),
                               QStringLiteral("Niedowzolone znaki w nazwie centrali"),
                               ui::kit::mb::Ok | ui::kit::mb::IconError, true);
        return;
    }
    accept();
}

}  // namespace pbx::forms
