// On the frame clock a task's work is done when the Tick of the frame it falls due in
// returns, however slow the task or the machine: a seeded run sees it at the same frame
// every time.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/StandInScheduler.h"

namespace {

using platform::ads::StandInScheduler;
using namespace std::chrono_literals;

TEST(StandInSchedulerTest, OnTheFrameClockTheTasksDueByATickHaveRunWhenItReturns) {
    StandInScheduler::UseFrameClock();
    StandInScheduler::Tick(0.0);
    std::mutex mutex;
    std::vector<std::string> ran;
    auto task = [&](std::string name) {
        return [&, name] {
            std::this_thread::sleep_for(30ms);  // a slow machine
            std::lock_guard lock(mutex);
            ran.push_back(name);
        };
    };
    auto seen = [&] {
        std::lock_guard lock(mutex);
        return ran;
    };
    StandInScheduler::After(100ms, task("load b"));
    StandInScheduler::After(100ms, [&, follow = task("then b")] {
        {
            std::lock_guard lock(mutex);
            ran.push_back("load c");
        }
        StandInScheduler::After(0ms, follow);  // scheduled for the same moment
    });
    StandInScheduler::After(250ms, task("late"));

    StandInScheduler::Tick(0.05);
    EXPECT_EQ(seen(), std::vector<std::string>{});
    StandInScheduler::Tick(0.1);
    EXPECT_EQ(seen(), (std::vector<std::string>{"load b", "load c", "then b"}));
    StandInScheduler::Tick(0.2);
    EXPECT_EQ(seen().size(), 3u);
    StandInScheduler::Tick(0.3);
    EXPECT_EQ(seen(), (std::vector<std::string>{"load b", "load c", "then b", "late"}));

    // Scheduled between two Ticks (during a frame), even without delay: the next Tick's.
    StandInScheduler::After(0ms, task("opened"));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(seen().size(), 4u);
    StandInScheduler::Tick(0.3);
    EXPECT_EQ(seen().back(), "opened");
}

}  // namespace
