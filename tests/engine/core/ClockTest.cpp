#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class ClockTest : public testing_support::EngineTest {};

TEST_F(ClockTest, SetClockRunsWithFrameTimeAndJumps) {
    const DateTime start(2026, 12, 20, 13, 35, 24, DateTimeKind::Utc);
    Clock::SetNow(start);
    EXPECT_EQ(Clock::UtcNow(), start);
    Frame();   // the first frame takes no time
    Frames(600);  // 60 s at 0.1 s a frame
    EXPECT_EQ(Clock::UtcNow(), start.AddSeconds(60));
    Clock::Advance(TimeSpan::FromHours(8));
    EXPECT_EQ(DateTime::UtcNow(), start.AddSeconds(60).AddHours(8));  // everyone reads the game clock

    Reset(FRAME);  // a new engine goes back to the system clock
    EXPECT_FALSE(Clock::IsSet());
    EXPECT_GT(Clock::UtcNow().Year(), 2000);
}

}  // namespace
