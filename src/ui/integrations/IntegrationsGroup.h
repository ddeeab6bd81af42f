#pragma once
// The options window's "Integracje" group: the three switches of the desktop integrations,
// the screen-pop template and a short help. It only shows and returns values; the options
// window stores them with the rest on OK.
#include <QGroupBox>
#include <QString>

#include "app/IntegrationSettings.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace ui {

class IntegrationsGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit IntegrationsGroup(QWidget* parent = nullptr);

    void load(const app::IntegrationSettings& settings);
    app::IntegrationSettings values() const;
    // Why OK cannot store the values (a screen pop switched on with a template that cannot be
    // used); empty when they can be stored.
    QString fault() const;

    QCheckBox* CBNieodebrane;
    QCheckBox* CBScreenPop;
    QLineEdit* EditScreenPop;
    QCheckBox* CBDialSelection;
    QLabel* LabelPomoc;

private:
    void followSwitches();
};

}  // namespace ui
