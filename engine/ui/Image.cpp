#include "engine/ui/Image.h"

#include <cmath>
#include <numbers>

#include "engine/render/Material.h"
#include "engine/render/ReadableLabel.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Share of the fill at normalised point (u, v), tested against the fill amount.
bool InsideFill(FillMethod method, float amount, bool clockwise, float u, float v) {
    switch (method) {
        case FillMethod::None: return true;
        case FillMethod::Horizontal: return u <= amount;
        case FillMethod::Vertical: return v <= amount;
        case FillMethod::Radial360: {
            // Angle from the top, going clockwise (or anticlockwise), as a share of a turn.
            const float dx = u - 0.5f;
            const float dy = v - 0.5f;
            float angle = std::atan2(clockwise ? dx : -dx, dy) / (2.0f * std::numbers::pi_v<float>);
            if (angle < 0.0f) angle += 1.0f;
            return angle <= amount;
        }
    }
    return true;
}

bool InsideShape(Shape shape, float u, float v) {
    const float dx = (u - 0.5f) * 2.0f;
    const float dy = (v - 0.5f) * 2.0f;
    switch (shape) {
        case Shape::Ellipse: return dx * dx + dy * dy <= 1.0f;
        case Shape::Diamond: return std::fabs(dx) + std::fabs(dy) <= 1.0f;
        case Shape::Triangle: return std::fabs(dx) <= v;  // apex at the top middle
        default: return true;  // the rest fill (nearly) all of their rectangle
    }
}

}  // namespace

void Image::Draw(RenderQueue& queue, const DrawItem& placement, const Color& tint) {
    DrawItem item = placement;
    item.kind = DrawKind::Shape;
    item.shape = shape_;
    item.cornerRadius = cornerRadius_;
    item.color = DrawColor() * tint;
    item.outlineColor = outlineColor_ * Color{1.0f, 1.0f, 1.0f, item.color.a};
    item.outlineWidth = outlineWidth_;
    item.texture = texture_;
    item.drawing = drawing_;
    item.fillMethod = fillMethod_;
    item.fillAmount = fillAmount_;
    item.fillClockwise = fillClockwise_;
    if (material_) ApplyMaterialEffects(item, material_.get());
    const float alpha = item.color.a;
    if (alpha > 0.0f || item.outlineColor.a > 0.0f) queue.Add(std::move(item));
    if (label_.text.empty()) return;
    DrawItem text = placement;
    text.kind = DrawKind::Text;
    text.text = label_.text;
    text.fontSize = label_.size;
    text.bold = label_.bold;
    text.wrap = true;  // inside the image's rectangle, words whole, smaller where they need
    // A label on a plain fill (no picture, no drawing) stays readable whatever colour the
    // data gave it.
    const bool plain = texture_ == nullptr && !drawing_;
    const Color labelColor = plain ? ReadableLabelColor(label_.color, DrawColor()) : label_.color;
    text.color = labelColor * Color{1.0f, 1.0f, 1.0f, GetColor().a * StateTint().a} * tint;
    if (text.color.a > 0.0f) queue.Add(std::move(text));
}

void Image::SetLook(const PlaceholderLook& look) {
    shape_ = look.shape;
    cornerRadius_ = look.cornerRadius;
    outlineColor_ = look.outlineColor;
    outlineWidth_ = look.outlineWidth;
    label_ = look.label;
    drawing_ = look.drawing;
    SetColor(look.color);
}

bool Image::IsRaycastLocationValid(const Vector2& local) const {
    if (alphaHitThreshold_ <= 0.0f) return true;
    const engine::Rect r = Rect().GetRect();
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) return false;
    const float u = (local.x - r.x) / r.width;
    const float v = (local.y - r.y) / r.height;
    if (!InsideFill(fillMethod_, fillAmount_, fillClockwise_, u, v)) return false;
    float alpha = GetColor().a;
    if (texture_) {
        alpha *= texture_->Sample(u, v, FilterMode::Point).a / 255.0f;
    } else if (!InsideShape(shape_, u, v)) {
        return false;
    }
    return alpha >= alphaHitThreshold_;
}

}  // namespace engine::ui
