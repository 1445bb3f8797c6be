/*
 * Picks random points inside box and circle colliders. Each overload samples in the collider's
 * local space, around its centre or offset, and then has the collider's transform carry the point
 * into world space, so the sampling itself never deals with rotation or scale.
 */
#include "game/framework/colliders/ColliderExtensions.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics3d/BoxCollider.h"

namespace Utility::ColliderExtensions {

namespace {
// Half the size goes to each side: centre 1 and size 4 give a value between -1 and 3.
float Around(float centre, float size) { return centre + engine::Random::Range(-size * 0.5f, size * 0.5f); }
}  // namespace

engine::Vector3 GetRandomPoint(const engine::BoxCollider& box) {
    const engine::Vector3 c = box.Center();
    const engine::Vector3 s = box.Size();
    return box.GetTransform().TransformPoint({Around(c.x, s.x), Around(c.y, s.y), Around(c.z, s.z)});
}

engine::Vector2 GetRandomPoint(const engine::BoxCollider2D& box) {
    const engine::Vector2 o = box.Offset();
    const engine::Vector2 s = box.Size();
    const engine::Vector3 p = box.GetTransform().TransformPoint({Around(o.x, s.x), Around(o.y, s.y), 0.0f});
    return {p.x, p.y};
}

engine::Vector2 GetRandomPoint(const engine::CircleCollider2D& circle) {
    const float angle = engine::Random::Range(0.0f, 6.2831855f);
    // The square root keeps the spread even over the area. A draw of 0.25 lands at half the
    // radius, and the disc inside that holds a quarter of the area; without the root, points would
    // crowd the middle.
    const float distance = circle.Radius() * std::sqrt(engine::Random::Value());
    const engine::Vector2 o = circle.Offset();
    const engine::Vector3 p = circle.GetTransform().TransformPoint(
        {o.x + std::cos(angle) * distance, o.y + std::sin(angle) * distance, 0.0f});
    return {p.x, p.y};
}

}  // namespace Utility::ColliderExtensions
