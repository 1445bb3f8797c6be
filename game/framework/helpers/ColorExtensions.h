// ColorExtensions: a colour's parts as a tuple.
//
//   auto [r, g, b] = ColorExtensions::GetColorValues(color);   // alpha dropped
#pragma once

#include <tuple>

#include "engine/math/Color.h"

namespace ColorExtensions {
inline std::tuple<float, float, float> GetColorValues(const engine::Color& color) {
    return {color.r, color.g, color.b};
}
}  // namespace ColorExtensions
