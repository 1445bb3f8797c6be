// ContactDispatch: raises the physics callbacks of contact events on the behaviours of both
// objects. Shared by the 2D and the 3D world; each gives a traits type:
//
//   struct Traits {
//       using Collider = Collider2D;  using Collision = Collision2D;
//       static GameObject* BodyObject(Collider&);                 // the attached body's object
//       static Collision MakeCollision(Collider& self, Collider& other, const Event&, bool flip);
//       static void Trigger(Behaviour&, ContactPhase, Collider& other);
//       static void Collide(Behaviour&, ContactPhase, const Collision&);
//       static const char* TriggerHookName(ContactPhase);  CollisionHookName(ContactPhase);
//       static constexpr std::uint8_t TRIGGER_HOOK = HOOK_TRIGGER_2D, COLLISION_HOOK = ...;
//   };
//   DispatchContactEvents<Traits>(events);
//
// Runs after the step, outside the physics library, so callbacks may do anything: destroy
// either object, disable colliders, add bodies. Every call re-checks that both colliders
// and the receiving behaviour are still alive; an event whose collider died stops there.
// Receivers are the behaviours of the collider's object and, when the collider's body sits
// on another object (a parent), that object's behaviours too; only active objects receive,
// and only behaviours whose type overrides a callback of the event's family (for the rest
// the call would do nothing).
// An exception thrown by a callback is logged and the rest go on.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics2d/ContactTracker.h"

namespace engine {
namespace detail {

inline void CollectReceivers(GameObject* object, std::uint8_t hook, std::vector<Ref<Behaviour>>& out) {
    if (object == nullptr || (object->BehaviourHooks() & hook) == 0 || !object->ActiveInHierarchy()) return;
    for (const auto& component : object->Components()) {
        Behaviour* behaviour = component->AsBehaviour();
        if (behaviour != nullptr && (behaviour->Hooks() & hook) != 0) out.emplace_back(behaviour);
    }
}

template <typename Fn>
void GuardedCallback(const char* hook, Behaviour& receiver, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(std::string(hook) + " of '" + receiver.GetGameObject().Name() + "' failed: " + e.what());
    } catch (...) {
        Log::Exception(std::string(hook) + " of '" + receiver.GetGameObject().Name() + "' failed");
    }
}

}  // namespace detail

template <typename Traits, typename EventT>
void DispatchContactEvents(const std::vector<EventT>& events) {
    using ColliderT = typename Traits::Collider;
    std::vector<Ref<Behaviour>> receivers;
    for (const EventT& e : events) {
        for (int side = 0; side < 2; ++side) {
            const Ref<ColliderT>& selfRef = side == 0 ? e.first : e.second;
            const Ref<ColliderT>& otherRef = side == 0 ? e.second : e.first;
            ColliderT* self = selfRef.Get();
            ColliderT* other = otherRef.Get();
            if (self == nullptr || other == nullptr) break;

            receivers.clear();
            const std::uint8_t hook = e.trigger ? Traits::TRIGGER_HOOK : Traits::COLLISION_HOOK;
            GameObject* own = &self->GetGameObject();
            detail::CollectReceivers(own, hook, receivers);
            GameObject* body = Traits::BodyObject(*self);
            if (body != nullptr && body != own) detail::CollectReceivers(body, hook, receivers);
            if (receivers.empty()) continue;

            if (e.trigger) {
                for (const Ref<Behaviour>& ref : receivers) {
                    Behaviour* receiver = ref.Get();
                    other = otherRef.Get();
                    if (other == nullptr || !selfRef) break;
                    if (receiver == nullptr) continue;
                    detail::GuardedCallback(Traits::TriggerHookName(e.phase), *receiver,
                                            [&] { Traits::Trigger(*receiver, e.phase, *other); });
                }
            } else {
                for (const Ref<Behaviour>& ref : receivers) {
                    Behaviour* receiver = ref.Get();
                    self = selfRef.Get();
                    other = otherRef.Get();
                    if (self == nullptr || other == nullptr) break;
                    if (receiver == nullptr) continue;
                    // Made per call: an earlier callback may have removed a body it names.
                    const auto collision = Traits::MakeCollision(*self, *other, e, side == 1);
                    detail::GuardedCallback(Traits::CollisionHookName(e.phase), *receiver,
                                            [&] { Traits::Collide(*receiver, e.phase, collision); });
                }
            }
        }
    }
}

}  // namespace engine
