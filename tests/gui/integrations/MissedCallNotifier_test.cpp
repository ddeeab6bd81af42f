// Missed-call notifications against a notification server of the test's own on a private bus:
// one notification per missed call, none replacing another, normal urgency and the server's own
// time-out, and the action bringing the telephone to the front.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStandardPaths>

#include "NotificationServer.h"
#include "alertopts/Pump.h"
#include "ui/integrations/MissedCallNotifier.h"

namespace {

TEST(MissedCallNotifier, EachMissedCallIsANotificationOfItsOwn)
{
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) {
        GTEST_SKIP() << "dbus-daemon is not installed";
    }
    guitest::PrivateBus bus;
    ASSERT_TRUE(bus.up()) << "the private bus did not start";
    QDBusConnection serverBus = bus.connect(QStringLiteral("server"));
    guitest::FakeNotifications server(serverBus);
    ASSERT_TRUE(serverBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server,
                                         QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serverBus.registerService(QStringLiteral("org.freedesktop.Notifications")));

    const QDBusConnection client = bus.connect(QStringLiteral("client"));
    int busOpened = 0;
    ui::MissedCallNotifier notifier([&] {
        ++busOpened;
        return client;
    });
    EXPECT_EQ(busOpened, 0) << "the bus is opened at the first missed call, not before";
    QSignalSpy activated(&notifier, &ui::MissedCallNotifier::activated);
    notifier.notify(QStringLiteral("Nieodebrane połączenie"), QStringLiteral("Jan Kowalski\n601222333"));
    notifier.notify(QStringLiteral("Nieodebrane połączenie"), QStringLiteral("500100200"));
    ASSERT_TRUE(guitest::pumpEvents([&] { return server.notified.size() == 2; }));
    for (const guitest::Notified& n : server.notified) {
        EXPECT_EQ(n.replaces, 0u) << "a missed call replaced another";
        EXPECT_EQ(n.summary, QStringLiteral("Nieodebrane połączenie"));
        EXPECT_EQ(n.hints.value(QStringLiteral("urgency")).toInt(), 1);
        EXPECT_EQ(n.timeout, -1);
    }
    EXPECT_EQ(server.notified[0].body, QStringLiteral("Jan Kowalski\n601222333"));
    EXPECT_TRUE(server.closed.empty());

    // The second one's action (ids are given from 7 on).
    server.invoke(8, QStringLiteral("default"));
    ASSERT_TRUE(guitest::pumpEvents([&] { return activated.count() == 1; }));
}

TEST(MissedCallNotifier, WithoutANotificationServiceNothingIsKept)
{
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) {
        GTEST_SKIP() << "dbus-daemon is not installed";
    }
    guitest::PrivateBus bus;  // a bus where nobody serves notifications
    ASSERT_TRUE(bus.up()) << "the private bus did not start";
    const QDBusConnection client = bus.connect(QStringLiteral("lonely"));
    ui::MissedCallNotifier notifier([&] { return client; });
    notifier.notify(QStringLiteral("Nieodebrane połączenie"), QStringLiteral("601"));
    EXPECT_EQ(notifier.kept(), 1u);
    ASSERT_TRUE(guitest::pumpEvents([&] { return notifier.kept() == 0; }));
}

}  // namespace
