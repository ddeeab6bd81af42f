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

#include "NotificationServer.h"
#include "Pump.h"
#include "app/AlertText.h"
#include "ui/alert/CallAlert.h"

namespace {

using guitest::FakeNotifications;
using guitest::Notified;
using guitest::PrivateBus;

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
