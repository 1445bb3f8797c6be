// The engine's side of routines and delayed calls: started routines wait here and the
// frame loop resumes them. Game code uses Behaviour::StartCoroutine and Invoke instead.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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
    bool Ready(const Task& task, WaitKind kind) const;
    void Finish(Task& task);
    void CompactTasks();
    void ResumeWhere(const std::function<bool(const Task&)>& ready);

    std::vector<std::unique_ptr<Task>> tasks_;
    std::vector<Invocation> invocations_;
    std::uint64_t lastId_ = 0;
    int iterating_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
