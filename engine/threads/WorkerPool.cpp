/*
 * Runs queued tasks on a fixed set of threads and keeps enough bookkeeping to wait for them in
 * several ways. Enqueue gives a task an id and queues it; a WorkerLoop takes it, runs it unlocked
 * through RunGuarded and reports its end through the counters, Ended and idle_. Stop, WaitIdle and
 * AwaitSubmitted sleep on idle_ with different conditions. The queue, counters, id sets and
 * stopping_ are guarded by mutex_, which is released while a task runs.
 */
#include "engine/threads/WorkerPool.h"

#include <algorithm>
#include "engine/threads/GuardedCall.h"

namespace engine {

std::size_t WorkerPool::DefaultThreadCount() {
    const std::size_t hardware = std::thread::hardware_concurrency();
    // The hardware count may be 0 when it is unknown, which gives 1 thread; 16 gives 4.
    return std::clamp<std::size_t>(hardware, 1, 4);
}

WorkerPool& WorkerPool::Shared() {
    // Never destroyed: a transfer left behind at exit still runs on its thread and must
    // find the pool in place. Stopped when static objects are destroyed, after the ones
    // made later (the HTTP layer's exit flag among them) have gone.
    static WorkerPool* const pool = new WorkerPool();
    static const struct StopAtExit {
        ~StopAtExit() { pool->Stop(QUIT_WAIT); }
    } stopAtExit;
    return *pool;
}

WorkerPool::WorkerPool(std::size_t threadCount) {
    threadCount = std::max<std::size_t>(threadCount, 1);
    threads_.reserve(threadCount);
    for (std::size_t i = 0; i < threadCount; ++i) threads_.emplace_back([this] { WorkerLoop(); });
}

// The maximum duration means no time limit, so the threads are joined and none outlives the
// members it uses.
WorkerPool::~WorkerPool() { Stop(std::chrono::milliseconds::max()); }

void WorkerPool::Submit(Task task) { Enqueue(std::move(task), false); }

void WorkerPool::SubmitAbandonable(Task task) { Enqueue(std::move(task), true); }

void WorkerPool::Enqueue(Task task, bool abandonable) {
    if (!task) return;
    {
        std::lock_guard lock(mutex_);
        // Checked under the same lock as the push: a task is either queued before Stop begins
        // emptying the queue, or it sees stopping_ and runs on the caller below.
        if (!stopping_) {
            const std::uint64_t id = nextId_++;
            pending_.insert(id);
            queue_.push_back({std::move(task), abandonable, id});
            workAvailable_.notify_one();
            return;
        }
    }
    RunGuarded(task, "worker task");
}

// An ordinary task of this pool must not call this, since it would wait for its own end.
bool WorkerPool::Stop(std::chrono::milliseconds abandonAfter) {
    std::unique_lock lock(mutex_);
    if (stopping_) return true;
    stopping_ = true;
    workAvailable_.notify_all();
    // Every worker may be busy with a task that will not end soon: the caller takes
    // queued tasks too, so none of them waits behind it.
    while (!queue_.empty()) {
        Entry entry = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        RunGuarded(entry.task, "worker task");
        entry.task = nullptr;
        lock.lock();
        Ended(entry.id);
    }
    const bool ended = WaitForRunning(lock, abandonAfter);
    lock.unlock();
    // The lock is released first because workers need mutex_ to leave their loop. When the wait
    // ran out, idle threads are detached along with the busy ones.
    for (auto& thread : threads_) {
        if (!thread.joinable()) continue;
        if (ended) {
            thread.join();
        } else {
            thread.detach();
        }
    }
    return ended;
}

bool WorkerPool::WaitForRunning(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds abandonAfter) {
    // The time limit starts only after the ordinary tasks are done. With 3 s of ordinary work left
    // and a limit of 100 ms, this can take about 3.1 s.
    idle_.wait(lock, [this] { return runningKept_ == 0; });
    const auto allEnded = [this] { return running_ == 0; };
    // Handled apart because a timed wait adds the duration to the current time, which would
    // overflow for the maximum value.
    if (abandonAfter == std::chrono::milliseconds::max()) {
        idle_.wait(lock, allEnded);
        return true;
    }
    return idle_.wait_for(lock, abandonAfter, allEnded);
}

void WorkerPool::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

bool WorkerPool::AwaitSubmitted(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    // A snapshot of ids, so tasks submitted during the wait do not prolong it.
    std::vector<std::uint64_t> waited;
    for (const std::uint64_t id : pending_) {
        if (!outwaited_.contains(id)) waited.push_back(id);
    }
    if (waited.empty()) return true;
    // Makes workers notify after each task. Otherwise they would notify only once the whole pool
    // is idle, and unrelated tasks could delay this wait.
    ++awaiting_;
    const bool ended = idle_.wait_for(lock, limit, [&] {
        return std::none_of(waited.begin(), waited.end(), [&](std::uint64_t id) { return pending_.contains(id); });
    });
    --awaiting_;
    if (!ended) {
        for (const std::uint64_t id : waited) {
            if (pending_.contains(id)) outwaited_.insert(id);
        }
    }
    return ended;
}

// Erasing from both sets keeps outwaited_ a subset of pending_, so neither grows with finished
// tasks.
void WorkerPool::Ended(std::uint64_t id) {
    pending_.erase(id);
    outwaited_.erase(id);
}

bool WorkerPool::IsWorkerThread() const {
    const auto self = std::this_thread::get_id();
    // A detached std::thread no longer holds an id, so threads left behind by Stop give false
    // here.
    return std::any_of(threads_.begin(), threads_.end(), [&](const std::thread& t) { return t.get_id() == self; });
}

void WorkerPool::WorkerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        workAvailable_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything queued has run
        Entry entry = std::move(queue_.front());
        queue_.pop_front();
        // Counted under the same lock as the pop, so a waiter never finds the queue empty while a
        // taken task is still uncounted.
        ++running_;
        if (!entry.abandonable) ++runningKept_;
        lock.unlock();
        RunGuarded(entry.task, "worker task");
        entry.task = nullptr;  // release captures outside the lock, before reporting idle
        lock.lock();
        --running_;
        if (!entry.abandonable) --runningKept_;
        Ended(entry.id);
        if (stopping_ || awaiting_ > 0 || (queue_.empty() && running_ == 0)) idle_.notify_all();
    }
}

}  // namespace engine
