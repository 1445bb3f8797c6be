#include "engine/ui/Raycasters.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/ComponentList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

ComponentList<BaseRaycaster>& Casters() {
    static ComponentList<BaseRaycaster> list;
    return list;
}

}  // namespace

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

int GraphicRaycaster::SortOrderPriority() const {
    const Canvas* canvas = GetCanvas();
    return canvas && canvas->IsScreenSpace() ? canvas->SortingOrder() : BaseRaycaster::SortOrderPriority();
}

int GraphicRaycaster::RenderOrderPriority() const { return SortOrderPriority(); }

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    const Canvas* canvas = GetCanvas();
    // World-space canvases need a camera to turn a screen point into a ray; they take
    // no touches here.
    if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsScreenSpace()) return;
    std::vector<GraphicEntry> entries;
    CollectGraphics(*canvas, entries);
    const Vector3 point{eventData.position.x, eventData.position.y, 0.0f};
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const GraphicEntry& entry = *it;
        Graphic& graphic = *entry.graphic;
        if (!graphic.RaycastTarget() || !entry.blocksRaycasts) continue;
        if (entry.clipped && !entry.clip.Contains(point)) continue;
        const RectTransform& rect = graphic.Rect();
        if (ignoreReversed_) {
            const Matrix4x4& m = graphic.GetTransform().LocalToWorldMatrix();
            if (m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0) < 0.0f) continue;
        }
        Vector2 local;
        if (!rect.WorldToLocal(point, local) || !rect.GetRect().Contains(local)) continue;
        if (!graphic.IsRaycastLocationValid(local)) continue;
        RaycastResult hit;
        hit.gameObject = &graphic.GetGameObject();
        hit.module = this;
        hit.depth = entry.depth;
        hit.sortingLayer = canvas->SortingLayer();
        hit.sortingOrder = canvas->SortingOrder();
        hit.screenPosition = eventData.position;
        hit.worldPosition = point;
        hit.index = static_cast<int>(results.size());
        results.push_back(hit);
    }
}

}  // namespace engine::ui
