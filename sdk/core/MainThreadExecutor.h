// MainThreadExecutor: lets code on other threads (native callbacks, ad SDKs) have
// actions run on the main thread. A hidden object "[MainThreadExecutor]" that survives
// scene changes runs, every frame, the actions queued since the last one.
//
//   MainThreadExecutor::RegisterInitializer();   // once, by the executable at start-up
//   ...
//   if (auto* executor = MainThreadExecutor::Instance()) executor->Execute([] { ... });   // main thread
//   MainThreadExecutor::ExecuteOrPost([] { ... });   // any thread: the executor, else the engine's queue
//
// The executor exists once the load-time initialiser has run after the first scene was
// created; before that Instance() is nullptr. Actions run in enqueue order; actions
// queued while the frame's step runs (by an action or another thread) run in the same
// frame. An action that throws ends the frame's step (the engine logs it); the rest run
// in the next frame.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Wrenfield {

class MainThreadExecutor : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    static constexpr const char* OBJECT_NAME = "[MainThreadExecutor]";

    static MainThreadExecutor* Instance();
    // Creates the executor's object; a second call while one exists does nothing.
    static void Init();
    // Registers Init as an initialiser run after the first scene has loaded.
    static void RegisterInitializer();

    // Any thread.
    void Execute(Action action);
    // Any thread, while the executor may be going on the main thread: queues on the
    // executor when there is one, otherwise on the engine's MainThreadQueue.
    static void ExecuteOrPost(Action action);

    ~MainThreadExecutor() override;

    void Update() override;
    void OnDestroy() override;

private:
    std::mutex mutex_;
    std::deque<Action> actions_;
};

}  // namespace Wrenfield
