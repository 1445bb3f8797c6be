// The band helpers hand every band of a run to exactly one thread, run after run:
// back to back (helpers still looking for work), after they fell asleep, and with more
// bands than one run holds.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/render/BandWorkers.h"

namespace render_test {
namespace {

using engine::BandWorkers;

// Runs `count` bands and says whether each was painted exactly once, by its run.
bool EachBandOnce(BandWorkers& workers, int count) {
    std::vector<std::atomic<int>> painted(static_cast<std::size_t>(count));
    workers.Run(count, [&](int band) { painted[static_cast<std::size_t>(band)].fetch_add(1); });
    for (const auto& p : painted) {
        if (p.load() != 1) return false;
    }
    return true;
}

TEST(BandWorkersTest, RunsBackToBackPaintEachBandOnce) {
    BandWorkers workers(5);
    EXPECT_EQ(workers.Threads(), 6);
    int wrong = 0;
    // Counts that change from run to run, fewer and more bands than threads: a helper
    // still busy with one run's last band must not take a band of the next.
    for (int run = 0; run < 20000; ++run) wrong += EachBandOnce(workers, 1 + (run * 7) % 23) ? 0 : 1;
    EXPECT_EQ(wrong, 0);
}

TEST(BandWorkersTest, SleepingHelpersWakeForTheNextRun) {
    BandWorkers workers(3);
    std::atomic<int> onHelpers{0};
    const std::thread::id caller = std::this_thread::get_id();
    for (int round = 0; round < 5; ++round) {
        // Long enough for every helper to have gone to sleep.
        std::this_thread::sleep_for(BandWorkers::SPIN * 4);
        workers.Run(64, [&](int) {
            if (std::this_thread::get_id() != caller) onHelpers.fetch_add(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        });
    }
    // The caller alone would have painted all 320 bands had no helper woken.
    EXPECT_GT(onHelpers.load(), 0);
}

TEST(BandWorkersTest, MoreBandsThanOneRunHoldsAreAllPainted) {
    BandWorkers workers(2);
    EXPECT_TRUE(EachBandOnce(workers, 70000));
}

}  // namespace
}  // namespace render_test
