// A colour gradient from data: colour keys and (optionally) alpha keys, each with its time
// from 0 to 1; without alpha keys the gradient is opaque.
//
//   {"colors": [{"color": "#3FA9F5", "time": 0}, {"color": "#FFFFFF", "time": 1}],
//    "alphas": [{"alpha": 0.8, "time": 0}]}
//   std::optional<engine::Gradient> water = GradientFromJson(json, "data/bath/BathtubColors");
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/math/Gradient.h"

// Nullopt (logged with the asset's name) when the keys do not read or there are none or
// more than eight of a kind.
std::optional<engine::Gradient> GradientFromJson(const nlohmann::json& json, std::string_view asset);
