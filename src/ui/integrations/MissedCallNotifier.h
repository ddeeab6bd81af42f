#pragma once
// One desktop notification per missed call (org.freedesktop.Notifications, normal urgency,
// the server's own time-out), each its own so that none replaces another. The session bus is
// opened at the first missed call only. A notification's action brings the telephone to the
// front.
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <deque>
#include <functional>

namespace ui {

class DesktopNotification;

class MissedCallNotifier : public QObject {
    Q_OBJECT
public:
    using BusSource = std::function<QDBusConnection()>;
    // The notifications kept for their action; older ones stay on the desktop without it.
    static constexpr std::size_t kKept = 20;

    explicit MissedCallNotifier(BusSource bus, QObject* parent = nullptr);
    ~MissedCallNotifier() override;

    void notify(const QString& summary, const QString& body);
    std::size_t kept() const { return shown_.size(); }

signals:
    void activated();

private:
    BusSource bus_;
    std::deque<DesktopNotification*> shown_;  // children of this object
};

}  // namespace ui
