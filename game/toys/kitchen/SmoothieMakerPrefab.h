// The smoothie maker's prefab, "Toys/SecondSmoothieMaker" (the second room's merge toy),
// built from data/toys/SmoothieMaker: body, jar with juice, cup, button, blender slots and
// one fruit per entry of "fruits"; "colorMixes" is the mix table.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

class ToySmoothieMaker;

inline constexpr const char* SMOOTHIE_MAKER_PREFAB = "Toys/SecondSmoothieMaker";
inline constexpr const char* SMOOTHIE_MAKER_DATA = "data/toys/SmoothieMaker";

void BuildSmoothieMaker(engine::GameObject& root, ToySmoothieMaker& maker, const nlohmann::json& layout);
void RegisterSmoothieMakerPrefab();
