#include "sdk/core/MainThreadExecutor.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Initializers.h"

namespace Wrenfield {
namespace {

engine::Ref<MainThreadExecutor> instance;

}  // namespace

MainThreadExecutor* MainThreadExecutor::Instance() { return instance.Get(); }

void MainThreadExecutor::Init() {
    if (instance) return;
    engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
    engine::Object::DontDestroyOnLoad(object);
    instance = object->AddComponent<MainThreadExecutor>();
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

void MainThreadExecutor::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

}  // namespace Wrenfield
