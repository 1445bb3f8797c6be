/*
 * Maps screen points onto the plane of a UI rectangle. The world-point method does the main work:
 * without a camera it takes the screen point as world x and y, and with one it intersects the
 * camera's ray with the plane. The local-point method converts that result, and the containment
 * test compares it with GetRect.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics3d/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector3& world) {
    const Transform& t = rect.GetTransform();
    if (!camera) {
        Vector2 local;
        if (!rect.WorldToLocal({screenPoint.x, screenPoint.y, 0.0f}, local)) return false;
        // The round trip through local space gives the point the z it has on the element's plane.
        world = t.TransformPoint({local.x, local.y, 0.0f});
        return true;
    }
    const Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    float distance = 0.0f;
    float facing = 0.0f;
    if (!RayToPlane(ray, t, distance, facing)) return false;
    world = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::RayToPlane(const Ray& ray, const Transform& plane, float& distance, float& facing) {
    const Vector3 normal = plane.Forward();
    facing = Vector3::Dot(ray.direction, normal);
    // A ray nearly parallel to the plane is refused before the division below.
    if (std::fabs(facing) < 1e-6f) return false;
    distance = Vector3::Dot(plane.Position() - ray.origin, normal) / facing;
    // A plane at z 10 facing along z, met from the origin, gives distance 10 for direction (0, 0,
    // 1) and -10, hence false, for (0, 0, -1).
    return distance >= 0.0f;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    local = Vector2{rect.GetTransform().InverseTransformPoint(world)};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.GetRect().Contains(local);
}

}  // namespace engine::ui
