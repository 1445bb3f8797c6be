#include "platform/ads/StandInScheduler.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

namespace platform::ads {
namespace {

class Scheduler {
public:
    void After(std::chrono::milliseconds delay, std::function<void()> task) {
        {
            std::lock_guard lock(mutex_);
            tasks_.emplace(std::make_pair(Now() + delay.count() / 1000.0, next_++), std::move(task));
            if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
        }
        changed_.notify_all();
    }

    void WaitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return tasks_.empty() && !running_; });
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        tasks_.clear();
        idle_.notify_all();
    }

    void UseFrameClock() {
        std::lock_guard lock(mutex_);
        frameClock_ = true;
    }

    // Runs every task due by `seconds` (and those they schedule for the same moment) and
    // returns once they have run. On the frame clock tasks run only inside a Tick: one
    // scheduled during a frame, even without delay, waits for the next frame's. What they
    // hand to the main thread thus arrives at a frame that depends only on the frame
    // count, never on how fast the thread was this time.
    void Tick(double seconds) {
        std::unique_lock lock(mutex_);
        frameNow_ = seconds;
        ticking_ = true;
        changed_.notify_all();
        idle_.wait(lock, [this] { return !running_ && (tasks_.empty() || tasks_.begin()->first.first > Now()); });
        ticking_ = false;
    }

private:
    // Seconds on the clock in use; called with the lock held.
    double Now() const {
        if (frameClock_) return frameNow_;
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    void Loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (tasks_.empty()) {
                changed_.wait(lock);
                continue;
            }
            if (frameClock_ && !ticking_) {
                changed_.wait(lock);  // the next Tick
                continue;
            }
            auto first = tasks_.begin();
            const double due = first->first.first;
            if (due > Now()) {
                if (frameClock_) {
                    changed_.wait(lock);  // the next Tick
                } else {
                    changed_.wait_for(lock, std::chrono::duration<double>(due - Now()));
                }
                continue;
            }
            std::function<void()> task = std::move(first->second);
            tasks_.erase(first);
            running_ = true;
            lock.unlock();
            try {
                task();
            } catch (const std::exception& error) {
                engine::Log::Error(std::string("ad stand-in task failed: ") + error.what());
            }
            lock.lock();
            running_ = false;
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::condition_variable idle_;
    std::map<std::pair<double, std::uint64_t>, std::function<void()>> tasks_;
    std::uint64_t next_ = 0;
    bool running_ = false;
    bool frameClock_ = false;
    bool ticking_ = false;  // inside a Tick: the only time frame-clock tasks run
    double frameNow_ = 0.0;
    std::thread thread_;
};

Scheduler& Shared() {
    // Never destroyed: its thread may still wait when the process exits.
    static Scheduler* scheduler = new Scheduler();
    return *scheduler;
}

}  // namespace

void StandInScheduler::After(std::chrono::milliseconds delay, std::function<void()> task) {
    Shared().After(delay, std::move(task));
}

void StandInScheduler::WaitIdle() { Shared().WaitIdle(); }

void StandInScheduler::Clear() { Shared().Clear(); }

void StandInScheduler::UseFrameClock() { Shared().UseFrameClock(); }

void StandInScheduler::Tick(double seconds) { Shared().Tick(seconds); }

}  // namespace platform::ads
