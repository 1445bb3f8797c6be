/*
 * Finds what a graphic needs around it: its rectangle through the object's rect transform, and the
 * nearest enabled canvas, walking up from its own object and passing over disabled canvases.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform& Graphic::Rect() const { return RectOf(GetGameObject()); }

engine::Rect Graphic::RaycastRect() const { return Rect().GetRect(); }

Canvas* Graphic::GetCanvas() const {
    for (Transform* t = &GetTransform(); t; t = t->Parent()) {
        if (Canvas* canvas = PartsOf(t->GetGameObject()).canvas; canvas && canvas->Enabled()) return canvas;
    }
    return nullptr;
}

void Graphic::OnEnable() { RectOf(GetGameObject()); }

}  // namespace engine::ui
