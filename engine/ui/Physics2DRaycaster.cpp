/*
 * Turns a pointer position into a world point, collects the 2D colliders there and appends them,
 * front-most first, to a result list that may already hold other hits. Without a camera it adds
 * nothing.
 */
#include "engine/ui/Physics2DRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"

namespace engine::ui {

Camera* Physics2DRaycaster::EventCamera() const {
    if (Camera* own = GetGameObject().GetComponent<Camera>(); own && own->IsActiveAndEnabled()) return own;
    return Camera::Main();
}

void Physics2DRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    const Camera* camera = EventCamera();
    if (!camera) return;
    const float cameraZ = camera->GetTransform().Position().z;
    // The third component is the depth in front of the camera: a camera at z -10 with the plane at
    // 0 gives 10.
    const Vector3 world = camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, planeZ_ - cameraZ});
    const std::vector<Collider2D*> colliders = Physics2D::OverlapPointAll({world.x, world.y}, mask_);
    // Marks where this call's hits begin, so that sorting leaves earlier entries alone.
    const std::size_t first = results.size();
    for (Collider2D* collider : colliders) {
        GameObject& object = collider->GetGameObject();
        RaycastResult hit;
        hit.gameObject = &object;
        hit.module = this;
        const float z = object.GetTransform().Position().z;
        hit.distance = z - cameraZ;
        hit.worldPosition = {world.x, world.y, z};
        hit.screenPosition = eventData.position;
        // A hit without a renderer keeps layer and order 0.
        if (const Renderer* renderer = object.GetComponent<Renderer>()) {
            hit.sortingLayer = SortingLayers::GetLayerValueFromID(renderer->SortingLayerID());
            hit.sortingOrder = renderer->SortingOrder();
        }
        results.push_back(hit);
    }
    // Stability preserves the physics query's order for complete ties.
    std::stable_sort(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(),
                     [](const RaycastResult& a, const RaycastResult& b) {
                         if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
                         if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
                         return a.distance < b.distance;
                     });
    // Indices are assigned after sorting and count from the start of the shared list.
    for (std::size_t i = first; i < results.size(); ++i) results[i].index = static_cast<int>(i);
}

}  // namespace engine::ui
