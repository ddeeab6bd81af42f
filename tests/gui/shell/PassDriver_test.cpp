// The pass driver: passes on socket readiness, at the brain's deadline and after input, and
// never otherwise.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>

#include "ui/PassDriver.h"

namespace guitest {
namespace {

class PassDriverTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(::socketpair(AF_UNIX, SOCK_DGRAM, 0, pair_), 0); }
    void TearDown() override
    {
        ::close(pair_[0]);
        ::close(pair_[1]);
    }

    ui::PassDriver& driver()
    {
        if (!driver_) {
            driver_ = std::make_unique<ui::PassDriver>(
                ui::PassSource{[this] {
                                   ++passes_;
                                   char b[16];
                                   while (::recv(pair_[0], b, sizeof b, MSG_DONTWAIT) > 0) {
                                   }
                               },
                               [this] { return clock_.now() + wakeIn_; }, [this] { return fds_; }},
                clock_);
        }
        return *driver_;
    }
    // Lets the event loop run what is waiting, a bounded number of times.
    void settle()
    {
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
        }
    }

    platform::FakeClock clock_;
    int pair_[2] = {-1, -1};
    int passes_ = 0;
    std::uint32_t wakeIn_ = 60000;
    std::vector<int> fds_;
    std::unique_ptr<ui::PassDriver> driver_;
};

TEST_F(PassDriverTest, InputRequestsShareOnePass)
{
    driver().start();
    settle();
    ASSERT_EQ(passes_, 1);
    driver().requestPass();
    driver().requestPass();
    driver().requestPass();
    settle();
    EXPECT_EQ(passes_, 2);
    settle();
    EXPECT_EQ(passes_, 2);  // nothing due: no more passes
}

TEST_F(PassDriverTest, DeadlineArmsOneTimerFromTheBrainsClock)
{
    wakeIn_ = 4321;
    driver().start();
    settle();
    const int armed = driver().armedDelayMs();
    EXPECT_GT(armed, 4000);
    EXPECT_LE(armed, 4321);
    wakeIn_ = 0;  // work due at once: the pass follows without waiting
    driver().requestPass();
    settle();
    EXPECT_GT(passes_, 2);
    wakeIn_ = 60000;
    driver().stop();
    EXPECT_EQ(driver().armedDelayMs(), -1);
}

TEST_F(PassDriverTest, ReadableSocketRunsAPass)
{
    fds_ = {pair_[0]};
    driver().start();
    settle();
    ASSERT_EQ(driver().watchedFds(), fds_);
    const int before = passes_;
    ASSERT_EQ(::send(pair_[1], "x", 1, 0), 1);
    for (int i = 0; i < 200 && passes_ == before; ++i) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    EXPECT_EQ(passes_, before + 1);
    // The set changes with the brain's sockets.
    fds_ = {};
    driver().requestPass();
    settle();
    EXPECT_TRUE(driver().watchedFds().empty());
}

}  // namespace
}  // namespace guitest
