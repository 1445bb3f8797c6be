// FindNearestBody: the body a collider belongs to, the first one of type BodyT on the
// collider's object or above it that `simulated` accepts. Shared by the 2D and 3D worlds.
//
//   Rigidbody* body = FindNearestBody<Rigidbody>(collider.GetTransform(),
//                                                [](const Rigidbody& b) { return b.IsActiveAndEnabled(); });
#pragma once

#include "engine/core/GameObject.h"

namespace engine {

template <typename BodyT, typename Simulated>
BodyT* FindNearestBody(const Transform& from, Simulated&& simulated) {
    for (const Transform* t = &from; t != nullptr; t = t->Parent()) {
        for (const auto& component : t->GetGameObject().Components()) {
            auto* body = dynamic_cast<BodyT*>(component.get());
            if (body != nullptr && simulated(*body)) return body;
        }
    }
    return nullptr;
}

}  // namespace engine
