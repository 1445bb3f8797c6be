// Ray casters: what the event system asks "what is under this screen point?".
//
//   canvasObject->AddComponent<ui::GraphicRaycaster>();     // the graphics of a canvas
//   std::vector<ui::RaycastResult> hits;
//   caster->Raycast(pointerData, hits);                      // top-most first
//
// BaseRaycaster is the seam for other kinds of targets (world objects with colliders);
// a derived caster fills results with its sorting and distance, and the event system
// merges every enabled caster's results (EventSystem::RaycastAll). Casters are kept in
// the order they were enabled.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class Canvas;

class BaseRaycaster : public Behaviour {
public:
    ~BaseRaycaster() override;
    // Appends this caster's hits at eventData.position, top-most first.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    // Higher priorities win before sorting layers and orders are compared (screen
    // overlay canvases use their sorting order; world casters the lowest value).
    virtual int SortOrderPriority() const;
    virtual int RenderOrderPriority() const;

    void OnEnable() override;
    void OnDisable() override;

    // Enabled casters in the order they were enabled.
    static std::vector<BaseRaycaster*> All();
};

class GraphicRaycaster : public BaseRaycaster {
public:
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    int SortOrderPriority() const override;
    int RenderOrderPriority() const override;
    // Graphics seen from behind (mirrored by a negative scale) are skipped when set.
    bool IgnoreReversedGraphics() const { return ignoreReversed_; }
    void SetIgnoreReversedGraphics(bool value) { ignoreReversed_ = value; }

    Canvas* GetCanvas() const;

private:
    bool ignoreReversed_ = true;
};

}  // namespace engine::ui
