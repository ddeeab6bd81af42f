#include "ui/TrayIcon.h"

#include <QMenu>
#include <QSystemTrayIcon>

#include "ui/Pictures.h"
#include "ui/Trace.h"
#include "ui/integrations/TrayBadge.h"

namespace ui {

TrayIcon::TrayIcon(const QString& dataFolder, QMenu* menu, QObject* parent)
    : QObject(parent), icon_(new QSystemTrayIcon(this))
{
    const QIcon fallback = applicationIcon(dataFolder);
    for (int i = 0; i < static_cast<int>(icons_.size()); ++i) {
        const QImage picture = trayPicture(dataFolder, i);
        icons_[static_cast<std::size_t>(i)] =
            picture.isNull() ? fallback : QIcon(QPixmap::fromImage(picture));
    }
    icon_->setContextMenu(menu);
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick) {
            emit doubleClicked();
        } else if (reason == QSystemTrayIcon::Trigger) {
            emit clicked();
        } else if (reason == QSystemTrayIcon::Context) {
            emit menuOpening();
        }
    });
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::available() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool TrayIcon::shown() const
{
    return icon_->isVisible();
}

QRect TrayIcon::geometry() const
{
    return icon_->isVisible() ? icon_->geometry() : QRect();
}

void TrayIcon::setState(int picture, const QString& tip)
{
    if (picture < 0 || picture >= static_cast<int>(icons_.size())) {
        return;
    }
    picture_ = picture;
    tip_ = tip;
    icon_->setIcon(current());
    icon_->setToolTip(tip);
    if (!icon_->isVisible()) {
        icon_->show();
    }
    trace(QStringLiteral("tray %1 %2").arg(picture).arg(tip).toStdString());
}

void TrayIcon::readd()
{
    icon_->hide();
    icon_->setIcon(current());
    icon_->show();
}

void TrayIcon::setBadge(int count)
{
    badge_ = std::max(0, count);
    icon_->setIcon(current());
    trace(QStringLiteral("tray badge %1").arg(badge_).toStdString());
}

QIcon TrayIcon::current() const
{
    return badgedIcon(icons_[static_cast<std::size_t>(picture_)], badge_);
}

void TrayIcon::remove()
{
    icon_->hide();
}

}  // namespace ui
