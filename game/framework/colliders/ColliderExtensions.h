// ColliderExtensions: random points inside colliders, in world space.
//
//   Vector3 drop = Utility::ColliderExtensions::GetRandomPoint(*floorBox);
//   Vector2 spot = Utility::ColliderExtensions::GetRandomPoint(*circle);    // uniform over the disc
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class BoxCollider;
class BoxCollider2D;
class CircleCollider2D;
}  // namespace engine

namespace Utility::ColliderExtensions {

engine::Vector3 GetRandomPoint(const engine::BoxCollider& box);
engine::Vector2 GetRandomPoint(const engine::BoxCollider2D& box);
engine::Vector2 GetRandomPoint(const engine::CircleCollider2D& circle);

}  // namespace Utility::ColliderExtensions
