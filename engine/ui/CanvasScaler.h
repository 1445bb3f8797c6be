// CanvasScaler: the scale factor of a screen-space root canvas.
//
//   auto* scaler = root->AddComponent<ui::CanvasScaler>();
//   scaler->SetUiScaleMode(ui::ScaleMode::ScaleWithScreenSize);
//   scaler->SetReferenceResolution({1080, 1920});
//   scaler->SetMatchWidthOrHeight(0.5f);       // 0 follows the width, 1 the height
//
// Scale with screen size blends the width and height ratios to the reference in log
// space, so a screen twice as wide and half as tall gives 1 at a match of 0.5.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Behaviour {
public:
    ScaleMode UiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode mode) { mode_ = mode; }
    const Vector2& ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(const Vector2& resolution) { reference_ = resolution; }
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = match < 0.0f ? 0.0f : (match > 1.0f ? 1.0f : match); }
    float ScaleFactor() const { return constantScale_; }
    void SetScaleFactor(float factor) { constantScale_ = factor; }

    // The factor for a screen of this size.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;

private:
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 reference_{800.0f, 600.0f};
    float match_ = 0.0f;
    float constantScale_ = 1.0f;
};

}  // namespace engine::ui
