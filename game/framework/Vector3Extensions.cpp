/*
 * Applies small scalar helpers to x, y and z independently and returns a new vector.
 */
#include "game/framework/Vector3Extensions.h"

#include <cmath>

namespace Vector3Extensions {
namespace {

// Only a divisor of exactly 0 gives 0; a tiny one still divides and may give a huge result.
float Divide(float value, float divisor) { return divisor == 0.0f ? 0.0f : value / divisor; }

// The minimum is tested first, so with crossed bounds 10..3 the value 5 gives 10 while 12 gives 3.
// NaN fails both tests and passes through.
float ClampComponent(float value, float minimum, float maximum) {
    if (value < minimum) return minimum;
    if (value > maximum) return maximum;
    return value;
}

// Halves go to the even neighbour because nearbyint follows the current rounding mode, which is
// that one by default.
float RoundComponent(float value, double scale) {
    // In double, so that 0.125f * 100 is exactly 12.5 and goes to 12.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * scale) / scale);
}

}  // namespace

engine::Vector3 MultiplyBy(const engine::Vector3& value, const engine::Vector3& factors) {
    return {value.x * factors.x, value.y * factors.y, value.z * factors.z};
}

engine::Vector3 MultiplyBy(const engine::Vector3& value, float factor) {
    return {value.x * factor, value.y * factor, value.z * factor};
}

engine::Vector3 DivideBy(const engine::Vector3& value, const engine::Vector3& divisors) {
    return {Divide(value.x, divisors.x), Divide(value.y, divisors.y), Divide(value.z, divisors.z)};
}

engine::Vector3 Clamp(const engine::Vector3& value, const engine::Vector3& minimum, const engine::Vector3& maximum) {
    return {ClampComponent(value.x, minimum.x, maximum.x), ClampComponent(value.y, minimum.y, maximum.y),
            ClampComponent(value.z, minimum.z, maximum.z)};
}

engine::Vector3 Round(const engine::Vector3& value, int decimalPlaces) {
    // 2 places give a scale of 100; a negative count rounds to tens, so -1 turns 26 into 30.
    const double scale = std::pow(10.0, decimalPlaces);
    return {RoundComponent(value.x, scale), RoundComponent(value.y, scale), RoundComponent(value.z, scale)};
}

}  // namespace Vector3Extensions
