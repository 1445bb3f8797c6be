// Image: a UI element drawn as a placeholder shape, an SVG drawing or a texture, with an
// optional partial fill.
//
//   auto* bar = go->AddComponent<ui::Image>();
//   bar->SetShape(Shape::RoundedRectangle, 12);
//   bar->SetColor(Color::Green());
//   bar->SetFill(FillMethod::Horizontal, 0.25f);     // a quarter of the bar
//   bar->SetAlphaHitTestMinimumThreshold(0.5f);      // touches only where it is drawn
//   icon->SetLook(*PlaceholderLook::Load("looks/coin"));  // shape, colour, outline, label
//   icon->SetDrawing(VectorDrawing::Find("drawings/icons/coin"));
//
// A material set on the image adds its effects to what is drawn (a "_Radius" reveal, a
// "_Color" tint, "_Saturation"...; engine/render/Material.h):
//   wipe->SetMaterial(material);  material->SetFloat("_Radius", 0.3f);
//
// With an alpha hit threshold above 0, a touch counts only where the image's alpha
// (texture alpha times colour alpha; for shapes and drawings, inside the shape and the
// fill) reaches the threshold.
#pragma once

#include <memory>

#include "engine/render/PlaceholderLook.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Material;
class Texture;
}

namespace engine::ui {

class Image : public Graphic {
public:
    Shape GetShape() const { return shape_; }
    void SetShape(Shape shape, float cornerRadius = 0.0f) {
        shape_ = shape;
        cornerRadius_ = cornerRadius;
    }
    void SetOutline(const Color& color, float width) {
        outlineColor_ = color;
        outlineWidth_ = width;
    }
    // A look from data: its shape, colour, corner radius, outline, label and drawing
    // (the rect transform keeps the size and pivot; label sizes are in canvas units).
    void SetLook(const PlaceholderLook& look);
    // An SVG drawing over the rectangle in place of the shape, tinted by the colour.
    const VectorDrawing* GetDrawing() const { return drawing_; }
    void SetDrawing(const VectorDrawing* drawing) { drawing_ = drawing; }
    const PlaceholderLabel& Label() const { return label_; }

    // The picture; nullptr draws the shape in the colour.
    const Texture* GetTexture() const { return texture_; }
    void SetTexture(const Texture* texture) { texture_ = texture; }

    FillMethod GetFillMethod() const { return fillMethod_; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount); }
    void SetFill(FillMethod method, float amount, bool clockwise = true) {
        fillMethod_ = method;
        fillClockwise_ = clockwise;
        SetFillAmount(amount);
    }

    float AlphaHitTestMinimumThreshold() const { return alphaHitThreshold_; }
    void SetAlphaHitTestMinimumThreshold(float threshold) { alphaHitThreshold_ = threshold; }

    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    const std::shared_ptr<Material>& GetMaterial() const { return material_; }

    void Draw(RenderQueue& queue, const DrawItem& placement, const Color& tint) override;
    bool IsRaycastLocationValid(const Vector2& local) const override;

private:
    Shape shape_ = Shape::Rectangle;
    float cornerRadius_ = 0.0f;
    Color outlineColor_ = Color::Clear();
    float outlineWidth_ = 0.0f;
    const Texture* texture_ = nullptr;
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    float alphaHitThreshold_ = 0.0f;
    PlaceholderLabel label_;
    const VectorDrawing* drawing_ = nullptr;
    std::shared_ptr<Material> material_;
};

}  // namespace engine::ui
