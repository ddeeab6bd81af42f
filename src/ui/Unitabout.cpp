#include "ui/Unitabout.h"

#include <QLabel>
#include <QPushButton>

#include "pbx/PbxDefaults.h"

namespace ui {

QString aboutText(const std::string& pbxVersion)
{
    QString text = QStringLiteral("Wersja programu: %1.%2\n").arg(pbx::kClientMajor).arg(pbx::kClientMinor);
    text += pbxVersion.empty()
                ? QStringLiteral("Centrali nie wykryto")
                : QStringLiteral("Wersja centrali: %1").arg(QString::fromStdString(pbxVersion));
    text += QStringLiteral("\n\nVKL System\nTelefon wirtualny dla central VKL\n\nRovizov dla systemu Linux");
    return text;
}

TFormAbout::TFormAbout(QWidget* parent)
    : QDialog(parent),
      Label(new QLabel(this)),
      ButtonOk(new QPushButton(QStringLiteral("OK"), this)),
      Label1(new QLabel(QStringLiteral("Rovizov"), this))
{
    setWindowTitle(QStringLiteral("O programie"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(306, 195);
    QFont big = Label1->font();
    big.setPixelSize(22);
    big.setBold(true);
    Label1->setFont(big);
    Label1->setGeometry(16, 10, 274, 30);
    Label->setWordWrap(true);
    Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label->setGeometry(16, 46, 274, 106);
    ButtonOk->setGeometry(115, 160, 75, 25);
    ButtonOk->setDefault(true);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormAbout::openWith(const std::string& pbxVersion)
{
    Label->setText(aboutText(pbxVersion));
    open();
}

}  // namespace ui
