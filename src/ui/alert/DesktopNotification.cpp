#include "ui/alert/DesktopNotification.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace ui {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDefaultAction = QStringLiteral("default");

QDBusMessage call(const QString& method)
{
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

}  // namespace

DesktopNotification::DesktopNotification(QDBusConnection bus, QObject* parent, NotificationStyle style)
    : QObject(parent), bus_(bus), style_(style)
{
    bus_.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                 SLOT(onActionInvoked(quint32, QString)));
    bus_.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                 SLOT(onClosed(quint32, quint32)));
    // Whether the body may carry markup decides whether its text is escaped.
    auto* caps = new QDBusPendingCallWatcher(bus_.asyncCall(call(QStringLiteral("GetCapabilities"))), this);
    connect(caps, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<QStringList> reply = *w;
        if (!reply.isError()) {
            markup_ = reply.value().contains(QStringLiteral("body-markup"));
        }
        w->deleteLater();
    });
}

void DesktopNotification::show(const QString& summary, const QString& body)
{
    withdrawWanted_ = false;
    if (waiting_) {
        next_ = {summary, body};  // replaces the one on its way once its id is known
        return;
    }
    notify(summary, body);
}

void DesktopNotification::withdraw()
{
    next_.reset();
    if (waiting_) {
        withdrawWanted_ = true;
        return;
    }
    if (id_ != 0) {
        close(id_);
        id_ = 0;
    }
}

void DesktopNotification::notify(const QString& summary, const QString& body)
{
    QDBusMessage m = call(QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(style_.urgency));
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("rovizov"));
    m << QStringLiteral("RovizovVKL") << id_ << QStringLiteral("rovizov") << summary << bodyText(body)
      << QStringList{kDefaultAction, QStringLiteral("Pokaż telefon")} << hints << style_.expireMs;
    waiting_ = true;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(m), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &DesktopNotification::notified);
}

void DesktopNotification::notified(QDBusPendingCallWatcher* w)
{
    w->deleteLater();
    waiting_ = false;
    const QDBusPendingReply<quint32> reply = *w;
    if (reply.isError()) {
        id_ = 0;
        withdrawWanted_ = false;
        next_.reset();
        emit failed();
        return;
    }
    id_ = reply.value();
    if (withdrawWanted_) {
        withdrawWanted_ = false;
        withdraw();
    } else if (next_) {
        const auto [summary, body] = *next_;
        next_.reset();
        notify(summary, body);
    }
}

void DesktopNotification::close(quint32 id)
{
    QDBusMessage m = call(QStringLiteral("CloseNotification"));
    m << id;
    bus_.asyncCall(m);
}

QString DesktopNotification::bodyText(const QString& body) const
{
    return markup_ ? body.toHtmlEscaped() : body;
}

void DesktopNotification::onActionInvoked(quint32 id, const QString& action)
{
    if (id != 0 && id == id_ && action == kDefaultAction) {
        emit activated();
    }
}

void DesktopNotification::onClosed(quint32 id, quint32)
{
    if (id != 0 && id == id_) {
        id_ = 0;
    }
}

}  // namespace ui
