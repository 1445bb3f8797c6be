// Graphic: the base of every visible UI element (Image, RawImage, Text). It has a
// colour, can be a target of touches, and draws itself into a render queue when its
// canvas asks.
//
//   class Badge : public ui::Graphic {
//   public:
//       void Draw(RenderQueue& queue, const DrawItem& placement, const Color& tint) override {
//           DrawItem item = placement;           // matrix, size, pivot, sorting, clip
//           item.kind = DrawKind::Shape;  item.shape = Shape::Star;
//           item.color = DrawColor() * tint;
//           queue.Add(item);
//       }
//   };
//
// DrawColor() is the colour times the tint that a Selectable's state gives it.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/UiParts.h"

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    // Set by a Selectable that uses this graphic for its colour states.
    const Color& StateTint() const { return stateTint_; }
    void SetStateTint(const Color& tint) { stateTint_ = tint; }
    Color DrawColor() const { return color_ * stateTint_; }

    RectTransform& Rect() const;
    // The nearest canvas above (or on) this element, or nullptr.
    Canvas* GetCanvas() const;

    // Adds the element to `queue`. `placement` carries the world matrix, the rectangle
    // (size, pivot), the canvas's sorting and the masks' clip; `tint` the groups' alpha.
    virtual void Draw(RenderQueue& queue, const DrawItem& placement, const Color& tint) = 0;
    // The local rectangle a touch must land in: the rect transform's, unless the element
    // draws elsewhere (a UI skeleton answers with the box around what it draws).
    virtual engine::Rect RaycastRect() const;
    // Whether a touch at this local point (inside RaycastRect) hits the element.
    virtual bool IsRaycastLocationValid(const Vector2& /*local*/) const { return true; }

    void OnEnable() override;

private:
    Color color_ = Color::White();
    Color stateTint_ = Color::White();
    bool raycastTarget_ = true;
    UiPartsToken token_;
};

}  // namespace engine::ui
