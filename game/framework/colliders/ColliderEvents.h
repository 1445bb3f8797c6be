// ColliderEvents and ColliderEvents2D: the engine's contact callbacks of their object as
// subscribable events, with pause switches and an optional filter on the other object's
// component types.
//
//   auto* events = go->AddComponent<Utility::ColliderEvents2D>();
//   events->RegisterTriggerEvent<Creature>(TriggerEvent::TriggerEnter, [] { ... });  // creatures only
//   events->PauseTriggerEvents();
//
// Without a collider on the object (and none set) they log "Missing collider...
// ColliderEvents is disabled." when created and report nothing. Registration hands back
// the subscription, which the matching Unregister takes.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/framework/colliders/ColliderEventTypes.h"

namespace engine {
class Collider;
class Collider2D;
}  // namespace engine

namespace Utility {

// The five events and their registration, shared by the 3D and the 2D form.
class ContactEvents {
public:
    using Callback = std::function<void()>;
    static constexpr const char* MISSING_COLLIDER_LOG = "Missing collider... ColliderEvents is disabled.";

    engine::Event<> OnCollEnter, OnCollExit, OnTrigEnter, OnTrigStay, OnTrigExit;

    // Other values subscribe nothing and give 0.
    engine::SubscriptionId RegisterCollisionEvent(CollisionEvent kind, Callback callback);
    void UnregisterCollisionEvent(CollisionEvent kind, engine::SubscriptionId id);
    engine::SubscriptionId RegisterTriggerEvent(TriggerEvent kind, Callback callback);
    void UnregisterTriggerEvent(TriggerEvent kind, engine::SubscriptionId id);
    // Also lets only objects with a T (or another filtered type) raise that group.
    template <class T>
    engine::SubscriptionId RegisterCollisionEvent(CollisionEvent kind, Callback callback) {
        registeredCollisionTypes.Add<T>();
        return RegisterCollisionEvent(kind, std::move(callback));
    }
    template <class T>
    engine::SubscriptionId RegisterTriggerEvent(TriggerEvent kind, Callback callback) {
        registeredTriggerTypes.Add<T>();
        return RegisterTriggerEvent(kind, std::move(callback));
    }
    void ClearEvents();

    ComponentTypeFilter registeredTriggerTypes;
    ComponentTypeFilter registeredCollisionTypes;

protected:
    ~ContactEvents() = default;
    engine::Event<>* CollisionGroup(CollisionEvent kind);
    engine::Event<>* TriggerGroup(TriggerEvent kind);
};

class ColliderEvents : public engine::Behaviour, public ContactEvents {
public:
    engine::Collider* colliderRef = nullptr;
    bool isDisabled = false;
    bool isPaused = false;
    bool isTriggersPaused = false;
    bool isCollisionsPaused = false;

    void PauseEvents() { isPaused = true; }
    // Clears every pause; a component disabled for lack of a collider stays so.
    void UnpauseEvents() { isPaused = isTriggersPaused = isCollisionsPaused = false; }
    void PauseTriggerEvents() { isTriggersPaused = true; }
    void ResumeTriggerEvents() { isTriggersPaused = false; }
    void PauseCollisionEvents() { isCollisionsPaused = true; }
    void ResumeCollisionEvents() { isCollisionsPaused = false; }

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void RaiseCollision(engine::Event<>& event, engine::GameObject* other);
    void RaiseTrigger(engine::Event<>& event, engine::GameObject* other);
};

class ColliderEvents2D : public engine::Behaviour, public ContactEvents {
public:
    engine::Collider2D* collider = nullptr;
    ColliderEventState collisionDetectionState = ColliderEventState::Enabled;
    ColliderEventState triggerDetectionState = ColliderEventState::Enabled;

    // Both states become Paused (a Disabled one too).
    void PauseEvents();
    // Each Paused state becomes Enabled; Disabled stays.
    void UnpauseEvents();
    void PauseTriggerEvents() { triggerDetectionState = ColliderEventState::Paused; }
    void ResumeTriggerEvents() { Resume(triggerDetectionState); }
    void PauseCollisionEvents() { collisionDetectionState = ColliderEventState::Paused; }
    void ResumeCollisionEvents() { Resume(collisionDetectionState); }

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    static void Resume(ColliderEventState& state) {
        if (state == ColliderEventState::Paused) state = ColliderEventState::Enabled;
    }
    void RaiseCollision(engine::Event<>& event, engine::GameObject* other);
    void RaiseTrigger(engine::Event<>& event, engine::GameObject* other);
};

}  // namespace Utility
