// ColliderSizeAdjuster: fits a 3D box collider to a tilted sprite, a scene-editing aid: a
// running game switches it off when it is created, so it does nothing at run time. The
// sprite is its placeholder look (size and pivot); the collider's depth follows the tilt.
//
//   Vector3 size, centre;
//   if (ColliderSizeAdjuster::TryCalculateBoxColliderBounds(&look, 30.0f, size, centre)) ...
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {
class BoxCollider;
class SpriteRenderer;
struct PlaceholderLook;
}  // namespace engine

namespace Utility {

class ColliderSizeAdjuster : public engine::Behaviour {
public:
    engine::SpriteRenderer* spriteRenderer = nullptr;  // found in the children when not set
    engine::BoxCollider* boxColl = nullptr;            // found in the children when not set
    bool autoUpdate = true;

    // Size (2 ex, |cos t| 2 ey, sin t 2 ey) and its centre by the pivot; false without a look.
    static bool TryCalculateBoxColliderBounds(const engine::PlaceholderLook* sprite, float tiltDegrees,
                                              engine::Vector3& size, engine::Vector3& centre);
    // The same with the width and height shrunk by the given shares, applied to the box.
    static bool TryAdjustBoxColliderBounds(engine::BoxCollider* box, const engine::PlaceholderLook* sprite,
                                           float tiltDegrees, float shrinkWidth, float shrinkHeight);

    void Awake() override { autoUpdate = false; }
    void Update() override;
};

}  // namespace Utility
