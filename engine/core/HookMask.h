// HookMask: which per-frame hooks and which families of physics callbacks a behaviour
// type overrides, found at compile time when the behaviour is added
// (GameObject::AddComponent). The engine keeps a behaviour on the Update, LateUpdate and
// FixedUpdate lists and raises contact callbacks on it only for what its type overrides.
//
//   if (behaviour.Hooks() & HOOK_TRIGGER) behaviour.OnTriggerEnter(other);
//
// Kept out of Component.h, which nearly every file includes: these dispatch rules change
// more often than the classes.
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Component.h"

namespace engine {

// Bits of the per-frame hooks a behaviour type overrides, and of the families of physics
// callbacks it overrides any of (the worlds raise those only on behaviours that have them).
enum HookMask : std::uint8_t {
    HOOK_NONE = 0,
    HOOK_UPDATE = 1 << 0,
    HOOK_LATE_UPDATE = 1 << 1,
    HOOK_FIXED_UPDATE = 1 << 2,
    HOOK_TRIGGER_2D = 1 << 3,
    HOOK_COLLISION_2D = 1 << 4,
    HOOK_TRIGGER = 1 << 5,
    HOOK_COLLISION = 1 << 6,
};

namespace detail {

// True when any of the member pointers found by name is not the one Behaviour declares,
// that is when the type overrides at least one of those callbacks.
template <typename Inherited, typename... Found>
inline constexpr bool OverridesAny = (!std::is_same_v<Found, Inherited> || ...);

template <typename T>
constexpr std::uint8_t HooksOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return HOOK_NONE;
    } else {
        using Hook = void (Behaviour::*)();
        using Trigger2D = void (Behaviour::*)(Collider2D&);
        using Collide2D = void (Behaviour::*)(const Collision2D&);
        using Trigger3D = void (Behaviour::*)(Collider&);
        using Collide3D = void (Behaviour::*)(const Collision&);
        std::uint8_t mask = HOOK_NONE;
        if constexpr (OverridesAny<Hook, decltype(&T::Update)>) mask |= HOOK_UPDATE;
        if constexpr (OverridesAny<Hook, decltype(&T::LateUpdate)>) mask |= HOOK_LATE_UPDATE;
        if constexpr (OverridesAny<Hook, decltype(&T::FixedUpdate)>) mask |= HOOK_FIXED_UPDATE;
        if constexpr (OverridesAny<Trigger2D, decltype(&T::OnTriggerEnter2D), decltype(&T::OnTriggerStay2D),
                                   decltype(&T::OnTriggerExit2D)>)
            mask |= HOOK_TRIGGER_2D;
        if constexpr (OverridesAny<Collide2D, decltype(&T::OnCollisionEnter2D), decltype(&T::OnCollisionStay2D),
                                   decltype(&T::OnCollisionExit2D)>)
            mask |= HOOK_COLLISION_2D;
        if constexpr (OverridesAny<Trigger3D, decltype(&T::OnTriggerEnter), decltype(&T::OnTriggerStay),
                                   decltype(&T::OnTriggerExit)>)
            mask |= HOOK_TRIGGER;
        if constexpr (OverridesAny<Collide3D, decltype(&T::OnCollisionEnter), decltype(&T::OnCollisionStay),
                                   decltype(&T::OnCollisionExit)>)
            mask |= HOOK_COLLISION;
        return mask;
    }
}

}  // namespace detail

}  // namespace engine
