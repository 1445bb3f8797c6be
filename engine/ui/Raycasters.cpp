/*
 * Keeps a shared list of enabled ray casters and tests a screen point against the graphics of one
 * canvas. Enabling and disabling a caster edits the list, and All returns a copy of it. The
 * graphic caster collects the canvas's graphics, walks them from last to first and appends a
 * result for each one that passes the target, facing, clip and shape tests. On an overlay canvas
 * the screen point is used directly as a world position; otherwise the camera's ray supplies it.
 */
#include "engine/ui/Raycasters.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/physics3d/Ray.h"
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/ComponentList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

namespace {

ComponentList<BaseRaycaster>& Casters() {
    return ComponentList<BaseRaycaster>::Shared();
}

}  // namespace

// Removing here as well as in OnDisable means the shared list holds no pointer to a destroyed
// caster.
BaseRaycaster::~BaseRaycaster() { Casters().Remove(this); }
void BaseRaycaster::OnEnable() { Casters().Add(this); }
void BaseRaycaster::OnDisable() { Casters().Remove(this); }
std::vector<BaseRaycaster*> BaseRaycaster::All() { return Casters().Snapshot(); }
int BaseRaycaster::SortOrderPriority() const { return std::numeric_limits<int>::min(); }
int BaseRaycaster::RenderOrderPriority() const { return std::numeric_limits<int>::min(); }

Canvas* GraphicRaycaster::GetCanvas() const {
    Canvas* canvas = PartsOf(GetGameObject()).canvas;
    return canvas && canvas->Enabled() ? canvas : nullptr;
}

// A canvas that is missing, disabled or drawn by a camera falls back to the lowest int, so it
// ranks below overlay canvases with ordinary sorting orders.
int GraphicRaycaster::SortOrderPriority() const {
    const Canvas* canvas = GetCanvas();
    return canvas && canvas->IsOverlay() ? canvas->SortingOrder() : BaseRaycaster::SortOrderPriority();
}

int GraphicRaycaster::RenderOrderPriority() const { return SortOrderPriority(); }

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    const Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsActiveAndEnabled()) return;
    // A canvas drawn by a camera is met by that camera's ray through the touch.
    std::optional<Ray> ray;
    if (!canvas->IsOverlay()) {
        const Camera* camera = canvas->WorldCamera();
        if (!camera) return;
        ray = camera->ScreenPointToRay({eventData.position.x, eventData.position.y, 0.0f});
    }
    std::vector<GraphicEntry> entries;
    CollectGraphics(*canvas, entries);
    // Going backwards puts the graphics collected last first in results, which gives the
    // top-most-first order that Raycast promises.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const GraphicEntry& entry = *it;
        Graphic& graphic = *entry.graphic;
        if (!graphic.RaycastTarget() || !entry.blocksRaycasts) continue;
        const Transform& transform = graphic.GetTransform();
        const Matrix4x4& m = transform.LocalToWorldMatrix();
        Vector3 point{eventData.position.x, eventData.position.y, 0.0f};
        float distance = 0.0f;
        if (ray) {
            float facing = 0.0f;
            if (!RectTransformUtility::RayToPlane(*ray, transform, distance, facing)) continue;
            if (ignoreReversed_ && facing < 0.0f) continue;
            point = ray->GetPoint(distance);
        } else if (ignoreReversed_ && m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0) < 0.0f) {
            // The determinant of the x and y axes is negative when one axis is mirrored: scale
            // (-1, 1) gives -1 and is skipped, while (-1, -1) gives 1 and stays.
            continue;
        }
        if (entry.clipped && !entry.clip.Contains(point)) continue;
        const RectTransform& rect = graphic.Rect();
        Vector2 local;
        // The ray's point already lies on the plane, so the full inverse applies; the overlay
        // point has no real depth and needs the 2D inverse, which fails edge on.
        if (ray) local = Vector2{transform.InverseTransformPoint(point)};
        else if (!rect.WorldToLocal(point, local)) continue;
        if (!graphic.RaycastRect().Contains(local)) continue;
        if (!graphic.IsRaycastLocationValid(local)) continue;
        RaycastResult hit;
        hit.gameObject = &graphic.GetGameObject();
        hit.module = this;
        hit.distance = distance;
        hit.depth = entry.depth;
        hit.sortingLayer = canvas->SortingLayer();
        hit.sortingOrder = canvas->SortingOrder();
        hit.screenPosition = eventData.position;
        hit.worldPosition = point;
        // Read before the push, so it equals the hit's place in results, counting hits that were
        // there before this call.
        hit.index = static_cast<int>(results.size());
        results.push_back(hit);
    }
}

}  // namespace engine::ui
