// Text helpers of the game.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace StringExtensions {

// "RGBA(1.000, 0.500, 0.000, 1.000)" -> the colour. Absent text, or text without "RGBA(",
// gives magenta (1, 0, 1, 1); components that are missing or do not read stay 0.
engine::Color ToColor(const std::optional<std::string>& text);

// The colour as that text, each component with three decimals.
std::string ToColorText(const engine::Color& color);

}  // namespace StringExtensions
