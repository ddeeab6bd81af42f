#include "data/forms/Uniteksport.h"

#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/forms/FormText.h"

namespace data::forms {

TFormEksport::TFormEksport(const KsiazkaTel& book, QWidget* parent)
    : QDialog(parent),
      RBLokalne(new QRadioButton(qs(EksportDialog::kRangeLocal))),
      RBGlobalne(new QRadioButton(qs(EksportDialog::kRangeGlobal))),
      RBWszystkie(new QRadioButton(qs(EksportDialog::kRangeAll))),
      RBVcard(new QRadioButton(qs(EksportDialog::kFormatVcard))),
      RBCsv(new QRadioButton(qs(EksportDialog::kFormatCsv))),
      ButtonOk(new QPushButton(QStringLiteral("OK"), this)),
      ButtonAnuluj(new QPushButton(QStringLiteral("Anuluj"), this)),
      book_(book),
      chooseFile_([](QWidget* over, const QString& caption, const QString& filter, const QString& suggested) {
          return QFileDialog::getSaveFileName(over, caption, suggested, filter);
      })
{
    setWindowTitle(qs(EksportDialog::kCaption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* range = new QGroupBox(qs(EksportDialog::kRangeGroup), this);
    auto* rangeLayout = new QVBoxLayout(range);
    for (QRadioButton* b : {RBLokalne, RBGlobalne, RBWszystkie}) {
        rangeLayout->addWidget(b);
    }
    auto* format = new QGroupBox(qs(EksportDialog::kFormatGroup), this);
    auto* formatLayout = new QVBoxLayout(format);
    formatLayout->addWidget(RBVcard);
    formatLayout->addWidget(RBCsv);
    formatLayout->addStretch();
    RBWszystkie->setChecked(true);
    RBVcard->setChecked(true);

    auto* groups = new QHBoxLayout;
    groups->addWidget(range);
    groups->addWidget(format);
    QHBoxLayout* buttons = okCancelRow(ButtonOk, ButtonAnuluj);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));

    connect(ButtonOk, &QPushButton::clicked, this, &TFormEksport::ButtonOkClick);
    connect(ButtonAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormEksport::openWindow()
{
    openDialog(this, Qt::WindowModal);
}

EksportZakres TFormEksport::range() const
{
    return RBLokalne->isChecked()    ? EksportZakres::Local
           : RBGlobalne->isChecked() ? EksportZakres::Global
                                     : EksportZakres::All;
}

EksportFormat TFormEksport::format() const
{
    return RBCsv->isChecked() ? EksportFormat::Csv : EksportFormat::Vcard;
}

void TFormEksport::ButtonOkClick()
{
    if (const Sprawdzenie nothing = EksportDialog::check(book_, range())) {
        showKomunikat(this, *nothing);
        return;
    }
    const EksportFormat f = format();
    const QString extension = qs(EksportDialog::extension(f));
    const QString file =
        chooseFile_(this, qs(EksportDialog::kCaption),
                    qs(f == EksportFormat::Vcard ? EksportDialog::kVcardFilter : EksportDialog::kCsvFilter),
                    QDir::home().filePath(QStringLiteral("kontakty.") + extension));
    if (file.isEmpty()) {
        return;
    }
    QString path = file;
    if (!path.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive)) {
        path += QLatin1Char('.') + extension;
    }
    const Komunikat report = EksportDialog::write(book_, range(), f, path.toStdString());
    showKomunikat(parentWidget() != nullptr ? parentWidget() : this, report);
    emit reported(qs(report.text));
    if (report.icon != KomunikatIcon::Error) {
        accept();
    }
}

}  // namespace data::forms
