// BandWorkers: a few threads that paint horizontal bands of one picture at the same
// time. Each band is painted by one thread in item order, so the picture is the same
// as a single-threaded one; the caller waits until every band is done.
//
//   BandWorkers workers(4);
//   workers.Run(bandCount, [&](int band) { PaintBand(band); });
//
// The shared WorkerPool is not used: it serves file and network work whose tasks can
// take long, and a frame must not wait behind them.
#pragma once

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
    void Run(int count, const std::function<void(int)>& job);
    int Threads() const { return static_cast<int>(threads_.size()) + 1; }

    // How many threads a picture of this many pixels is worth (1 for small ones).
    static int ThreadsFor(std::int64_t pixels);

private:
    void Loop();
    void Work();

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(int)>* job_ = nullptr;
    int count_ = 0;
    int next_ = 0;
    int finished_ = 0;
    std::uint64_t generation_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
