// WorkerPool: a small fixed set of threads for blocking work (file reads, HTTP).
//
//   WorkerPool::Shared().Submit([] { auto text = ReadBigFile(); MainThreadQueue::Post(...); });
//   WorkerPool::Shared().WaitIdle();   // tests: block until everything submitted has run
//
// Results that touch game state go back through MainThreadQueue::Post. A task that
// throws is logged and the worker carries on. Destroying a pool (the shared one at
// process exit) runs every task already queued, then joins the threads.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    using Task = std::function<void()>;

    // min(4, hardware threads), at least 1.
    static std::size_t DefaultThreadCount();
    static WorkerPool& Shared();

    explicit WorkerPool(std::size_t threadCount = DefaultThreadCount());
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Once the pool is shutting down, the task runs on the caller instead, so none is lost.
    void Submit(Task task);
    // Blocks until the queue is empty and no task runs. Never call from one of the pool's tasks.
    void WaitIdle();
    std::size_t ThreadCount() const { return threads_.size(); }
    // True on one of this pool's threads.
    bool IsWorkerThread() const;

private:
    void WorkerLoop();

    mutable std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable idle_;
    std::deque<Task> queue_;
    std::size_t running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
