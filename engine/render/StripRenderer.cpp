/*
 * Evaluates a strip's width and colour at t; a curve or gradient, when set, replaces the start and
 * end values.
 */
#include "engine/render/StripRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

float StripRenderer::WidthAt(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    const float base = widthCurve_ ? widthCurve_->Evaluate(t) : startWidth_ + (endWidth_ - startWidth_) * t;
    return std::max(base * widthMultiplier_, 0.0f);
}

Color StripRenderer::ColorAt(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    return gradient_ ? gradient_->Evaluate(t) : Color::Lerp(startColor_, endColor_, t);
}

float StripRenderer::MaxWidth() const {
    if (!widthCurve_) return std::max(std::max(startWidth_, endWidth_) * std::fabs(widthMultiplier_), 0.0f);
    float widest = 0.0f;
    // Samples 17 evenly spaced points, both ends included; WidthAt already applies the multiplier
    // and the floor at zero.
    for (int i = 0; i <= 16; ++i) widest = std::max(widest, WidthAt(static_cast<float>(i) / 16.0f));
    return widest;
}

}  // namespace engine
