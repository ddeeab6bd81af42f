#include "app/UpdateCheck.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/FakeUpdateServer.h"
#include "app/PhoneServices.h"
#include "platform/Socket.h"

namespace app {
namespace {

// Steps the check and the server in turns; false when `done` never held.
template <typename Done>
bool pump(UpdateCheck& check, test::FakeUpdateServer& server, Done done)
{
    for (int i = 0; i < 2000 && !done(); ++i) {
        check.poll();
        server.step();
        const std::vector<int> fds = check.fds();
        platform::waitReadable(fds.data(), fds.size(), 1);
    }
    return done();
}

TEST(UpdateCheckTest, ReportsBothVersionsAndEndsWhenTheServerCloses)
{
    platform::FakeClock clock;
    test::FakeUpdateServer server;
    UpdateCheck check(clock, "127.0.0.1", server.port());
    PhoneServices services(check, {});
    EXPECT_FALSE(services.nextDue(clock.now()));

    services.firmwareSupported("1.7");
    EXPECT_TRUE(check.running());
    EXPECT_EQ(services.nextDue(clock.now()), clock.now() + UpdateCheck::kStepMs);
    ASSERT_TRUE(pump(check, server, [&] { return server.requestComplete(); }));
    EXPECT_EQ(
        server.request,
        "GET /telekomunikacja/vklsx20/update_auto.php?s=t&v=1.4&cf=1.7 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");

    const std::string answer = "HTTP/1.1 200 OK\r\n\r\n";
    server.peer->send(answer.data(), answer.size());
    server.peer.reset();  // the server closes: the exchange is over
    EXPECT_TRUE(pump(check, server, [&] { return !check.running(); }));
    EXPECT_FALSE(services.nextDue(clock.now()));
}

TEST(UpdateCheckTest, ASilentServerIsGivenUpAfterTheTimeBound)
{
    platform::FakeClock clock;
    test::FakeUpdateServer server;
    UpdateCheck check(clock, "127.0.0.1", server.port(), 1000);
    check.start("1.7");
    ASSERT_TRUE(pump(check, server, [&] { return server.requestComplete(); }));
    check.poll();
    EXPECT_TRUE(check.running());  // connected, the server keeps quiet

    clock.advance(1001);
    check.poll();
    EXPECT_FALSE(check.running());
}

TEST(UpdateCheckTest, ReportsBeyondTheBoundAreDropped)
{
    platform::FakeClock clock;
    test::FakeUpdateServer server;
    UpdateCheck check(clock, "127.0.0.1", server.port());
    for (std::size_t i = 0; i < UpdateCheck::kMaxRunning + 2; ++i) {
        check.start("1.7");
    }
    EXPECT_EQ(check.started(), UpdateCheck::kMaxRunning);
}

TEST(PhoneServicesTest, GlobalBookHooksAreOptional)
{
    platform::FakeClock clock;
    UpdateCheck check(clock, "127.0.0.1", 9);
    int starts = 0;
    int stops = 0;
    PhoneServices wired(check, {[&] { ++starts; }, [&] { ++stops; }});
    wired.startGlobalBook();
    wired.stopGlobalBook();
    wired.stopGlobalBook();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 2);

    PhoneServices bare(check, {});
    bare.startGlobalBook();  // nothing wired: nothing happens
    bare.stopGlobalBook();
}

}  // namespace
}  // namespace app
