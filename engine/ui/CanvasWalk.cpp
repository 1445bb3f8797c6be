/*
 * Flattens a canvas's object tree into a list of graphics, each with the fade, ray cast blocking
 * and clip rectangle in force at its place. CollectGraphics first gathers what the objects above
 * the canvas impose, then Visit descends depth first and refines that state. List position doubles
 * as depth, so the visiting order must stay the drawing order.
 */
#include "engine/ui/CanvasWalk.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

struct WalkState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
};

void ApplyMask(const GameObject& object, WalkState& state) {
    const UiParts parts = PartsOf(object);
    const RectMask2D* mask = parts.mask;
    const RectTransform* rect = parts.rect;
    if (!mask || !mask->Enabled() || !rect) return;
    const Rect r = rect->WorldRect();
    // The first mask is taken whole, because the default clip means nothing until clipped is set.
    if (!state.clipped) {
        state.clip = r;
        state.clipped = true;
        return;
    }
    const float xMin = std::max(state.clip.XMin(), r.XMin());
    const float yMin = std::max(state.clip.YMin(), r.YMin());
    // Keeps the maximum from falling below the minimum when masks do not overlap: 0 to 100 against
    // 150 to 200 gives 150 to 150, an empty clip.
    const float xMax = std::max(xMin, std::min(state.clip.XMax(), r.XMax()));
    const float yMax = std::max(yMin, std::min(state.clip.YMax(), r.YMax()));
    state.clip = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// Masks above a nested canvas still clip it; groups above it still fade it.
WalkState StateAbove(const GameObject& canvasObject) {
    WalkState state;
    const Transform* parent = canvasObject.GetTransform().Parent();
    if (!parent) return state;
    const GroupState groups = GroupStateOf(parent->GetGameObject());
    state.alpha = groups.alpha;
    state.blocksRaycasts = groups.blocksRaycasts;
    std::vector<const GameObject*> chain;
    for (const Transform* t = parent; t; t = t->Parent()) chain.push_back(&t->GetGameObject());
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) ApplyMask(**it, state);
    return state;
}

// The state is passed by value, so what one child's subtree changes never reaches its siblings.
void Visit(const GameObject& object, const GameObject& canvasObject, WalkState state,
           std::vector<GraphicEntry>& out) {
    if (!object.ActiveInHierarchy()) return;
    const UiParts parts = PartsOf(object);
    // The starting canvas is exempt from the nested check; otherwise a nested canvas would stop at
    // its own root and collect nothing.
    if (&object != &canvasObject) {
        const Canvas* nested = parts.canvas;
        if (nested && nested->Enabled() && nested->DrawsOwnTree()) return;
    }
    if (const CanvasGroup* group = parts.group; group && group->Enabled()) {
        // Under a parent alpha of 0.5, a group of 0.8 yields 0.4, or 0.8 when it ignores its
        // parents.
        if (group->IgnoreParentGroups()) {
            state.alpha = group->Alpha();
            state.blocksRaycasts = group->BlocksRaycasts();
        } else {
            state.alpha *= group->Alpha();
            state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
        }
    }
    if (Graphic* graphic = parts.graphic; graphic && graphic->Enabled()) {
        GraphicEntry entry;
        entry.graphic = graphic;
        entry.alpha = state.alpha;
        entry.blocksRaycasts = state.blocksRaycasts;
        entry.clipped = state.clipped;
        entry.clip = state.clip;
        entry.depth = static_cast<int>(out.size());
        out.push_back(entry);
    }
    // Applied after the object's own graphic is recorded, so a mask clips its descendants but not
    // itself.
    ApplyMask(object, state);
    for (const Transform* child : object.GetTransform().Children()) {
        Visit(child->GetGameObject(), canvasObject, state, out);
    }
}

}  // namespace

void CollectGraphics(const Canvas& canvas, std::vector<GraphicEntry>& out) {
    out.clear();
    const GameObject& root = canvas.GetGameObject();
    Visit(root, root, StateAbove(root), out);
}

}  // namespace engine::ui
