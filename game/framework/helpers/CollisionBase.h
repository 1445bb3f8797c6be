// CollisionBase: records the 2D collider that last touched this object, by the chosen kind
// of contact; its owner reads activeCollider and clears it once handled.
//
//   base->detectionType = CollisionBase::DetectionType::Entry;
//   if (base->activeCollider) { Use(*base->activeCollider); base->SetCollider(nullptr); }
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
}

class CollisionBase : public engine::Behaviour {
public:
    enum class DetectionType : int { Entry = 0, Exit = 1, Stay = 2 };

    bool checkOnlySelected = false;
    std::vector<engine::Collider2D*> colliders;  // the ones taken when checkOnlySelected
    engine::Collider2D* activeCollider = nullptr;
    DetectionType detectionType = DetectionType::Entry;

    void SetCollider(engine::Collider2D* collider) { activeCollider = collider; }
    void TrySetActiveCollider(engine::Collider2D* collider);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
};
