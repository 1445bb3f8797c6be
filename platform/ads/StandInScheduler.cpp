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

using Clock = std::chrono::steady_clock;

class Scheduler {
public:
    void After(std::chrono::milliseconds delay, std::function<void()> task) {
        {
            std::lock_guard lock(mutex_);
            tasks_.emplace(std::make_pair(Clock::now() + delay, next_++), std::move(task));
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

private:
    void Loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (tasks_.empty()) {
                changed_.wait(lock);
                continue;
            }
            auto first = tasks_.begin();
            if (first->first.first > Clock::now()) {
                changed_.wait_until(lock, first->first.first);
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
            if (tasks_.empty()) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::condition_variable idle_;
    std::map<std::pair<Clock::time_point, std::uint64_t>, std::function<void()>> tasks_;
    std::uint64_t next_ = 0;
    bool running_ = false;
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

}  // namespace platform::ads
