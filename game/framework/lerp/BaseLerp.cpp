/*
 * Folds a timer into a wave of period 2: 0.5 and 1.5 give 0.5, -0.01 gives 0.01.
 */
#include "game/framework/lerp/BaseLerp.h"

#include <algorithm>
#include <cmath>

float BaseLerp::PingPongFactor(float timer) {
    const float r = std::clamp(timer - 2.0f * std::floor(timer / 2.0f), 0.0f, 2.0f);
    return std::clamp(1.0f - std::abs(r - 1.0f), 0.0f, 1.0f);
}
