// BandWorkers: a few threads that paint horizontal bands of one picture at the same
// time. Each band is painted by one thread in item order, so the picture is the same
// as a single-threaded one; the caller waits until every band is done.
//
//   BandWorkers workers(4);
//   workers.Run(bandCount, [&](int band) { PaintBand(band); });
//
// The shared WorkerPool is not used: it serves file and network work whose tasks can
// take long, and a frame must not wait behind them.
//
// A picture is painted in a few runs close together (its shapes prepared, then its
// bands), and waking a sleeping thread costs more than many of the bands. So a helper
// that runs out of bands keeps looking for the next run for a short while (SPIN) before
// it sleeps, and the caller wakes the sleepers only when there are any: it wakes one,
// and that one wakes the rest (each wake-up is a system call that a loaded or virtual
// machine makes slow, and the caller's thread is the frame's serial part).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BandWorkers {
public:
    // `threads` helpers besides the calling thread, which paints bands too.
    explicit BandWorkers(int threads);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    // Calls job(0) .. job(count - 1), spread over the threads; returns when all are done.
    // One caller at a time.
    void Run(int count, const std::function<void(int)>& job);
    int Threads() const { return static_cast<int>(threads_.size()) + 1; }

    // How many threads a picture of this many pixels is worth (1 for small ones).
    static int ThreadsFor(std::int64_t pixels);
    // The processor count the thread counts come from, read once.
    static int Hardware();

    // How long a helper looks for more bands before it sleeps.
    static constexpr std::chrono::microseconds SPIN{300};

private:
    // The run being handed out, in one word so that a helper claims a band of the run it
    // looked at or of none: run number (32 bits), band count (16), next band (16).
    static constexpr std::uint64_t Pack(std::uint32_t run, std::uint32_t count, std::uint32_t next) {
        return (std::uint64_t{run} << 32) | (std::uint64_t{count} << 16) | next;
    }
    static std::uint32_t RunOf(std::uint64_t ticket) { return static_cast<std::uint32_t>(ticket >> 32); }
    static std::uint32_t CountOf(std::uint64_t ticket) { return static_cast<std::uint32_t>(ticket >> 16) & 0xFFFFu; }
    static std::uint32_t NextOf(std::uint64_t ticket) { return static_cast<std::uint32_t>(ticket) & 0xFFFFu; }
    static bool HasBands(std::uint64_t ticket) { return NextOf(ticket) < CountOf(ticket); }

    void Loop();
    // Paints bands of the current run until none is left unclaimed.
    void Work();

    std::vector<std::thread> threads_;
    std::atomic<std::uint64_t> ticket_{0};
    // The run's job: written before its ticket, read after a band of it was claimed (the
    // run cannot end, and the job change, before that band is done).
    std::atomic<const std::function<void(int)>*> job_{nullptr};
    std::atomic<int> finished_{0};  // bands of the current run done
    std::atomic<int> sleeping_{0};  // helpers waiting on wake_
    std::atomic<bool> waiting_{false};  // the caller waits on done_
    std::atomic<bool> stopping_{false};
    std::uint32_t runs_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
};

}  // namespace engine
