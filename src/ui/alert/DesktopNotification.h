#pragma once
// The incoming-call alert as a desktop notification (org.freedesktop.Notifications), for
// desktops where a window cannot place itself or be see-through. One notification at a time:
// a changed call replaces it, the end of the call withdraws it, and its default action brings
// the telephone to the front. Every call is asynchronous, so the telephone never waits for the
// notification server.
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <optional>
#include <utility>

class QDBusPendingCallWatcher;

namespace ui {

// How a notification asks to be shown: the alert of a ringing call is critical and stays until
// the call ends; a notice (a missed call) is normal and goes when the server decides.
struct NotificationStyle {
    unsigned char urgency = 2;  // 0 low, 1 normal, 2 critical
    int expireMs = 0;           // 0 never, -1 the server's default
};

class DesktopNotification : public QObject {
    Q_OBJECT
public:
    explicit DesktopNotification(QDBusConnection bus, QObject* parent = nullptr,
                                 NotificationStyle style = {});

    // Shows (or replaces) the notification.
    void show(const QString& summary, const QString& body);
    void withdraw();

    // The server's id of the notification shown, 0 when none.
    quint32 id() const { return id_; }
    // A Notify is on its way.
    bool waiting() const { return waiting_; }

signals:
    void activated();
    // The server could not be reached (no notification service): the caller shows the alert
    // another way.
    void failed();

private slots:
    void onActionInvoked(quint32 id, const QString& action);
    void onClosed(quint32 id, quint32 reason);

private:
    void notify(const QString& summary, const QString& body);
    void notified(QDBusPendingCallWatcher* call);
    void close(quint32 id);
    QString bodyText(const QString& body) const;

    QDBusConnection bus_;
    NotificationStyle style_;
    quint32 id_ = 0;
    bool waiting_ = false;
    bool withdrawWanted_ = false;
    bool markup_ = true;  // until the server says otherwise
    std::optional<std::pair<QString, QString>> next_;
};

}  // namespace ui
