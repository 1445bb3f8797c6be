// The engine's side of routines and delayed calls: started routines wait here and the
// frame loop resumes them. Game code uses Behaviour::StartCoroutine and Invoke instead.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class RoutineScheduler {
public:
    static RoutineScheduler& Instance();

    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    // Frame-loop entry points.
    void ResumeFrameWaits();   // seconds, real seconds, next frame, until, other routine
    void ResumeEndOfFrame();
    void ResumeFixedStep();

    // Delayed named calls.
    void Invoke(Behaviour* owner, std::string name, double delaySeconds, double repeatSeconds,
                std::function<void()> action);
    void CancelInvoke(const Behaviour* owner, std::string_view name);  // empty name: all
    bool IsInvoking(const Behaviour* owner, std::string_view name) const;
    void RunInvokes();

    void Clear();

private:
    struct Task {
        RoutineState state;
        Routine::Handle root;
        bool running = false;
        bool stopped = false;
    };
    struct Invocation {
        const Behaviour* owner;
        Ref<Object> ownerRef;
        std::string name;
        double at;
        double repeat;
        std::function<void()> action;
        bool cancelled = false;
    };

    void Resume(Task& task);
    // Puts a task that has just suspended into the group of what it waits for.
    void File(Task& task);
    bool Ready(const Task& task, WaitKind kind) const;
    void Finish(Task& task);
    void CompactTasks();
    // Resumes `candidates` in start order; those marked as polled resume only when
    // their wait holds at their turn, else they go back to polled_.
    // A routine in a group, with what the frame needs to know without touching it.
    struct Waiting {
        std::uint64_t id;
        std::int64_t notBeforeFrame;
        Task* task;
    };
    void ResumeInOrder(std::vector<Waiting>& candidates);
    static Waiting EntryOf(Task& task) { return {task.state.id, task.state.wait.notBeforeFrame, &task}; }
    static bool Alive(const Task& task) { return !task.stopped && !task.state.done; }

    std::vector<std::unique_ptr<Task>> tasks_;  // in start order
    std::unordered_map<std::uint64_t, Task*> byId_;
    // Waiting routines grouped by what they wait for, so that a frame looks only at
    // those that may be due: the timed ones are heaps by their time.
    std::vector<Waiting> nextFrame_;
    std::vector<Task*> timed_;
    std::vector<Task*> realTimed_;
    std::vector<Waiting> endOfFrame_;
    std::vector<Task*> fixedStep_;
    std::vector<Task*> polled_;  // predicates and other routines: asked every frame
    std::vector<Waiting> scratch_;
    std::vector<Waiting> waitingScratch_;
    std::vector<Invocation> invocations_;
    std::uint64_t lastId_ = 0;
    int iterating_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
