/*
 * Exercises the worker pool and the main-thread queue. Pool tests submit tasks, wait through
 * WaitIdle, AwaitSubmitted, Stop or destruction, then read atomics the tasks changed. Queue tests
 * post actions, mostly from a worker thread, and check that they run during a drain, on the
 * draining thread. The queue and the main-thread identity are process-wide state, so tests that
 * change them must put them back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/threads/MainThreadQueue.h"
#include "engine/threads/WorkerPool.h"

using namespace engine;
using namespace std::chrono_literals;

TEST(WorkerPool, RunsEveryTaskOnItsThreads) {
    WorkerPool pool(3);
    EXPECT_EQ(pool.ThreadCount(), 3u);
    std::atomic<int> done{0};
    std::atomic<int> onCaller{0};
    const auto caller = std::this_thread::get_id();
    for (int i = 0; i < 500; ++i) {
        // The pool is declared before the counters and is destroyed after them, so these
        // by-reference captures rely on WaitIdle returning after the last task.
        pool.Submit([&] {
            if (std::this_thread::get_id() == caller) ++onCaller;
            ++done;
        });
    }
    pool.WaitIdle();
    EXPECT_EQ(done.load(), 500);
    EXPECT_EQ(onCaller.load(), 0);
}

TEST(WorkerPool, ThrowingTaskIsLoggedAndPoolCarriesOn) {
    LogCapture capture(LogCapture::Quiet);
    WorkerPool pool(1);
    std::atomic<bool> ran{false};
    // An exception that leaves a thread's function ends the process through std::terminate, so the
    // pool has to catch it around the task.
    pool.Submit([] { throw std::runtime_error("disk gone"); });
    pool.Submit([&] { ran = true; });
    pool.WaitIdle();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(capture.ContainsFragment(LogType::Exception, "disk gone"));
}

TEST(WorkerPool, DestructionFinishesQueuedWork) {
    std::atomic<int> done{0};
    {
        // The inner scope ends the pool's life before the count is read, while the counter
        // outlives the tasks that refer to it.
        WorkerPool pool(1);
        pool.Submit([] { std::this_thread::sleep_for(2ms); });  // lets the queue build up behind it
        for (int i = 0; i < 50; ++i) pool.Submit([&] { ++done; });
    }
    EXPECT_EQ(done.load(), 50);
}

TEST(WorkerPool, StopWaitsForOrdinaryWorkButLeavesAStuckAbandonableTaskBehind) {
    auto* pool = new WorkerPool(1);  // never deleted: the stop leaves its thread running
    // The flags are shared, not captured by reference, because the thread left behind may still
    // read them after this function has returned.
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto started = std::make_shared<std::atomic<bool>>(false);
    pool->SubmitAbandonable([release, started] {
        *started = true;
        while (!*release) std::this_thread::sleep_for(1ms);
    });
    while (!*started) std::this_thread::sleep_for(1ms);
    auto done = std::make_shared<std::atomic<int>>(0);
    for (int i = 0; i < 10; ++i) pool->Submit([done] { ++*done; });  // queued behind the stuck task
    // The single worker is stuck, so the ten queued tasks cannot finish until Stop sees to them.
    // False reports that a task was left running after the 20 ms limit.
    EXPECT_FALSE(pool->Stop(20ms));
    EXPECT_EQ(done->load(), 10);
    EXPECT_FALSE(release->load());
    pool->Submit([done] { ++*done; });  // stopped: runs on the caller
    EXPECT_EQ(done->load(), 11);
    *release = true;

    WorkerPool ordinary(2);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    ordinary.Submit([finished] {
        std::this_thread::sleep_for(30ms);
        *finished = true;
    });
    // Gives a worker time to pick the task up, so that Stop meets it about 5 ms into its 30 ms
    // sleep.
    std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(ordinary.Stop(0ms));  // an ordinary task is waited for, whatever the limit
    EXPECT_TRUE(finished->load());
}

TEST(WorkerPool, AwaitSubmittedWaitsForEveryTaskButForAStuckOneOnlyOnce) {
    WorkerPool pool(2);
    auto done = std::make_shared<std::atomic<int>>(0);
    for (int i = 0; i < 6; ++i) {
        pool.Submit([done] {
            std::this_thread::sleep_for(5ms);
            ++*done;
        });
    }
    EXPECT_TRUE(pool.AwaitSubmitted(5s));
    EXPECT_EQ(done->load(), 6);
    EXPECT_TRUE(pool.AwaitSubmitted(0ms));  // nothing pending: at once

    auto release = std::make_shared<std::atomic<bool>>(false);
    // Holds one of the two workers and leaves the other for later tasks. This is ordinary work
    // that the pool waits for when destroyed, so release has to be set before the test ends.
    pool.Submit([release] {
        while (!*release) std::this_thread::sleep_for(1ms);
    });
    EXPECT_FALSE(pool.AwaitSubmitted(20ms));
    // Outwaited once: later waits leave it alone but still wait for newer tasks.
    pool.Submit([done] { ++*done; });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(pool.AwaitSubmitted(5s));
    // Waiting for the stuck task again would use up the full 5 s and return false.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_EQ(done->load(), 7);
    *release = true;
}

TEST(WorkerPool, DefaultSizeIsSmall) {
    const auto n = WorkerPool::DefaultThreadCount();
    EXPECT_GE(n, 1u);
    EXPECT_LE(n, 4u);
    EXPECT_EQ(WorkerPool::Shared().ThreadCount(), n);
}

class MainThreadQueueTest : public testing::Test {
protected:
    void SetUp() override { MainThreadQueue::Clear(); }
    // PostedWhileDrainingWaitsForNextDrain ends with an action still queued that refers to its
    // dead locals, so it must be dropped before another test drains.
    void TearDown() override { MainThreadQueue::Clear(); }
};

TEST_F(MainThreadQueueTest, ActionsFromWorkersRunInOrderOnDrainingThread) {
    std::vector<int> order;
    std::vector<bool> onMain;
    std::thread worker([&] {
        EXPECT_FALSE(IsMainThread());
        for (int i = 0; i < 5; ++i) {
            // The index is copied because the loop variable is gone by the time of the drain. The
            // vectors need no lock, since the worker only posts and the actions touch them on the
            // draining thread.
            MainThreadQueue::Post([&, i] {
                order.push_back(i);
                onMain.push_back(IsMainThread());
            });
        }
    });
    worker.join();
    EXPECT_TRUE(order.empty());  // nothing runs before the drain
    EXPECT_EQ(MainThreadQueue::Pending(), 5u);
    EXPECT_EQ(MainThreadQueue::Drain(), 5u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(onMain, std::vector<bool>(5, true));
}

TEST_F(MainThreadQueueTest, PostedWhileDrainingWaitsForNextDrain) {
    int runs = 0;
    // A named std::function lets the action post itself again. Drain has to stop at what was
    // queued when it began, or this would never return.
    std::function<void()> again = [&] {
        ++runs;
        MainThreadQueue::Post(again);
    };
    MainThreadQueue::Post(again);
    MainThreadQueue::Drain();
    EXPECT_EQ(runs, 1);
    MainThreadQueue::Drain();
    EXPECT_EQ(runs, 2);
}

TEST_F(MainThreadQueueTest, ThrowingActionIsLoggedOthersStillRun) {
    LogCapture capture(LogCapture::Quiet);
    bool second = false;
    MainThreadQueue::Post([] { throw std::runtime_error("bad callback"); });
    MainThreadQueue::Post([&] { second = true; });
    MainThreadQueue::Drain();
    EXPECT_TRUE(second);
    EXPECT_TRUE(capture.ContainsFragment(LogType::Exception, "bad callback"));
}

TEST_F(MainThreadQueueTest, WaitForWorkWakesOnPostAndTimesOutOtherwise) {
    EXPECT_FALSE(MainThreadQueue::WaitForWork(1ms));
    // The post may land before or during the wait below, and both must give true, so the wait has
    // to notice work that is already queued.
    std::thread worker([] { MainThreadQueue::Post([] {}); });
    EXPECT_TRUE(MainThreadQueue::WaitForWork(5s));
    worker.join();
}

TEST(MainThread, SetMainThreadMovesIt) {
    EXPECT_TRUE(IsMainThread());
    std::thread other([] {
        SetMainThread();
        EXPECT_TRUE(IsMainThread());
    });
    other.join();
    EXPECT_FALSE(IsMainThread());
    // Makes the test's own thread the main one again, which other tests depend on when they check
    // IsMainThread.
    SetMainThread();
    EXPECT_TRUE(IsMainThread());
}
