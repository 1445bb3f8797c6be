/*
 * Drives the program frame by frame: Run repeats RunFrame until quitting is requested or the frame
 * limit is reached, and RunFrame takes systems, hooks, routines, destruction and scene changes in
 * a fixed order. A behaviour is woken when added, when its object is activated or when a build
 * scope closes; it then passes EnableBehaviour, waits in pendingStart_ for Start and joins the
 * hook lists. Hooks may destroy, disable or add objects, so queued work is held as Ref and checked
 * again before use, and queues are swapped out before they are walked.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/threads/MainThreadQueue.h"
#include "engine/threads/WorkerPool.h"

namespace engine {
namespace {

// These index lists_ and listIndex_, and are also the bit positions in hooks_.
constexpr int UPDATE = 0;
constexpr int LATE_UPDATE = 1;
constexpr int FIXED_UPDATE = 2;

// Hooks run game code; an exception there is logged and the frame goes on, as a player
// would want: one broken toy must not stop the room.
template <typename Fn>
void Guarded(const char* hook, Behaviour& behaviour, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(std::string(hook) + " of '" + behaviour.GetGameObject().Name() + "' failed: " + e.what());
    } catch (...) {
        Log::Exception(std::string(hook) + " of '" + behaviour.GetGameObject().Name() + "' failed");
    }
}

// The steady clock never runs backwards, so a change of the system date cannot give a negative
// frame time.
std::int64_t SteadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

template <typename Fn>
void ForEachBehaviourIn(GameObject& root, bool onlyActive, Fn&& fn) {
    // An inactive object cuts off its whole subtree here, since nothing below it can be active in
    // the hierarchy.
    if (onlyActive && !root.ActiveInHierarchy()) return;
    // Copies: hooks may add or remove components and children.
    std::vector<Ref<Component>> components;
    for (const auto& c : root.Components()) components.emplace_back(c.get());
    Ref<GameObject> self(&root);
    for (auto& ref : components) {
        if (auto* b = dynamic_cast<Behaviour*>(ref.Get())) fn(*b);
    }
    // The hooks above may have destroyed root, and its transform is read next.
    if (!self) return;
    std::vector<Ref<GameObject>> children;
    for (Transform* child : root.GetTransform().Children()) children.emplace_back(&child->GetGameObject());
    for (auto& child : children) {
        if (GameObject* go = child.Get()) ForEachBehaviourIn(*go, onlyActive, fn);
    }
}

}  // namespace

Engine& Engine::Instance() {
    static Engine engine;
    return engine;
}

void Engine::Initialize(const EngineConfig& config) {
    SceneManager::Reset();
    RoutineScheduler::Instance().Clear();
    for (auto& list : lists_) list = HookList{};
    pendingStart_.clear();
    pendingDestroy_.clear();
    delayedDestroy_.clear();
    pendingAwake_.clear();
    systems_.clear();
    buildDepth_ = 0;
    fixedAccumulator_ = 0.0;
    inFrame_ = false;
    quitRequested_ = false;
    quitDone_ = false;
    paused_ = false;
    focused_ = true;
    quitting_.Clear();
    config_ = config;
    // Systems were cleared above, so their owners must register again; AudioSystem::Attach notices
    // this by comparing its stored epoch with the new one.
    ++epoch_;
    Time::Reset();
    Clock::UseSystemClock();
    Time::SetFixedDeltaTime(config.fixedDeltaTime);
    lastRealTicks_ = SteadyNanos();
    SetMainThread();
}

bool Engine::QuitRequested() const { return quitRequested_ || Application::QuitRequested(); }

SystemId Engine::AddSystem(FramePhase phase, std::function<void()> step, int order) {
    // Ids keep counting across Initialize, so an id kept from an earlier run cannot remove a newer
    // system.
    const SystemId id = ++lastSystemId_;
    System system{id, phase, order, std::move(step)};
    // Sorted by phase, then by order; upper_bound puts a new step after its equals, so ties run in
    // the order they were added. In the Input phase, a step of order -1000 goes before one of
    // order 0.
    auto it = std::upper_bound(systems_.begin(), systems_.end(), system, [](const System& a, const System& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    systems_.insert(it, std::move(system));
    return id;
}

void Engine::RemoveSystem(SystemId id) {
    std::erase_if(systems_, [id](const System& s) { return s.id == id; });
}

void Engine::RunSystems(FramePhase phase) {
    // Copy the steps of this phase: a step may add or remove systems.
    std::vector<std::function<void()>> steps;
    for (const System& s : systems_) {
        if (s.phase == phase) steps.push_back(s.step);
    }
    // Because of the copy, a step added now first runs the next time this phase does, and one
    // removed now still runs this time.
    for (auto& step : steps) step();
}

double Engine::NextFrameSeconds() {
    if (config_.fixedFrameTime) return *config_.fixedFrameTime;
    const std::int64_t now = SteadyNanos();
    const double seconds = static_cast<double>(now - lastRealTicks_) * 1e-9;
    lastRealTicks_ = now;
    // The first frame counts as 0 seconds, so time spent loading between Initialize and that frame
    // does not show up as a jump. lastRealTicks_ has still moved on for the second frame.
    return Time::FrameCount() == 0 ? 0.0 : seconds;
}

void Engine::RunFrame() {
    inFrame_ = true;
    Time::BeginFrame(NextFrameSeconds());

    RunSystems(FramePhase::Input);
    MainThreadQueue::Drain();

    // Starts come before the fixed steps so that FixedUpdate never precedes Start, and are
    // repeated below for behaviours enabled during those steps.
    RunPendingStarts();
    RunFixedSteps();

    RunPendingStarts();
    CallHook(lists_[UPDATE], UPDATE);

    RoutineScheduler::Instance().ResumeFrameWaits();
    RoutineScheduler::Instance().RunInvokes();

    RunSystems(FramePhase::Animation);

    CallHook(lists_[LATE_UPDATE], LATE_UPDATE);
    RunSystems(FramePhase::LateUpdate);

    RunSystems(FramePhase::Render);

    RoutineScheduler::Instance().ResumeEndOfFrame();
    RunSystems(FramePhase::EndOfFrame);

    // Destruction waits until here, so an object destroyed with a delay or through the queue still
    // exists for the rest of its frame's hooks and rendering.
    FlushDestroys();
    SceneManager::ProcessPending();
    inFrame_ = false;
}

void Engine::RunFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) RunFrame();
}

int Engine::Run() {
    using Clock = std::chrono::steady_clock;
    auto frameStart = Clock::now();
    while (!QuitRequested()) {
        RunFrame();
        if (config_.maxFrames > 0 && Time::FrameCount() >= config_.maxFrames) break;
        // Unpaced fixed frames pass faster than real time, so simulated time could run far ahead
        // of the workers without this bounded wait.
        if (config_.awaitBackgroundWork && config_.fixedFrameTime && !config_.paceFixedFrames) {
            WorkerPool::Shared().AwaitSubmitted(EngineConfig::BACKGROUND_WAIT);
        }
        std::chrono::nanoseconds budget{0};
        if (config_.fixedFrameTime) {
            if (config_.paceFixedFrames) {
                budget = std::chrono::nanoseconds(static_cast<std::int64_t>(*config_.fixedFrameTime * 1e9));
            }
        } else if (config_.targetFrameRate > 0) {
            budget = std::chrono::nanoseconds(1'000'000'000LL / config_.targetFrameRate);
        }
        if (budget.count() > 0) {
            const auto next = frameStart + budget;
            if (Clock::now() < next) std::this_thread::sleep_until(next);
            // The next deadline counts from this one, so a slight oversleep is made up. A late
            // frame is forgiven except for one budget: with a 20 ms budget, a frame ending at 70
            // ms sets the start to 50, the next deadline is 70, and only that frame goes without a
            // sleep.
            frameStart = std::max(next, Clock::now() - budget);
        }
    }
    Quit();
    return Application::ExitCode();
}

void Engine::RunFixedSteps() {
    const double step = Time::FixedDeltaTime();
    fixedAccumulator_ += Time::DeltaTime();
    // Tolerance: a frame time equal to the step must give exactly one step.
    constexpr double EPSILON = 1e-7;
    int guard = 0;
    // With a step of 0.02 s, a frame of 0.05 s runs two steps and carries 0.01 s over. At most 64
    // steps run per frame; time beyond that stays in the accumulator for later frames.
    while (fixedAccumulator_ + EPSILON >= step && guard++ < 64) {
        fixedAccumulator_ -= step;
        Time::BeginFixedStep();
        CallHook(lists_[FIXED_UPDATE], FIXED_UPDATE);
        RunSystems(FramePhase::FixedStep);
        Time::EndFixedStep();
        RoutineScheduler::Instance().ResumeFixedStep();
    }
    // The tolerance may let a step run on slightly too little time, leaving a tiny negative rest.
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
}

void Engine::RunPendingStarts() {
    int rounds = 0;
    // A Start that enables further behaviours gets them started in the next round of the same
    // call. After 16 rounds the rest wait for the next call, so an endless chain cannot hang the
    // frame.
    while (!pendingStart_.empty() && rounds++ < 16) {
        std::vector<Ref<Behaviour>> batch;
        batch.swap(pendingStart_);
        for (auto& ref : batch) {
            Behaviour* b = ref.Get();
            // Disabling and enabling again before Start queues a behaviour twice; started_ makes
            // the second entry harmless. One that is disabled now is dropped, and EnableBehaviour
            // queues it again later.
            if (b == nullptr || b->started_ || !b->enabledCalled_) continue;
            b->started_ = true;
            Guarded("Start", *b, [b] { b->Start(); });
            // Joins the per-frame lists only now: Update never comes before Start.
            if (ref && b->enabledCalled_) AddToLists(b);
        }
    }
}

void Engine::CallHook(HookList& list, int hookIndex) {
    switch (hookIndex) {
        case UPDATE: RunList(list, "Update", [](Behaviour* b) { b->Update(); }); break;
        case LATE_UPDATE: RunList(list, "LateUpdate", [](Behaviour* b) { b->LateUpdate(); }); break;
        default: RunList(list, "FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); }); break;
    }
    // Emptied slots are removed only after the walk, when no index into the list is in use by it.
    Compact(list, hookIndex);
}

void Engine::ReportHookException(const char* hook, Behaviour* behaviour) {
    const std::string name = behaviour ? behaviour->GetGameObject().Name() : "?";
    try {
        // Rethrows the exception being handled, so this may be called only from inside a catch
        // block; elsewhere the bare throw ends the program.
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string(hook) + " of '" + name + "' failed: " + e.what());
    } catch (...) {
        Log::Exception(std::string(hook) + " of '" + name + "' failed");
    }
}

void Engine::Compact(HookList& list, int hookIndex) {
    if (!list.dirty) return;
    std::erase(list.items, nullptr);
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        // Erasing shifts later entries down, so stored slots must follow: in [A, null, C], C moves
        // from slot 2 to 1. A stale index would make RemoveFromLists clear someone else's slot.
        list.items[i]->listIndex_[hookIndex] = static_cast<std::int32_t>(i);
    }
    list.dirty = false;
}

void Engine::AddToLists(Behaviour* behaviour) {
    for (int k = 0; k < 3; ++k) {
        // Bit k selects list k: a mask of 5 means Update and FixedUpdate. An index of 0 or more
        // means already listed, so a repeated call adds no second entry.
        if ((behaviour->hooks_ & (1 << k)) == 0 || behaviour->listIndex_[k] >= 0) continue;
        behaviour->listIndex_[k] = static_cast<std::int32_t>(lists_[k].items.size());
        lists_[k].items.push_back(behaviour);
    }
}

void Engine::RemoveFromLists(Behaviour* behaviour) {
    for (int k = 0; k < 3; ++k) {
        const std::int32_t index = behaviour->listIndex_[k];
        if (index < 0) continue;
        // The slot is emptied, not erased, because a hook may disable any behaviour while the list
        // is being walked; the other indices stay valid until Compact.
        lists_[k].items[static_cast<std::size_t>(index)] = nullptr;
        lists_[k].dirty = true;
        behaviour->listIndex_[k] = -1;
    }
}

void Engine::EnableBehaviour(Behaviour* b) {
    if (b->enabledCalled_ || !b->enabled_ || !b->awoken_) return;
    if (!b->GetGameObject().ActiveInHierarchy()) return;
    // Set before the hook runs, so a behaviour that disables itself in OnEnable still gets its
    // OnDisable.
    b->enabledCalled_ = true;
    if (b->started_) {
        AddToLists(b);
    } else {
        pendingStart_.emplace_back(b);
    }
    Guarded("OnEnable", *b, [b] { b->OnEnable(); });
}

void Engine::DisableBehaviour(Behaviour* b) {
    if (!b->enabledCalled_) return;
    // Cleared first, so disabling again from within OnDisable does nothing and each OnEnable is
    // matched by one OnDisable.
    b->enabledCalled_ = false;
    RemoveFromLists(b);
    Guarded("OnDisable", *b, [b] { b->OnDisable(); });
}

void Engine::OnComponentAdded(Component* component) {
    auto* b = dynamic_cast<Behaviour*>(component);
    if (b == nullptr) return;
    if (Building()) {
        b->awakePending_ = true;
        pendingAwake_.emplace_back(b);
        return;
    }
    // On an inactive object Awake is put off until OnObjectActivated finds the behaviour not yet
    // awoken.
    if (!b->GetGameObject().ActiveInHierarchy()) return;
    Ref<Behaviour> alive(b);
    b->awoken_ = true;
    Guarded("Awake", *b, [b] { b->Awake(); });
    // Awake may have destroyed the behaviour, hence the Ref. If it disabled itself instead,
    // EnableBehaviour sees the flag and OnEnable is not called.
    if (alive) EnableBehaviour(b);
}

void Engine::OnObjectActivated(GameObject& root) {
    ForEachBehaviourIn(root, true, [this](Behaviour& b) {
        if (b.awakePending_) return;  // the open build scope will wake it
        Ref<Behaviour> alive(&b);
        if (!b.awoken_) {
            b.awoken_ = true;
            Guarded("Awake", b, [&b] { b.Awake(); });
        }
        if (alive && b.GetGameObject().ActiveInHierarchy()) EnableBehaviour(&b);
    });
}

void Engine::OnObjectDeactivated(GameObject& root) {
    // Inactive objects are walked too, so the result does not depend on whether root already reads
    // as inactive. Behaviours not currently enabled are passed over by DisableBehaviour.
    ForEachBehaviourIn(root, false, [this](Behaviour& b) {
        RoutineScheduler::Instance().StopAll(&b);
        DisableBehaviour(&b);
    });
}

void Engine::OnComponentDestroying(Component* component) {
    auto* b = dynamic_cast<Behaviour*>(component);
    if (b == nullptr) return;
    // OnDisable comes before OnDestroy, and routines and delayed calls are gone by the time
    // OnDestroy runs. A behaviour that never awoke gets no OnDestroy.
    DisableBehaviour(b);
    RoutineScheduler::Instance().StopAll(b);
    RoutineScheduler::Instance().CancelInvoke(b, {});
    if (b->awoken_) {
        b->awoken_ = false;  // OnDestroy once
        Guarded("OnDestroy", *b, [b] { b->OnDestroy(); });
    }
}

void Engine::BeginBuildScope() { ++buildDepth_; }

void Engine::EndBuildScope() {
    if (buildDepth_ == 0) return;
    // Scopes nest, and only closing the outermost one wakes the batch.
    if (--buildDepth_ > 0) return;
    std::vector<Ref<Component>> batch;
    batch.swap(pendingAwake_);
    for (auto& ref : batch) {
        // All flags are cleared before the first Awake: if that Awake activates another object of
        // the batch, OnObjectActivated can wake it at once, and the loop below then skips it as
        // awoken.
        if (auto* b = dynamic_cast<Behaviour*>(ref.Get())) b->awakePending_ = false;
    }
    for (auto& ref : batch) {
        auto* b = dynamic_cast<Behaviour*>(ref.Get());
        if (b == nullptr || b->awoken_ || !b->GetGameObject().ActiveInHierarchy()) continue;
        b->awoken_ = true;
        Guarded("Awake", *b, [b] { b->Awake(); });
        if (ref) EnableBehaviour(b);
    }
}

void Engine::ScheduleDestroy(Object* object) { pendingDestroy_.emplace_back(object); }

void Engine::DestroyAfter(Ref<Object> object, float delaySeconds) {
    delayedDestroy_.push_back(DelayedDestroy{object, Time::TimeSinceStart() + delaySeconds});
}

void Engine::FlushDestroys() {
    const double now = Time::TimeSinceStart();
    for (auto& delayed : delayedDestroy_) {
        // The tolerance keeps a delay that ends exactly on this frame from slipping to the next
        // through rounding.
        if (delayed.object && now + 1e-6 >= delayed.at) {
            Object::Destroy(delayed.object.Get());
            delayed.object.Reset();
        }
    }
    std::erase_if(delayedDestroy_, [](const DelayedDestroy& d) { return !d.object; });
    // OnDestroy may destroy more; those go in the same frame.
    int rounds = 0;
    // Limited to 16 rounds; whatever is still queued then goes in the next frame. An object queued
    // twice is skipped the second time, as its Ref is empty.
    while (!pendingDestroy_.empty() && rounds++ < 16) {
        std::vector<Ref<Object>> batch;
        batch.swap(pendingDestroy_);
        for (auto& ref : batch) {
            if (Object* object = ref.Get()) Object::DestroyImmediate(object);
        }
    }
}

void Engine::BroadcastToBehaviours(const std::function<void(Behaviour&)>& fn) {
    GameObject::ForEachObject(
        [&fn](GameObject& go) {
            std::vector<Ref<Component>> components;
            for (const auto& c : go.Components()) components.emplace_back(c.get());
            for (auto& ref : components) {
                // Only behaviours between OnEnable and OnDisable are told; the check is made just
                // before each call, so one disabled by an earlier hook is left out.
                if (auto* b = dynamic_cast<Behaviour*>(ref.Get()); b && b->enabledCalled_) fn(*b);
            }
        },
        false);
}

void Engine::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    Application::SetPaused(paused);
    BroadcastToBehaviours([paused](Behaviour& b) {
        Guarded("OnApplicationPause", b, [&b, paused] { b.OnApplicationPause(paused); });
    });
}

void Engine::SetFocused(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    Application::SetFocused(focused);
    BroadcastToBehaviours([focused](Behaviour& b) {
        Guarded("OnApplicationFocus", b, [&b, focused] { b.OnApplicationFocus(focused); });
    });
}

void Engine::Quit() {
    if (quitDone_) return;
    // Set before the hooks, so a Quit called from one of them returns at once, as does the call at
    // the end of Run after an earlier Quit. Behaviours hear of it before the quitting_
    // subscribers.
    quitDone_ = true;
    BroadcastToBehaviours([](Behaviour& b) { Guarded("OnApplicationQuit", b, [&b] { b.OnApplicationQuit(); }); });
    quitting_.Invoke();
}

}  // namespace engine
