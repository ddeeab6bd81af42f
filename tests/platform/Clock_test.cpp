#include "platform/Clock.h"

#include <gtest/gtest.h>

TEST(Ticks, DifferencesHoldAcrossTheWrap)
{
    struct Case {
        platform::Tick since;
        platform::Tick now;
        std::uint32_t passed;
    };
    const Case cases[] = {
        {1000, 1000, 0},
        {1000, 6000, 5000},
        {0xFFFFFF00u, 0x00000100u, 0x200},
        {0xFFFFFFFFu, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::ticksSince(c.now, c.since), c.passed);
        EXPECT_TRUE(platform::elapsed(c.now, c.since, c.passed));
        EXPECT_FALSE(platform::elapsed(c.now, c.since, c.passed + 1));
    }
}

TEST(FakeClock, MovesOnlyWhenTold)
{
    platform::FakeClock clock(0xFFFFFFF0u);
    const platform::Clock& c = clock;
    EXPECT_EQ(c.now(), 0xFFFFFFF0u);
    clock.advance(0x20);
    EXPECT_EQ(c.now(), 0x10u);
    clock.set(7);
    EXPECT_EQ(c.now(), 7u);
}
