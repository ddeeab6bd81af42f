#pragma once
// The notification-area icon: its picture and tip follow the telephone's state; a double
// click brings the phone back, the context menu is TryMenu. Where the desktop has no
// notification area the object still keeps the state (and says so), and hiding to the tray
// becomes minimising.
#include <QIcon>
#include <QObject>
#include <QRect>
#include <QString>
#include <array>

class QMenu;
class QSystemTrayIcon;

namespace ui {

class TrayIcon : public QObject {
    Q_OBJECT
public:
    TrayIcon(const QString& dataFolder, QMenu* menu, QObject* parent = nullptr);
    ~TrayIcon() override;

    bool available() const;
    void setState(int picture, const QString& tip);
    // The count of unseen missed calls drawn on the picture; 0 for none.
    void setBadge(int count);
    int badge() const { return badge_; }
    // Removes the icon and adds it again (a new login), keeping picture and tip.
    void readd();
    void remove();

    int picture() const { return picture_; }
    QString tip() const { return tip_; }
    bool shown() const;
    // Where the icon is on the screen, when the desktop tells (empty otherwise).
    QRect geometry() const;

signals:
    void doubleClicked();
    void clicked();
    // The icon's menu is about to open (a right click).
    void menuOpening();

private:
    std::array<QIcon, 8> icons_;
    QSystemTrayIcon* icon_;
    int picture_ = 0;
    QString tip_;
    int badge_ = 0;
    QIcon current() const;
};

}  // namespace ui
