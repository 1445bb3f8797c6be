// StripRenderer: what LineRenderer and TrailRenderer share: the widths and colours
// along the strip and how it is drawn.
//
//   line->SetStartWidth(0.2f); line->SetEndWidth(0.05f);       // world units
//   line->SetWidthMultiplier(2);
//   line->SetWidthCurve(AnimationCurve::Linear(0, 1, 1, 0));    // replaces start/end widths
//   line->SetStartColor(Color::Red()); line->SetEndColor(Color::Yellow());
//   line->SetColorGradient(gradient);                           // replaces start/end colours
//
// t runs from 0 at the start of the strip (a trail's head) to 1 at its end.
#pragma once

#include <optional>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

class StripRenderer : public Renderer {
public:
    float StartWidth() const { return startWidth_; }
    void SetStartWidth(float width) { startWidth_ = width; }
    float EndWidth() const { return endWidth_; }
    void SetEndWidth(float width) { endWidth_ = width; }
    float WidthMultiplier() const { return widthMultiplier_; }
    void SetWidthMultiplier(float multiplier) { widthMultiplier_ = multiplier; }
    const std::optional<AnimationCurve>& WidthCurve() const { return widthCurve_; }
    void SetWidthCurve(std::optional<AnimationCurve> curve) { widthCurve_ = std::move(curve); }

    const Color& StartColor() const { return startColor_; }
    void SetStartColor(const Color& color) { startColor_ = color; }
    const Color& EndColor() const { return endColor_; }
    void SetEndColor(const Color& color) { endColor_ = color; }
    const std::optional<Gradient>& ColorGradient() const { return gradient_; }
    void SetColorGradient(std::optional<Gradient> gradient) { gradient_ = std::move(gradient); }

    float WidthAt(float t) const;
    Color ColorAt(float t) const;
    // The widest the strip gets, for its bounds.
    float MaxWidth() const;

protected:
    StripRenderer() = default;

private:
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    float widthMultiplier_ = 1.0f;
    std::optional<AnimationCurve> widthCurve_;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White();
    std::optional<Gradient> gradient_;
};

}  // namespace engine
