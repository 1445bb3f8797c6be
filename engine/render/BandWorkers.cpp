#include "engine/render/BandWorkers.h"

#include <algorithm>

namespace engine {

BandWorkers::BandWorkers(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Loop(); });
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

int BandWorkers::ThreadsFor(std::int64_t pixels) {
    // Below about a quarter megapixel the hand-over costs more than it saves.
    if (pixels < 250'000) return 1;
    // A large picture is the frame's longest step: every core but one paints it (the
    // one left over keeps sound and file work going), at most eight.
    const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp(hardware - 1, 1, 8);
}

// Takes bands until none is left.
void BandWorkers::Work() {
    for (;;) {
        int band;
        const std::function<void(int)>* job;
        {
            std::lock_guard lock(mutex_);
            if (next_ >= count_) return;
            band = next_++;
            job = job_;
        }
        (*job)(band);
        {
            std::lock_guard lock(mutex_);
            if (++finished_ == count_) done_.notify_all();
        }
    }
}

void BandWorkers::Loop() {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
        }
        Work();
    }
}

void BandWorkers::Run(int count, const std::function<void(int)>& job) {
    if (count <= 0) return;
    if (threads_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) job(i);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        job_ = &job;
        count_ = count;
        next_ = 0;
        finished_ = 0;
        ++generation_;
    }
    wake_.notify_all();
    Work();
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return finished_ == count_; });
    job_ = nullptr;
    count_ = 0;
}

}  // namespace engine
