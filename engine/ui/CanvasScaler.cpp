/*
 * Picks the constant factor or blends the two screen ratios by the match, falling back to 1 for
 * sizes that are not positive.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine::ui {

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constantScale_ > 0.0f ? constantScale_ : 1.0f;
    if (!(reference_.x > 0.0f) || !(reference_.y > 0.0f) || !(screenWidth > 0.0f) || !(screenHeight > 0.0f)) {
        return 1.0f;
    }
    const float logWidth = std::log2(screenWidth / reference_.x);
    const float logHeight = std::log2(screenHeight / reference_.y);
    // For 1600 by 600 against 800 by 600, the logs are 1 and 0, so a match of 0.5 gives about
    // 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

}  // namespace engine::ui
