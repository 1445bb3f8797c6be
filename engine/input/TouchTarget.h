// TouchTarget: what a touch that began at a screen point would reach, as the scene's touch
// router answers it. The router registers its answer while it lives; scripted touches ask
// it so that a finger is put where it reaches the object meant, not where something drawn
// in front (a tray, a button, another creature) would take the touch.
//
//   TouchTarget::Set(this, [this](Vector2 screen) { return ReachedAt(screen); });
//   TouchTarget::Clear(this);                     // the router goes away
//   if (TouchTarget::Available()) hit = TouchTarget::At({200, 300});
//
// At answers nullptr when nothing takes a touch there (it would drag the view) or when no
// router is registered.
#pragma once

#include <functional>

#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

class TouchTarget {
public:
    using Query = std::function<GameObject*(Vector2 screen)>;

    // The newest owner's query answers; Clear by an owner that is no longer the newest does nothing.
    static void Set(const void* owner, Query query);
    static void Clear(const void* owner);
    static bool Available();
    static GameObject* At(Vector2 screen);
};

}  // namespace engine
