#pragma once
// The incoming-call alert as the main window asks for it: the window beside the notification
// area where the desktop lets a window place itself and be see-through (X11), a desktop
// notification where it does not (Wayland). Should the notification service be missing, the
// window stands in.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "ui/alert/DesktopNotification.h"
#include "ui/alert/Unitalert.h"

namespace ui {

class CallAlert : public QObject {
    Q_OBJECT
public:
    enum class Kind { Window, Notification };
    // The kind the running desktop calls for.
    static Kind kindForPlatform(const QString& platformName);

    // `bus` is asked for only when the alert is a notification.
    CallAlert(Kind kind, AlertDesktop desktop, const std::function<QDBusConnection()>& bus,
              QObject* parent = nullptr);
    ~CallAlert() override;

    // Both texts empty hide the alert. The same texts again change nothing.
    void show(const std::string& first, const std::string& second);
    // Puts the alert away until the texts change.
    void hide();

    Kind kind() const { return kind_; }
    TFormAlert& window() { return *window_; }
    DesktopNotification* notification() const { return notification_.get(); }
    // What a notification says for the two texts: the first as its summary, the second as its
    // body (the second alone when there is no first), without the styled text's markers.
    static std::pair<QString, QString> notificationTexts(const std::string& first, const std::string& second);

signals:
    // The user clicked the alert or the notification's default action.
    void activated();

private:
    Kind kind_;
    AlertDesktop desktop_;
    std::unique_ptr<TFormAlert> window_;
    std::unique_ptr<DesktopNotification> notification_;
    std::string lastFirst_;  // the last texts asked for
    std::string lastSecond_;
};

}  // namespace ui
