/*
 * Feeds the UI into the render queues through a step in the Render phase. Each run updates all
 * canvases, then turns the graphics of every canvas that draws its own tree into draw items.
 * Overlays go to the screen queue and the rest to the world queue, where they sort among other
 * world items.
 */
#include "engine/ui/CanvasRendering.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/FrameStep.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

FrameStep& Step() {
    static FrameStep step(FramePhase::Render, RENDER_SYSTEM_ORDER + CanvasRendering::DRAW_ORDER,
                          [] { CanvasRendering::DrawAll(); });
    return step;
}

}  // namespace

bool CanvasRendering::EnsureRegistered() { return Step().Ensure(); }

void CanvasRendering::DrawAll() {
    // Has to come first, because Draw reads the matrices and sizes this settles.
    Canvas::ForceUpdateCanvases();
    for (const Canvas* canvas : Canvas::All()) {
        if (canvas->IsActiveAndEnabled() && canvas->DrawsOwnTree()) Draw(*canvas);
    }
}

void CanvasRendering::Draw(const Canvas& canvas) {
    std::vector<GraphicEntry> entries;
    CollectGraphics(canvas, entries);
    const bool overlay = canvas.IsOverlay();
    RenderQueue& queue = overlay ? RenderSystem::ScreenQueue() : RenderSystem::WorldQueue();
    const int order = canvas.SortingOrder();
    const int layer = canvas.SortingLayer();
    for (const GraphicEntry& entry : entries) {
        Graphic& graphic = *entry.graphic;
        const RectTransform& rect = graphic.Rect();
        DrawItem placement;
        placement.matrix = graphic.GetTransform().LocalToWorldMatrix();
        placement.size = rect.Size();
        placement.pivot = rect.Pivot();
        placement.sort.layer = layer;
        placement.sort.order = order;
        placement.layer = graphic.GetGameObject().Layer();
        if (!overlay) placement.sort.depth = graphic.GetTransform().Position().z;
        placement.clip = entry.clipped;
        // True only under a WorldSpace root: a camera canvas is not an overlay either, but still
        // counts as screen space.
        placement.clipInWorld = entry.clipped && !overlay && !canvas.IsScreenSpace();
        placement.clipRect = entry.clip;
        graphic.Draw(queue, placement, Color{1.0f, 1.0f, 1.0f, entry.alpha});
    }
}

}  // namespace engine::ui
