// Engine: the frame loop and the lifecycle dispatch of every behaviour.
//
// One frame, always in this order:
//   1. input systems                      (FramePhase::Input)
//   2. main-thread queue                  (work posted by worker threads)
//   3. fixed steps, as many as the frame needs: FixedUpdate, FixedStep systems
//      (physics), routines waiting for the fixed step
//   4. pending Start calls, then Update
//   5. routines and delayed calls
//   6. animation systems                  (FramePhase::Animation: tweens, skeletons)
//   7. LateUpdate, then FramePhase::LateUpdate systems
//   8. rendering systems                  (FramePhase::Render)
//   9. routines waiting for the end of the frame, FramePhase::EndOfFrame systems
//  10. removal of objects destroyed this frame, then scene loads and unloads
//
// Update, LateUpdate and FixedUpdate are called from one list per hook that holds only
// the behaviours whose type overrides it.
//
// Headless use (tests, --headless):
//   Engine::Instance().Initialize({.fixedFrameTime = 1.0 / 60.0});
//   SceneManager::LoadScene("Intro");
//   Engine::Instance().RunFrames(120);
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;

enum class FramePhase { Input, FixedStep, Animation, LateUpdate, Render, EndOfFrame, Count };

struct EngineConfig {
    // Every frame takes exactly this long (seconds); unset: measured on the real clock.
    std::optional<double> fixedFrameTime;
    float fixedDeltaTime = 0.02f;
    // Stop after this many frames (Run only); 0 runs until quit.
    std::int64_t maxFrames = 0;
    // Real-clock mode only: sleep to hold this rate; 0 runs as fast as it can.
    int targetFrameRate = 60;
    // With a fixed frame time: also hold each frame to that much real time (a window
    // shown to a person); off, fixed frames run as fast as they can (headless runs).
    bool paceFixedFrames = false;
    // Fast-forward runs (a fixed frame time, unpaced): after each frame, wait for the
    // worker pool's tasks, each at most BACKGROUND_WAIT once, so that background work
    // (a file read, a refused connection) takes no game time and a run plays the same on
    // a busy machine as on an idle one.
    bool awaitBackgroundWork = false;
    static constexpr std::chrono::milliseconds BACKGROUND_WAIT{5000};
};

using SystemId = std::uint64_t;

class Engine {
public:
    static Engine& Instance();

    // Resets time, scenes, systems and every object, then applies the configuration.
    void Initialize(const EngineConfig& config);
    // Advanced by every Initialize. A subsystem that registers its frame step lazily
    // compares the epoch it registered in with this one to know it must register again:
    //   if (epoch_ != Engine::Instance().Epoch()) { epoch_ = ...Epoch(); AddSystem(...); }
    std::uint64_t Epoch() const { return epoch_; }
    const EngineConfig& Config() const { return config_; }

    // Runs frames until quit is requested or maxFrames is reached, then quits cleanly
    // (OnApplicationQuit everywhere). Returns the process exit code.
    int Run();
    void RunFrame();
    void RunFrames(std::int64_t count);
    bool InFrame() const { return inFrame_; }

    // Ends Run after the current frame.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const;
    // Raises OnApplicationQuit on every behaviour and the Quitting event; idempotent.
    void Quit();
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    bool Paused() const { return paused_; }

    // Engine subsystems (physics, tweens, rendering, input) hook into the frame here.
    // Lower `order` runs first within a phase.
    SystemId AddSystem(FramePhase phase, std::function<void()> step, int order = 0);
    void RemoveSystem(SystemId id);

    Event<>& Quitting() { return quitting_; }

    // --- used by the object model -------------------------------------------------
    void DestroyAfter(Ref<Object> object, float delaySeconds);
    void ScheduleDestroy(Object* object);
    // Lifecycle calls are held while a build scope is open (scene and prefab builders).
    void BeginBuildScope();
    void EndBuildScope();
    bool Building() const { return buildDepth_ > 0; }

    void OnComponentAdded(Component* component);
    void OnObjectActivated(GameObject& root);    // root just became active in hierarchy
    void OnObjectDeactivated(GameObject& root);  // root just became inactive in hierarchy
    void EnableBehaviour(Behaviour* behaviour);
    void DisableBehaviour(Behaviour* behaviour);
    void OnComponentDestroying(Component* component);

    // Called for every behaviour of active objects, for pause, focus and quit.
    void BroadcastToBehaviours(const std::function<void(Behaviour&)>& fn);

private:
    Engine() = default;

    struct HookList {
        std::vector<Behaviour*> items;
        bool dirty = false;
    };
    struct System {
        SystemId id;
        FramePhase phase;
        int order;
        std::function<void()> step;
    };
    struct DelayedDestroy {
        Ref<Object> object;
        double at;
    };

    void RunSystems(FramePhase phase);
    void RunFixedSteps();
    void RunPendingStarts();
    void CallHook(HookList& list, int hookIndex);
    // One try block for the whole list: the loop stays as tight as a plain one, and an
    // exception costs only the entry that threw.
    template <typename Call>
    static void RunList(HookList& list, const char* hook, Call call);
    static void ReportHookException(const char* hook, Behaviour* behaviour);
    void AddToLists(Behaviour* behaviour);
    void RemoveFromLists(Behaviour* behaviour);
    void Compact(HookList& list, int hookIndex);
    void FlushDestroys();
    double NextFrameSeconds();

    EngineConfig config_;
    std::uint64_t epoch_ = 0;
    HookList lists_[3];  // Update, LateUpdate, FixedUpdate (same order as HookMask bits)
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<System> systems_;
    SystemId lastSystemId_ = 0;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<DelayedDestroy> delayedDestroy_;
    std::vector<Ref<Component>> pendingAwake_;
    int buildDepth_ = 0;
    double fixedAccumulator_ = 0.0;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool quitDone_ = false;
    bool paused_ = false;
    bool focused_ = true;
    std::int64_t lastRealTicks_ = 0;
    Event<> quitting_;
};

template <typename Call>
void Engine::RunList(HookList& list, const char* hook, Call call) {
    const std::size_t count = list.items.size();  // later additions wait a frame
    std::size_t i = 0;
    while (i < count) {
        try {
            for (; i < count; ++i) {
                if (Behaviour* b = list.items[i]) call(b);
            }
        } catch (...) {
            ReportHookException(hook, list.items[i]);
            ++i;
        }
    }
}

// RAII form of the build scope.
class BuildScope {
public:
    BuildScope() { Engine::Instance().BeginBuildScope(); }
    ~BuildScope() { Engine::Instance().EndBuildScope(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
