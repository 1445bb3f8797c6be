#include "engine/render/BandWorkers.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace engine {
namespace {

constexpr int MAX_COUNT = 0xFFFF;

// Tells the core this is a wait loop (it saves power and leaves the sibling thread room).
inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
}

}  // namespace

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

int BandWorkers::Hardware() {
    // Read once: std::thread::hardware_concurrency() reads a file under /sys each call.
    static const int count = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return count;
}

int BandWorkers::ThreadsFor(std::int64_t pixels) {
    // Below about a quarter megapixel the hand-over costs more than it saves.
    if (pixels < 250'000) return 1;
    // A large picture is the frame's longest step: every core but one paints it (the
    // one left over keeps sound and file work going).
    return std::max(Hardware() - 1, 1);
}

void BandWorkers::Work() {
    std::uint64_t ticket = ticket_.load();
    while (HasBands(ticket)) {
        if (!ticket_.compare_exchange_weak(ticket, ticket + 1)) continue;  // `ticket` is reloaded
        const int band = static_cast<int>(NextOf(ticket));
        const int count = static_cast<int>(CountOf(ticket));
        (*job_.load())(band);
        if (finished_.fetch_add(1) + 1 == count && waiting_.load()) {
            // Taking the lock orders this wake after the caller's check of finished_.
            std::lock_guard lock(mutex_);
            done_.notify_one();
        }
        ticket = ticket_.load();
    }
}

void BandWorkers::Loop() {
    std::uint32_t seen = 0;
    for (;;) {
        // Look for a new run for a while, then sleep until one comes.
        std::uint64_t ticket = ticket_.load();
        const auto until = std::chrono::steady_clock::now() + SPIN;
        for (int round = 0; RunOf(ticket) == seen && !stopping_.load(std::memory_order_relaxed); ++round) {
            Pause();
            if (round % 64 == 63 && std::chrono::steady_clock::now() > until) {
                std::unique_lock lock(mutex_);
                ++sleeping_;
                wake_.wait(lock, [&] { return stopping_ || RunOf(ticket_.load()) != seen; });
                const bool others = --sleeping_ > 0;
                lock.unlock();
                // The caller woke one helper; that one wakes the rest, so the wake-ups are
                // not paid on the caller's thread. Held after the new ticket was stored, the
                // lock orders this wake after every sleeper's check of it.
                if (others) wake_.notify_all();
            }
            ticket = ticket_.load();
        }
        if (stopping_) return;
        seen = RunOf(ticket);
        Work();
    }
}

void BandWorkers::Run(int count, const std::function<void(int)>& job) {
    if (count <= 0) return;
    if (threads_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) job(i);
        return;
    }
    if (count > MAX_COUNT) {
        for (int base = 0; base < count; base += MAX_COUNT) {
            Run(std::min(MAX_COUNT, count - base), [&](int i) { job(base + i); });
        }
        return;
    }
    job_.store(&job);
    finished_.store(0);
    ++runs_;
    if (runs_ == 0) runs_ = 1;  // 0 is what a helper has seen before the first run
    ticket_.store(Pack(runs_, static_cast<std::uint32_t>(count), 0));
    if (sleeping_.load() > 0) {
        // Taking the lock orders this wake after a sleeper's check of the ticket. One
        // sleeper is woken here; it wakes the others.
        { std::lock_guard lock(mutex_); }
        wake_.notify_one();
    }
    Work();
    // The last bands are still being painted by helpers: wait a moment, then sleep.
    const auto until = std::chrono::steady_clock::now() + SPIN;
    for (int round = 0; finished_.load() != count; ++round) {
        Pause();
        if (round % 64 == 63 && std::chrono::steady_clock::now() > until) {
            std::unique_lock lock(mutex_);
            waiting_ = true;
            done_.wait(lock, [&] { return finished_.load() == count; });
            waiting_ = false;
        }
    }
}

}  // namespace engine
