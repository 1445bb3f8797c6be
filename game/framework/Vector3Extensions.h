// Component-wise operations on vectors.
#pragma once

#include "engine/math/Vector3.h"

namespace Vector3Extensions {

engine::Vector3 MultiplyBy(const engine::Vector3& value, const engine::Vector3& factors);
engine::Vector3 MultiplyBy(const engine::Vector3& value, float factor);
// 0 for each component whose divisor is 0.
engine::Vector3 DivideBy(const engine::Vector3& value, const engine::Vector3& divisors);
// Each component below the minimum's becomes it, else one above the maximum's becomes it.
engine::Vector3 Clamp(const engine::Vector3& value, const engine::Vector3& minimum, const engine::Vector3& maximum);
// Each component to that many decimal places, halves to the even neighbour.
engine::Vector3 Round(const engine::Vector3& value, int decimalPlaces);

}  // namespace Vector3Extensions
