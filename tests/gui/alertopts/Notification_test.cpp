// The alert as a desktop notification, against a notification server of the test's own on a
// private bus (a dbus-daemon started here; the user's session bus is never touched).
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVariantMap>

#include "Pump.h"
#include "app/AlertText.h"
#include "ui/alert/CallAlert.h"

namespace {

// A bus of our own: a dbus-daemon with a configuration that activates no services.
class PrivateBus {
public:
    PrivateBus()
    {
        const QString config = dir_.filePath(QStringLiteral("bus.conf"));
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly)) {
            return;
        }
        f.write(QStringLiteral(
                    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                    "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                    "<busconfig><type>session</type><listen>unix:path=%1</listen>"
                    "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                    "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                    .arg(dir_.filePath(QStringLiteral("socket")))
                    .toUtf8());
        f.close();
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                       QStringLiteral("--print-address=1")});
        if (daemon_.waitForStarted(5000) && daemon_.waitForReadyRead(5000)) {
            address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        }
    }
    ~PrivateBus()
    {
        for (const QString& name : names_) {
            QDBusConnection::disconnectFromBus(name);
        }
        daemon_.terminate();
        daemon_.waitForFinished(5000);
    }

    bool up() const { return !address_.isEmpty(); }
    QDBusConnection connect(const QString& name)
    {
        names_ << name;
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    QTemporaryDir dir_;
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

struct Notified {
    QString app;
    uint replaces;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    int timeout;
};

// The notification server's side, as much as the alert uses.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    explicit FakeNotifications(QDBusConnection bus) : bus_(bus) {}

    std::vector<Notified> notified;
    std::vector<uint> closed;

    void invoke(uint id, const QString& action)
    {
        QDBusMessage m = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                    QStringLiteral("org.freedesktop.Notifications"),
                                                    QStringLiteral("ActionInvoked"));
        m << id << action;
        bus_.send(m);
    }

public slots:
    uint Notify(const QString& app, uint replaces, const QString&, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout)
    {
        notified.push_back({app, replaces, summary, body, actions, hints, timeout});
        return replaces != 0 ? replaces : nextId_++;
    }
    void CloseNotification(uint id) { closed.push_back(id); }
    QStringList GetCapabilities() { return {QStringLiteral("body"), QStringLiteral("actions")}; }

private:
    QDBusConnection bus_;
    uint nextId_ = 7;
};

class NotificationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) {
            GTEST_SKIP() << "dbus-daemon is not installed";
        }
        ASSERT_TRUE(bus.up()) << "the private bus did not start";
    }

    // The server on its own connection, as a separate process would be.
    void startServer()
    {
        serverBus = std::make_unique<QDBusConnection>(bus.connect(QStringLiteral("server")));
        server = std::make_unique<FakeNotifications>(*serverBus);
        ASSERT_TRUE(serverBus->registerObject(QStringLiteral("/org/freedesktop/Notifications"), server.get(),
                                              QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(serverBus->registerService(QStringLiteral("org.freedesktop.Notifications")));
    }

    std::unique_ptr<ui::CallAlert> makeAlert()
    {
        const QDBusConnection client = bus.connect(QStringLiteral("client"));
        return std::make_unique<ui::CallAlert>(
            ui::CallAlert::Kind::Notification,
            ui::AlertDesktop{[] {
                                 return std::vector<app::AlertScreen>{{{0, 0, 800, 600}, {0, 0, 800, 570}}};
                             },
                             [] { return std::optional<app::Rect>(); }, [] { return false; }},
            [client] { return client; });
    }

    PrivateBus bus;
    std::unique_ptr<QDBusConnection> serverBus;
    std::unique_ptr<FakeNotifications> server;
};

TEST_F(NotificationTest, OneNotificationFollowsTheCallAndGoesWithIt)
{
    startServer();
    auto alert = makeAlert();
    alert->show("Dzwoni \f1bJan Kowalski\f0b", "");
    ASSERT_TRUE(guitest::pumpEvents([&] { return server->notified.size() == 1; }));
    const Notified& first = server->notified[0];
    EXPECT_EQ(first.app, QStringLiteral("RovizovVKL"));
    EXPECT_EQ(first.replaces, 0u);
    EXPECT_EQ(first.summary, QStringLiteral("Dzwoni Jan Kowalski"));
    EXPECT_EQ(first.body, QString());
    EXPECT_EQ(first.actions.value(0), QStringLiteral("default"));
    EXPECT_EQ(first.hints.value(QStringLiteral("urgency")).toInt(), 2);
    EXPECT_EQ(first.timeout, 0);
    ASSERT_TRUE(guitest::pumpEvents([&] { return alert->notification()->id() == 7; }));
    EXPECT_FALSE(alert->window().isVisible());

    // A waiting call comes: the same notification says more, rather than a second one.
    alert->show("Dzwoni Jan Kowalski", "Oczekuje - 500100200\r\n- 25");
    ASSERT_TRUE(guitest::pumpEvents([&] { return server->notified.size() == 2; }));
    EXPECT_EQ(server->notified[1].replaces, 7u);
    EXPECT_EQ(server->notified[1].body, QStringLiteral("Oczekuje - 500100200\n- 25"));

    // The call ends: withdrawn.
    alert->show("", "");
    ASSERT_TRUE(guitest::pumpEvents([&] { return !server->closed.empty(); }));
    EXPECT_EQ(server->closed, std::vector<uint>{7});
    EXPECT_EQ(alert->notification()->id(), 0u);
}

TEST_F(NotificationTest, AChangeOrTheEndBeforeTheServerAnsweredIsNotLost)
{
    startServer();
    auto alert = makeAlert();
    // Both before any answer: the second replaces the first once its id is known.
    alert->show("Dzwoni Jan", "");
    alert->show("Dzwoni Jan", "Oczekuje - 25");
    ASSERT_TRUE(guitest::pumpEvents([&] { return server->notified.size() == 2; }));
    EXPECT_EQ(server->notified[1].replaces, 7u);
    EXPECT_EQ(server->notified[1].body, QStringLiteral("Oczekuje - 25"));

    ASSERT_TRUE(guitest::pumpEvents([&] { return !alert->notification()->waiting(); }));
    alert->hide();
    // Shown and at once hidden (the call gave up): closed as soon as it has an id.
    alert->show("Dzwoni Ewa", "");
    alert->hide();
    ASSERT_TRUE(guitest::pumpEvents([&] { return server->closed.size() == 2; }));
    EXPECT_EQ(server->closed, (std::vector<uint>{7, 8}));
}

TEST_F(NotificationTest, ItsDefaultActionAsksForTheTelephone)
{
    startServer();
    auto alert = makeAlert();
    QSignalSpy activated(alert.get(), &ui::CallAlert::activated);
    alert->show("Dzwoni Jan", "");
    ASSERT_TRUE(guitest::pumpEvents([&] { return alert->notification()->id() == 7; }));
    server->invoke(99, QStringLiteral("default"));  // someone else's notification
    server->invoke(7, QStringLiteral("default"));
    ASSERT_TRUE(guitest::pumpEvents([&] { return activated.count() > 0; }));
    EXPECT_EQ(activated.count(), 1);
}

TEST_F(NotificationTest, WithoutANotificationServiceTheWindowStandsIn)
{
    auto alert = makeAlert();  // nobody owns the name on this bus
    alert->show("Dzwoni Jan", "");
    ASSERT_TRUE(guitest::pumpEvents([&] { return alert->window().isVisible(); }));
    EXPECT_EQ(alert->kind(), ui::CallAlert::Kind::Window);
    EXPECT_EQ(alert->window().combinedText(), app::alertCombinedText("Dzwoni Jan", ""));
    alert->hide();
}

}  // namespace

#include "Notification_test.moc"
