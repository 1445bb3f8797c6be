/*
 * Computes a box collider's size and centre from a sprite's size, pivot and tilt. Both static
 * functions share the same two helpers, one for the size and one for the centre derived from it.
 * The per-frame update first finds its two components and then applies the result.
 */
#include "game/framework/colliders/ColliderSizeAdjuster.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/render/SpriteRenderer.h"

namespace Utility {

namespace {

// The tilt splits the height over two axes: at 30 degrees a height of 2 gives about 1.73 in y and
// 1 in z. The width is not affected.
engine::Vector3 Fitted(float width, float height, float tiltDegrees) {
    const float t = tiltDegrees * engine::Mathf::Deg2Rad;
    return {width, std::fabs(std::cos(t)) * height, std::sin(t) * height};
}

// Moves the box so that the pivot stays at the local origin. A pivot of (0.5, 0.5) gives a zero
// centre; with pivot y at 0 and size y at 2, the centre is 1 up. Depth uses pivot.y too, because
// it comes from the tilted height.
engine::Vector3 CentreOf(const engine::Vector3& size, const engine::Vector2& pivot) {
    return {(0.5f - pivot.x) * size.x, size.y * (0.5f - pivot.y), size.z * (0.5f - pivot.y)};
}

}  // namespace

bool ColliderSizeAdjuster::TryCalculateBoxColliderBounds(const engine::PlaceholderLook* sprite, float tiltDegrees,
                                                         engine::Vector3& size, engine::Vector3& centre) {
    // The outputs are set before the null test, so on false the caller still holds a unit box at
    // the origin.
    size = {1.0f, 1.0f, 1.0f};
    centre = {0.0f, 0.0f, 0.0f};
    if (sprite == nullptr) return false;
    size = Fitted(sprite->size.x, sprite->size.y, tiltDegrees);
    centre = CentreOf(size, sprite->pivot);
    return true;
}

bool ColliderSizeAdjuster::TryAdjustBoxColliderBounds(engine::BoxCollider* box, const engine::PlaceholderLook* sprite,
                                                      float tiltDegrees, float shrinkWidth, float shrinkHeight) {
    if (box == nullptr || sprite == nullptr) return false;
    // A share of 0.25 turns a width of 4 into 3. The centre must come from this shrunk size, or
    // the box would drift off the pivot.
    const engine::Vector3 size =
        Fitted(sprite->size.x * (1.0f - shrinkWidth), sprite->size.y * (1.0f - shrinkHeight), tiltDegrees);
    box->SetSize(size);
    box->SetCenter(CentreOf(size, sprite->pivot));
    return true;
}

void ColliderSizeAdjuster::Update() {
    if (!autoUpdate) return;
    // Each missing component is looked up in an update of its own, which then ends. With both
    // unset, the first fit comes in the third update at the earliest.
    if (spriteRenderer == nullptr) {
        spriteRenderer = GetGameObject().GetComponentInChildren<engine::SpriteRenderer>();
        return;
    }
    if (boxColl == nullptr) {
        boxColl = GetGameObject().GetComponentInChildren<engine::BoxCollider>();
        return;
    }
    engine::Vector3 size, centre;
    if (TryCalculateBoxColliderBounds(&spriteRenderer->Look(), spriteRenderer->GetTransform().EulerAngles().x, size,
                                      centre)) {
        boxColl->SetSize(size);
        boxColl->SetCenter(centre);
    }
}

}  // namespace Utility
