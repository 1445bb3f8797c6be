#include "sdk/core/MainThreadExecutor.h"

#include <mutex>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Initializers.h"
#include "engine/threads/MainThreadQueue.h"

namespace Wrenfield {
namespace {

// The live executor, kept apart from the object registry (main-thread data) so that
// other threads may find it; set and cleared on the main thread under the lock.
std::mutex liveMutex;
MainThreadExecutor* live = nullptr;

void SetLive(MainThreadExecutor* executor) {
    std::lock_guard lock(liveMutex);
    live = executor;
}

void ClearLive(const MainThreadExecutor* executor) {
    std::lock_guard lock(liveMutex);
    if (live == executor) live = nullptr;
}

}  // namespace

MainThreadExecutor* MainThreadExecutor::Instance() {
    std::lock_guard lock(liveMutex);
    return live;
}

void MainThreadExecutor::Init() {
    if (Instance()) return;
    engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
    engine::Object::DontDestroyOnLoad(object);
    SetLive(object->AddComponent<MainThreadExecutor>());
}

MainThreadExecutor::~MainThreadExecutor() { ClearLive(this); }

void MainThreadExecutor::ExecuteOrPost(Action action) {
    {
        // Held while queueing, so that the executor cannot go in between.
        std::lock_guard lock(liveMutex);
        if (live) {
            live->Execute(std::move(action));
            return;
        }
    }
    engine::MainThreadQueue::Post(std::move(action));
}

void MainThreadExecutor::RegisterInitializer() {
    engine::Initializers::Add(engine::InitPhase::AfterSceneLoad, "sdk.main_thread_executor", [] { Init(); });
}

void MainThreadExecutor::Execute(Action action) {
    std::lock_guard lock(mutex_);
    actions_.push_back(std::move(action));
}

void MainThreadExecutor::Update() {
    for (;;) {
        Action action;
        {
            std::lock_guard lock(mutex_);
            if (actions_.empty()) return;
            action = std::move(actions_.front());
            actions_.pop_front();
        }
        // Outside the lock, so that the action may queue more.
        if (action) action();
    }
}

void MainThreadExecutor::OnDestroy() { ClearLive(this); }

}  // namespace Wrenfield
