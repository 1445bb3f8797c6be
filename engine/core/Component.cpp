/*
 * Carries out a component's destruction and passes a behaviour's routines, delayed calls and
 * enabled flag on to the scheduler and the engine. ScheduleDestroy queues a component once,
 * however often it is called; DestroyNow runs the last hooks and then has the game object delete
 * it.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::ScheduleDestroy() {
    if (destroyScheduled_) return;
    destroyScheduled_ = true;
    Engine::Instance().ScheduleDestroy(this);
}

void Component::DestroyNow() {
    // Without a game object there is no owner to delete the component, and no hooks are run.
    if (gameObject_ == nullptr) {
        delete this;
        return;
    }
    Engine::Instance().OnComponentDestroying(this);
    gameObject_->RemoveComponent(this);  // deletes this
}

Behaviour::~Behaviour() {
    // Also covers a behaviour deleted without passing through OnComponentDestroying, so its
    // routines and calls do not outlive it.
    RoutineScheduler::Instance().StopAll(this);
    RoutineScheduler::Instance().CancelInvoke(this, {});
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && GetGameObject().ActiveInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Engine& engine = Engine::Instance();
    if (enabled) {
        // Before Awake, or while a build scope holds it, only the flag is stored; the later
        // wake-up reads it in EnableBehaviour.
        if (awoken_ && !awakePending_ && GetGameObject().ActiveInHierarchy()) engine.EnableBehaviour(this);
    } else {
        engine.DisableBehaviour(this);
    }
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    if (!GetGameObject().ActiveInHierarchy()) {
        // Like a phone engine: an inactive object cannot run routines.
        return {};
    }
    return RoutineScheduler::Instance().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle handle) { RoutineScheduler::Instance().Stop(handle); }

void Behaviour::StopAllCoroutines() { RoutineScheduler::Instance().StopAll(this); }

void Behaviour::Invoke(std::string name, float delaySeconds, std::function<void()> action) {
    RoutineScheduler::Instance().Invoke(this, std::move(name), delaySeconds, 0.0, std::move(action));
}

void Behaviour::InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds,
                                std::function<void()> action) {
    RoutineScheduler::Instance().Invoke(this, std::move(name), delaySeconds, repeatSeconds,
                                        std::move(action));
}

void Behaviour::CancelInvoke() { RoutineScheduler::Instance().CancelInvoke(this, {}); }

void Behaviour::CancelInvoke(std::string_view name) {
    // To the scheduler an empty name means all calls of this behaviour, so it must not be passed
    // on from here.
    if (name.empty()) return;
    RoutineScheduler::Instance().CancelInvoke(this, name);
}

bool Behaviour::IsInvoking() const { return RoutineScheduler::Instance().IsInvoking(this, {}); }

bool Behaviour::IsInvoking(std::string_view name) const {
    return !name.empty() && RoutineScheduler::Instance().IsInvoking(this, name);
}

}  // namespace engine
