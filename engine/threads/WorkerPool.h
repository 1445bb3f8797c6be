// WorkerPool: a small fixed set of threads for blocking work (file reads, HTTP).
//
//   WorkerPool::Shared().Submit([] { auto text = ReadBigFile(); MainThreadQueue::Post(...); });
//   WorkerPool::Shared().WaitIdle();   // tests: block until everything submitted has run
//   WorkerPool::Shared().AwaitSubmitted(5s); // fast-forward runs: background work takes no game time
//
// Results that touch game state go back through MainThreadQueue::Post. A task that
// throws is logged and the worker carries on. Destroying a pool runs every task already
// queued, then joins the threads. The shared pool is stopped at process exit instead:
// queued tasks still run, running ones are waited for, except those submitted with
// SubmitAbandonable (network transfers), which get QUIT_WAIT and are then left behind, so
// that a transfer stuck in the network never holds the process.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    using Task = std::function<void()>;

    // How long the shared pool's stop at exit waits for abandonable tasks still running.
    static constexpr std::chrono::milliseconds QUIT_WAIT{100};

    // min(4, hardware threads), at least 1.
    static std::size_t DefaultThreadCount();
    static WorkerPool& Shared();

    explicit WorkerPool(std::size_t threadCount = DefaultThreadCount());
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Once the pool is shutting down, the task runs on the caller instead, so none is lost.
    void Submit(Task task);
    // A task that a stop may leave unfinished once its wait is over.
    void SubmitAbandonable(Task task);
    // Stops taking tasks (later ones run on their caller) and runs every queued one, on
    // the caller too when the workers are busy. Then waits for the running tasks: without
    // limit for ordinary ones, at most `abandonAfter` for abandonable ones. True when every
    // thread ended; false leaves the busy threads running, detached, and the pool must then
    // never be destroyed. A second call returns true at once.
    bool Stop(std::chrono::milliseconds abandonAfter);
    // Blocks until the queue is empty and no task runs. Never call from one of the pool's tasks.
    void WaitIdle();
    // Blocks until every task submitted so far has ended, or `limit` has passed. A task that
    // outlasts one such wait (a transfer stuck in the network) is not waited for again, so
    // each task costs at most one `limit`. True when nothing waited for is left. A run that
    // fast-forwards game time calls it after each frame, so that its results do not depend
    // on how busy the machine is. Never call from one of the pool's tasks.
    bool AwaitSubmitted(std::chrono::milliseconds limit);
    std::size_t ThreadCount() const { return threads_.size(); }
    // True on one of this pool's threads.
    bool IsWorkerThread() const;

private:
    struct Entry {
        Task task;
        bool abandonable = false;
        std::uint64_t id = 0;
    };

    void Enqueue(Task task, bool abandonable);
    void WorkerLoop();
    void Ended(std::uint64_t id);  // under mutex_
    bool WaitForRunning(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds abandonAfter);

    mutable std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable idle_;  // also told of every task that ends while stopping
    std::deque<Entry> queue_;
    std::size_t running_ = 0;
    std::size_t runningKept_ = 0;  // running tasks that are not abandonable
    bool stopping_ = false;
    std::uint64_t nextId_ = 1;
    std::set<std::uint64_t> pending_;    // queued or running
    std::set<std::uint64_t> outwaited_;  // pending tasks that outlasted an AwaitSubmitted
    std::size_t awaiting_ = 0;
    std::vector<std::thread> threads_;
};

}  // namespace engine
