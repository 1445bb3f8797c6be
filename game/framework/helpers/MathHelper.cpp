/*
 * Small pure functions for arcs and ranges; Parabola adds ParabolaHelper's height to a straight
 * line.
 */
#include "game/framework/helpers/MathHelper.h"

#include <algorithm>

namespace MathHelper {

engine::Vector3 Parabola(const engine::Vector3& start, const engine::Vector3& end, float height, float t) {
    const float c = std::clamp(t, 0.0f, 1.0f);
    return {start.x + (end.x - start.x) * c, start.y + (end.y - start.y) * c + ParabolaHelper(t, height),
            start.z + (end.z - start.z) * c};
}

// Zero at x = 0 and x = 1, with the peak between them: for height 2 at x = 0.5 it gives 4 - 2 = 2.
float ParabolaHelper(float x, float height) { return 4.0f * height * x - 4.0f * height * x * x; }

bool IsInAreaBounds(const engine::Vector2& bounds, float pos) { return bounds.x <= pos && pos <= bounds.y; }

float Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

}  // namespace MathHelper
