/*
 * Runs coroutines one stretch at a time and makes delayed calls. Start resumes a routine at once;
 * when it awaits, WaitAwaiter stores the wait in the RoutineState that nested routines share, and
 * control returns to Resume, which files the task under its kind of wait. The frame-loop entry
 * points pick the tasks that are due and resume them in start order. Finish destroys the coroutine
 * frames but leaves the Task in place, and CompactTasks frees it once no resume is in progress,
 * because the wait groups hold plain pointers to it. Delayed calls live in a separate list that
 * RunInvokes goes through.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& promise = h.promise();
    // A nested routine hands control straight to its awaiting parent, within the same resume and
    // without a frame's delay. The root has no parent, and a failed chain skips its parents; both
    // mark the task done and return to Resume, which destroys the frames.
    if (promise.parent && !promise.state->failed) {
        promise.state->leaf = promise.parent;
        return promise.parent;
    }
    promise.state->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown here only to learn its type. Setting failed below makes FinalAwaiter end the
        // whole chain.
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Exception("Routine stopped by an unknown exception");
    }
    if (state) state->failed = true;
}

namespace detail {

bool WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineState& state = *h.promise().state;
    if (wait.kind == WaitKind::Routine && !RoutineScheduler::Instance().IsRunning({wait.routineId})) {
        return false;  // already over: carry on without a frame's delay
    }
    // For timed waits, until holds a duration up to here and a point in time afterwards, counted
    // from the co_await: WaitForSeconds(0.2) awaited at 5.0 is due at 5.2.
    switch (wait.kind) {
        case WaitKind::Seconds: wait.until += Time::TimeSinceStart(); break;
        case WaitKind::RealSeconds: wait.until += Time::RealtimeSinceStartup(); break;
        case WaitKind::FixedStep: wait.fixedStep = Time::FixedStepCount() + 1; break;
        default: break;
    }
    // Even WaitForSeconds(0) therefore resumes on the next frame at the earliest.
    wait.notBeforeFrame = Time::FrameCount() + 1;
    state.wait = std::move(wait);
    state.leaf = h;
    return true;
}

}  // namespace detail

detail::WaitAwaiter WaitForSeconds(double seconds) {
    return {RoutineWait{.kind = WaitKind::Seconds, .until = seconds}};
}
detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
    return {RoutineWait{.kind = WaitKind::RealSeconds, .until = seconds}};
}
detail::WaitAwaiter NextFrame() { return {RoutineWait{.kind = WaitKind::NextFrame}}; }
detail::WaitAwaiter WaitForEndOfFrame() { return {RoutineWait{.kind = WaitKind::EndOfFrame}}; }
detail::WaitAwaiter WaitForFixedUpdate() { return {RoutineWait{.kind = WaitKind::FixedStep}}; }
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {RoutineWait{.kind = WaitKind::Until, .predicate = std::move(predicate)}};
}
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return {RoutineWait{.kind = WaitKind::Until,
                        .predicate = [p = std::move(predicate)] { return !p(); }}};
}
// An empty handle has id 0, which no started routine gets, so that wait is over at once.
detail::WaitAwaiter WaitForRoutine(RoutineHandle other) {
    return {RoutineWait{.kind = WaitKind::Routine, .routineId = other.id}};
}

// ----------------------------------------------------------------------------------

RoutineScheduler& RoutineScheduler::Instance() {
    static RoutineScheduler scheduler;
    return scheduler;
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto task = std::make_unique<Task>();
    task->state.id = ++lastId_;
    task->state.owner = owner;
    task->root = routine.Release();
    // Must be set before the first resume, since awaiters reach the state through the promise. The
    // Task has its own heap allocation, so this pointer holds while tasks_ grows.
    task->root.promise().state = &task->state;
    task->state.leaf = task->root;
    Task& ref = *task;
    tasks_.push_back(std::move(task));
    byId_.emplace(ref.state.id, &ref);
    // Copied out now, as the routine may finish in its first stretch and CompactTasks may then
    // free ref.
    const RoutineHandle handle{ref.state.id};
    Resume(ref);
    CompactTasks();
    return handle;
}

void RoutineScheduler::Resume(Task& task) {
    if (task.stopped || task.state.done) return;
    task.state.wait = RoutineWait{};
    // A coroutine must not be destroyed while it executes, so Stop on a running task only sets
    // stopped, and the check below finishes it once it has suspended.
    task.running = true;
    ++iterating_;
    task.state.leaf.resume();
    --iterating_;
    task.running = false;
    if (task.state.done || task.stopped) {
        Finish(task);
    } else {
        File(task);
    }
}

namespace {

// Min-heaps by the time waited for.
bool LaterDue(const RoutineState* a, const RoutineState* b) { return a->wait.until > b->wait.until; }

}  // namespace

void RoutineScheduler::File(Task& task) {
    // The standard heap functions keep the greatest element in front, so ordering by later time
    // puts the earliest due task there. ResumeFrameWaits and CompactTasks must use the same order.
    auto push = [&task](std::vector<Task*>& heap) {
        heap.push_back(&task);
        std::push_heap(heap.begin(), heap.end(),
                       [](const Task* a, const Task* b) { return LaterDue(&a->state, &b->state); });
    };
    switch (task.state.wait.kind) {
        case WaitKind::NextFrame: nextFrame_.push_back(EntryOf(task)); break;
        case WaitKind::Seconds: push(timed_); break;
        case WaitKind::RealSeconds: push(realTimed_); break;
        case WaitKind::EndOfFrame: endOfFrame_.push_back(EntryOf(task)); break;
        case WaitKind::FixedStep: fixedStep_.push_back(&task); break;
        case WaitKind::Until:
        case WaitKind::Routine: polled_.push_back(&task); break;
        case WaitKind::None: break;  // suspended on nothing the scheduler knows: never resumed
    }
}

void RoutineScheduler::Finish(Task& task) {
    // Set before the frames go, so a destructor in them that calls Stop on this routine finds it
    // done and does not destroy it twice.
    task.state.done = true;
    if (task.root) {
        task.root.destroy();  // nested routines die with the frames that await them
        task.root = {};
    }
    dirty_ = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    const auto found = byId_.find(handle.id);
    if (found == byId_.end() || found->second->state.done) return;
    Task& task = *found->second;
    task.stopped = true;
    if (!task.running) Finish(task);
    CompactTasks();
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (auto& task : tasks_) {
        if (task->state.owner != owner || task->state.done) continue;
        task->stopped = true;
        if (!task->running) Finish(*task);
    }
    CompactTasks();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const auto found = byId_.find(handle.id);
    return found != byId_.end() && Alive(*found->second);
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return Alive(*t); }));
}

bool RoutineScheduler::Ready(const Task& task, WaitKind kind) const {
    const RoutineWait& wait = task.state.wait;
    if (task.running || task.stopped || task.state.done || wait.kind != kind) return false;
    // This kind and the fixed step skip the frame check, so they can resume in the frame that
    // registered them.
    if (kind == WaitKind::EndOfFrame) return true;
    if (kind == WaitKind::FixedStep) return Time::FixedStepCount() >= wait.fixedStep;
    if (Time::FrameCount() < wait.notBeforeFrame) return false;
    // A tolerance well below any frame time absorbs the rounding of summed frame times.
    constexpr double EPSILON = 1e-6;
    switch (kind) {
        case WaitKind::Seconds: return Time::TimeSinceStart() + EPSILON >= wait.until;
        case WaitKind::RealSeconds: return Time::RealtimeSinceStartup() + EPSILON >= wait.until;
        case WaitKind::NextFrame: return true;
        case WaitKind::Until: return wait.predicate && wait.predicate();
        case WaitKind::Routine: return !IsRunning({wait.routineId});
        default: return false;
    }
}

void RoutineScheduler::ResumeInOrder(std::vector<Waiting>& candidates) {
    // Start order, as if every routine were visited in turn: a routine that an earlier
    // one stops or finishes in this pass is seen as such.
    auto byStart = [](const Waiting& a, const Waiting& b) { return a.id < b.id; };
    if (!std::is_sorted(candidates.begin(), candidates.end(), byStart)) {
        std::sort(candidates.begin(), candidates.end(), byStart);
    }
    // Held across the loop so that a Stop or Start made by a routine cannot free a Task that
    // candidates still points to.
    ++iterating_;
    const std::size_t count = candidates.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Long lists are far bigger than the cache: fetch the next routines ahead.
        if (i + 16 < count) __builtin_prefetch(candidates[i + 16].task);
        if (i + 8 < count) __builtin_prefetch(candidates[i + 8].task->state.leaf.address());
        Task& task = *candidates[i].task;
        if (!Alive(task)) continue;
        const WaitKind kind = task.state.wait.kind;
        if ((kind == WaitKind::Until || kind == WaitKind::Routine) && !Ready(task, kind)) {
            polled_.push_back(&task);
            continue;
        }
        Resume(task);
    }
    --iterating_;
    candidates.clear();
    CompactTasks();
}

void RoutineScheduler::ResumeFrameWaits() {
    // Routines that start or wait again while resuming are filed for a later pass.
    std::vector<Waiting> candidates;
    // The member buffers are borrowed and given back below, which keeps their capacity from frame
    // to frame.
    candidates.swap(scratch_);
    std::vector<Waiting> waiting;
    waiting.swap(waitingScratch_);
    waiting.swap(nextFrame_);
    const std::int64_t frame = Time::FrameCount();
    // A NextFrame wait made in frame 10 carries 11: in frame 10 it goes back to nextFrame_, from
    // 11 on it becomes a candidate. Stopped routines are dropped later, in ResumeInOrder.
    for (const Waiting& entry : waiting) (frame >= entry.notBeforeFrame ? candidates : nextFrame_).push_back(entry);
    waiting.clear();
    waitingScratch_.swap(waiting);
    auto due = [&](std::vector<Task*>& heap, WaitKind kind) {
        auto later = [](const Task* a, const Task* b) { return LaterDue(&a->state, &b->state); };
        constexpr double EPSILON = 1e-6;
        const double now = kind == WaitKind::Seconds ? Time::TimeSinceStart() : Time::RealtimeSinceStartup();
        std::vector<Task*> early;  // due, but waited for on this very frame
        while (!heap.empty() && heap.front()->state.wait.until <= now + EPSILON) {
            std::pop_heap(heap.begin(), heap.end(), later);
            Task* task = heap.back();
            heap.pop_back();
            if (!Alive(*task)) continue;
            if (Ready(*task, kind)) {
                candidates.push_back(EntryOf(*task));
            } else {
                early.push_back(task);
            }
        }
        // Pushed back only after the loop, which would otherwise pop the same tasks again and
        // never end.
        for (Task* task : early) {
            heap.push_back(task);
            std::push_heap(heap.begin(), heap.end(), later);
        }
    };
    due(timed_, WaitKind::Seconds);
    due(realTimed_, WaitKind::RealSeconds);
    // Predicates are asked at each routine's turn, after the routines started before it.
    for (Task* task : polled_) {
        if (Alive(*task)) candidates.push_back(EntryOf(*task));
    }
    // Emptied before resuming, because ResumeInOrder puts tasks that are not ready back into it.
    polled_.clear();
    ResumeInOrder(candidates);
    scratch_.swap(candidates);
}

void RoutineScheduler::ResumeEndOfFrame() {
    std::vector<Waiting> candidates;
    // Taken out first, so a routine that waits for the end of the frame again joins the next pass
    // instead of this one.
    candidates.swap(endOfFrame_);
    ResumeInOrder(candidates);
}

void RoutineScheduler::ResumeFixedStep() {
    std::vector<Waiting> candidates;
    std::vector<Task*> waiting;
    waiting.swap(fixedStep_);
    for (Task* task : waiting) {
        if (!Alive(*task)) continue;
        if (Ready(*task, WaitKind::FixedStep)) {
            candidates.push_back(EntryOf(*task));
        } else {
            fixedStep_.push_back(task);
        }
    }
    ResumeInOrder(candidates);
}

void RoutineScheduler::CompactTasks() {
    if (iterating_ != 0 || !dirty_) return;
    auto dead = [](const Task* t) { return t->state.done && !t->running; };
    // The groups are cleaned before tasks_ because they point to its tasks, and rebuilding a heap
    // reads the times stored there.
    for (std::vector<Waiting>* group : {&nextFrame_, &endOfFrame_}) {
        std::erase_if(*group, [&](const Waiting& w) { return dead(w.task); });
    }
    for (std::vector<Task*>* group : {&fixedStep_, &polled_}) std::erase_if(*group, dead);
    auto later = [](const Task* a, const Task* b) { return LaterDue(&a->state, &b->state); };
    for (std::vector<Task*>* heap : {&timed_, &realTimed_}) {
        if (std::erase_if(*heap, dead) > 0) std::make_heap(heap->begin(), heap->end(), later);
    }
    std::erase_if(tasks_, [&](const auto& t) {
        if (!dead(t.get())) return false;
        byId_.erase(t->state.id);
        return true;
    });
    dirty_ = false;
}

void RoutineScheduler::Invoke(Behaviour* owner, std::string name, double delaySeconds,
                              double repeatSeconds, std::function<void()> action) {
    // The raw owner serves for comparison only; RunInvokes tests ownerRef before a call. A
    // negative delay counts as zero, and a repeat of zero or less means a single call.
    invocations_.push_back(Invocation{owner, Ref<Object>(owner), std::move(name),
                                      Time::TimeSinceStart() + std::max(0.0, delaySeconds),
                                      repeatSeconds, std::move(action)});
}

void RoutineScheduler::CancelInvoke(const Behaviour* owner, std::string_view name) {
    for (auto& inv : invocations_) {
        // Only marked, since an action may cancel while RunInvokes goes through the list by index;
        // RunInvokes erases marked entries at its end.
        if (inv.owner == owner && (name.empty() || inv.name == name)) inv.cancelled = true;
    }
}

bool RoutineScheduler::IsInvoking(const Behaviour* owner, std::string_view name) const {
    return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& inv) {
        return !inv.cancelled && inv.owner == owner && (name.empty() || inv.name == name);
    });
}

void RoutineScheduler::RunInvokes() {
    constexpr double EPSILON = 1e-6;
    const double now = Time::TimeSinceStart();
    // Fixed up front: calls added by an action wait for the next RunInvokes, even with no delay.
    const std::size_t count = invocations_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (invocations_[i].cancelled) continue;
        if (!invocations_[i].ownerRef) {
            invocations_[i].cancelled = true;
            continue;
        }
        if (now + EPSILON < invocations_[i].at) continue;
        // The action may add invocations (reallocating the vector): work on a copy.
        std::function<void()> action = invocations_[i].action;
        if (invocations_[i].repeat > 0.0) {
            // Counted from the due time, not from now, so a late frame does not shift the rhythm.
            // One pass makes one call: due at 1.0 and repeating every 0.5, a pass at 2.2 calls
            // once and sets 1.5.
            invocations_[i].at += invocations_[i].repeat;
        } else {
            // Marked before the action runs, so a failing call is not tried again.
            invocations_[i].cancelled = true;
        }
        try {
            action();
        } catch (const std::exception& e) {
            Log::Exception(std::string("Delayed call '") + invocations_[i].name + "' failed: " + e.what());
        }
    }
    std::erase_if(invocations_, [](const Invocation& inv) { return inv.cancelled; });
}

void RoutineScheduler::Clear() {
    for (auto& task : tasks_) {
        // A routine that calls Clear itself is only marked here and finished by Resume. lastId_
        // keeps counting, so an old handle does not name a later routine.
        task->stopped = true;
        if (!task->running) Finish(*task);
    }
    CompactTasks();
    invocations_.clear();
}

}  // namespace engine
