/*
 * Turns the engine's contact callbacks into events without arguments. Each callback passes its
 * event and the other object to RaiseCollision or RaiseTrigger, which checks the pause and
 * disabled state and then the type filter before raising it. ContactEvents holds the events, the
 * registration and the filters for both forms; the 3D form keeps separate flags, the 2D form one
 * state per group. A filter belongs to the whole group, so one typed registration also narrows
 * what untyped subscribers of that group receive.
 */
#include "game/framework/colliders/ColliderEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Collision.h"

namespace Utility {

// A number cast to the enum that matches no case falls through to null, which the register and
// unregister methods check. Otherwise the pointer is to a member, valid only as long as this
// object.
engine::Event<>* ContactEvents::CollisionGroup(CollisionEvent kind) {
    switch (kind) {
        case CollisionEvent::CollisionEnter: return &OnCollEnter;
        case CollisionEvent::CollisionExit: return &OnCollExit;
    }
    return nullptr;
}

engine::Event<>* ContactEvents::TriggerGroup(TriggerEvent kind) {
    switch (kind) {
        case TriggerEvent::TriggerEnter: return &OnTrigEnter;
        case TriggerEvent::TriggerStay: return &OnTrigStay;
        case TriggerEvent::TriggerExit: return &OnTrigExit;
    }
    return nullptr;
}

engine::SubscriptionId ContactEvents::RegisterCollisionEvent(CollisionEvent kind, Callback callback) {
    engine::Event<>* event = CollisionGroup(kind);
    return event != nullptr ? (*event += std::move(callback)) : 0;
}

// The id must come from a registration of the same kind, since each kind has its own event. A type
// added to the filter by a typed registration stays after this.
void ContactEvents::UnregisterCollisionEvent(CollisionEvent kind, engine::SubscriptionId id) {
    if (engine::Event<>* event = CollisionGroup(kind)) *event -= id;
}

engine::SubscriptionId ContactEvents::RegisterTriggerEvent(TriggerEvent kind, Callback callback) {
    engine::Event<>* event = TriggerGroup(kind);
    return event != nullptr ? (*event += std::move(callback)) : 0;
}

void ContactEvents::UnregisterTriggerEvent(TriggerEvent kind, engine::SubscriptionId id) {
    if (engine::Event<>* event = TriggerGroup(kind)) *event -= id;
}

// Drops the subscribers of all five events but leaves both type filters as they are, so later
// untyped registrations are still filtered.
void ContactEvents::ClearEvents() {
    for (engine::Event<>* event : {&OnCollEnter, &OnCollExit, &OnTrigEnter, &OnTrigStay, &OnTrigExit}) event->Clear();
}

// --- 3D ------------------------------------------------------------------------------

void ColliderEvents::Awake() {
    // A collider assigned beforehand is kept; the lookup only fills an empty reference.
    if (colliderRef == nullptr) colliderRef = GetGameObject().GetComponent<engine::Collider>();
    if (colliderRef == nullptr) {
        engine::Log::Warning(MISSING_COLLIDER_LOG);
        isDisabled = true;
    }
}

void ColliderEvents::RaiseCollision(engine::Event<>& event, engine::GameObject* other) {
    // isPaused stops both groups, isCollisionsPaused only this one, so triggers can go on while
    // collisions are held. A contact refused here is dropped, not stored for after the pause.
    if (isPaused || isCollisionsPaused || isDisabled || !registeredCollisionTypes.Lets(other)) return;
    event();
}

void ColliderEvents::RaiseTrigger(engine::Event<>& event, engine::GameObject* other) {
    if (isPaused || isTriggersPaused || isDisabled || !registeredTriggerTypes.Lets(other)) return;
    event();
}

void ColliderEvents::OnCollisionEnter(const engine::Collision& collision) { RaiseCollision(OnCollEnter, collision.gameObject); }
void ColliderEvents::OnCollisionExit(const engine::Collision& collision) { RaiseCollision(OnCollExit, collision.gameObject); }
void ColliderEvents::OnTriggerEnter(engine::Collider& other) { RaiseTrigger(OnTrigEnter, &other.GetGameObject()); }
void ColliderEvents::OnTriggerStay(engine::Collider& other) { RaiseTrigger(OnTrigStay, &other.GetGameObject()); }
void ColliderEvents::OnTriggerExit(engine::Collider& other) { RaiseTrigger(OnTrigExit, &other.GetGameObject()); }

// --- 2D ------------------------------------------------------------------------------

void ColliderEvents2D::Awake() {
    if (collider == nullptr) collider = GetGameObject().GetComponent<engine::Collider2D>();
    if (collider == nullptr) {
        engine::Log::Warning(MISSING_COLLIDER_LOG);
        collisionDetectionState = ColliderEventState::Disabled;
    }
}

void ColliderEvents2D::PauseEvents() {
    collisionDetectionState = ColliderEventState::Paused;
    triggerDetectionState = ColliderEventState::Paused;
}

// Pauses do not nest: after PauseTriggerEvents and then PauseEvents, a single call here enables
// both groups again.
void ColliderEvents2D::UnpauseEvents() {
    Resume(collisionDetectionState);
    Resume(triggerDetectionState);
}

void ColliderEvents2D::RaiseCollision(engine::Event<>& event, engine::GameObject* other) {
    // Only Enabled lets a contact through, so Paused and Disabled act alike here; they differ in
    // that Resume lifts only Paused.
    if (collisionDetectionState != ColliderEventState::Enabled || !registeredCollisionTypes.Lets(other)) return;
    event();
}

void ColliderEvents2D::RaiseTrigger(engine::Event<>& event, engine::GameObject* other) {
    if (triggerDetectionState != ColliderEventState::Enabled || !registeredTriggerTypes.Lets(other)) return;
    event();
}

namespace {
// A collision without a collider gives null, which an empty filter lets by and a filter with types
// refuses.
engine::GameObject* OtherObject(const engine::Collision2D& collision) {
    return collision.collider != nullptr ? &collision.collider->GetGameObject() : nullptr;
}
}  // namespace

// The 2D collision callbacks go through OtherObject because the collider may be null; the trigger
// callbacks get a reference and need no such check.
void ColliderEvents2D::OnCollisionEnter2D(const engine::Collision2D& c) { RaiseCollision(OnCollEnter, OtherObject(c)); }
void ColliderEvents2D::OnCollisionExit2D(const engine::Collision2D& c) { RaiseCollision(OnCollExit, OtherObject(c)); }
void ColliderEvents2D::OnTriggerEnter2D(engine::Collider2D& other) { RaiseTrigger(OnTrigEnter, &other.GetGameObject()); }
void ColliderEvents2D::OnTriggerStay2D(engine::Collider2D& other) { RaiseTrigger(OnTrigStay, &other.GetGameObject()); }
void ColliderEvents2D::OnTriggerExit2D(engine::Collider2D& other) { RaiseTrigger(OnTrigExit, &other.GetGameObject()); }

}  // namespace Utility
