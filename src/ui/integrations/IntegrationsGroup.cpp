#include "ui/integrations/IntegrationsGroup.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/ScreenPop.h"

namespace ui {

IntegrationsGroup::IntegrationsGroup(QWidget* parent) : QGroupBox(QStringLiteral("Integracje"), parent)
{
    CBNieodebrane = new QCheckBox(QStringLiteral("Powiadamiaj o nieodebranych połączeniach"), this);
    CBScreenPop = new QCheckBox(
        QStringLiteral("Przy połączeniu przychodzącym uruchom program lub otwórz stronę:"), this);
    EditScreenPop = new QLineEdit(this);
    EditScreenPop->setMaxLength(static_cast<int>(app::kMaxTemplateBytes));
    EditScreenPop->setPlaceholderText(QStringLiteral("https://crm.firma.pl/szukaj?tel=%n"));
    CBDialSelection = new QCheckBox(QStringLiteral("Wybieraj numer zaznaczony w innym programie"), this);
    LabelPomoc = new QLabel(
        QStringLiteral(
            "%n to numer dzwoniącego, %c jego nazwa z książki. Program i jego argumenty oddziel spacjami; "
            "argument ze spacjami ujmij w cudzysłów \"...\" lub apostrofy '...'. Strona (adres zaczynający "
            "się od https://) otwiera się w przeglądarce. Numer zaznaczony w innym programie wybierasz "
            "poleceniem rovizov --dial-selection przypisanym do skrótu klawiszowego."),
        this);
    LabelPomoc->setWordWrap(true);
    LabelPomoc->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CBNieodebrane);
    layout->addWidget(CBScreenPop);
    layout->addWidget(EditScreenPop);
    layout->addWidget(CBDialSelection);
    layout->addWidget(LabelPomoc);
    connect(CBScreenPop, &QCheckBox::toggled, this, &IntegrationsGroup::followSwitches);
    followSwitches();
}

void IntegrationsGroup::load(const app::IntegrationSettings& s)
{
    CBNieodebrane->setChecked(s.missedCallNotices);
    CBScreenPop->setChecked(s.screenPop);
    EditScreenPop->setText(QString::fromStdString(s.screenPopTemplate));
    CBDialSelection->setChecked(s.dialSelection);
    followSwitches();
}

app::IntegrationSettings IntegrationsGroup::values() const
{
    app::IntegrationSettings s;
    s.missedCallNotices = CBNieodebrane->isChecked();
    s.screenPop = CBScreenPop->isChecked();
    s.screenPopTemplate = EditScreenPop->text().toStdString();
    s.dialSelection = CBDialSelection->isChecked();
    return s;
}

QString IntegrationsGroup::fault() const
{
    if (!CBScreenPop->isChecked()) {
        return {};
    }
    const app::ScreenPopTemplate t = app::parseScreenPopTemplate(EditScreenPop->text().toStdString());
    return QString::fromStdString(t.fault);
}

void IntegrationsGroup::followSwitches()
{
    EditScreenPop->setEnabled(CBScreenPop->isChecked());
}

}  // namespace ui
