// RectTransformUtility: screen points against UI rectangles.
//
//   Vector2 local;
//   if (RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, touch.position, nullptr, local)) ...
//   bool inside = RectTransformUtility::RectangleContainsScreenPoint(rect, touch.position, nullptr);
//
// Pass nullptr as the camera for screen-space canvases (their world units are screen
// pixels); for a world-space canvas pass the camera that sees it, and the point is met
// on the element's plane along the camera's ray.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Transform;
struct Ray;
}

namespace engine::ui {

class RectTransform;

class RectTransformUtility {
public:
    // The point in the element's local units; false when the ray misses its plane.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2& local);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector3& world);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const Camera* camera);
    // Where the ray meets the plane of the transform's local x and y axes, ahead of its
    // origin; `facing` is the ray direction along the plane's normal (negative: from behind).
    static bool RayToPlane(const Ray& ray, const Transform& plane, float& distance, float& facing);
};

}  // namespace engine::ui
