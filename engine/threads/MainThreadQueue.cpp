/*
 * Collects actions from several threads in one locked vector and runs them in batches on the
 * thread that calls Drain. Post appends and wakes waiters, WaitForWork only watches for content,
 * and Drain and Clear empty the vector by swapping it out. The mutex is never held while an action
 * runs or is destroyed by them, so an action may call Post itself.
 */
#include "engine/threads/MainThreadQueue.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/threads/GuardedCall.h"

namespace engine {
namespace {

struct QueueState {
    std::mutex mutex;
    std::condition_variable posted;
    std::vector<MainThreadQueue::Action> actions;
};

// Never destroyed: workers finishing at exit may still post.
QueueState& State() {
    static QueueState* state = new QueueState();
    return *state;
}

// Initialised during static start-up, which runs on the process's first thread.
std::atomic<std::thread::id> mainThreadId{std::this_thread::get_id()};

}  // namespace

void MainThreadQueue::Post(Action action) {
    // An empty function would throw when called, so it is dropped here and never counted.
    if (!action) return;
    QueueState& state = State();
    {
        std::lock_guard lock(state.mutex);
        state.actions.push_back(std::move(action));
    }
    state.posted.notify_all();
}

std::size_t MainThreadQueue::Drain() {
    QueueState& state = State();
    std::vector<Action> batch;
    {
        std::lock_guard lock(state.mutex);
        // The swap keeps the lock short and fixes the batch: later posts land in the emptied
        // vector.
        batch.swap(state.actions);
    }
    for (auto& action : batch) {
        RunGuarded(action, "main-thread action");
        action = nullptr;  // free captures (request handles, buffers) as we go
    }
    // Finished actions were set to null, not erased, so the size still counts them, including
    // those that threw.
    return batch.size();
}

std::size_t MainThreadQueue::Pending() {
    QueueState& state = State();
    std::lock_guard lock(state.mutex);
    return state.actions.size();
}

bool MainThreadQueue::WaitForWork(std::chrono::milliseconds timeout) {
    QueueState& state = State();
    std::unique_lock lock(state.mutex);
    return state.posted.wait_for(lock, timeout, [&] { return !state.actions.empty(); });
}

void MainThreadQueue::Clear() {
    QueueState& state = State();
    // Declared outside the locked block, so captures are destroyed after the unlock and their
    // destructors may post.
    std::vector<Action> dropped;
    {
        std::lock_guard lock(state.mutex);
        dropped.swap(state.actions);
    }
}

bool IsMainThread() { return mainThreadId.load() == std::this_thread::get_id(); }

void SetMainThread() { mainThreadId.store(std::this_thread::get_id()); }

}  // namespace engine
