// The kitchen's prefab "Toys/SpecialKitchen": the placeholder toy's body as a wide counter,
// its four tappable parts (oven, left and right cabinet, pot) each with its own tap area,
// the point a fed food flies to, and the food menu on a canvas of its own: two strips of
// eight food buttons, the arrows, Done and the oven's and cabinet's special foods. Every
// place, size and look is in data/toys/Kitchen (assets/data/toys/Kitchen.json).
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

class ToyKitchen;

inline constexpr const char* KITCHEN_PREFAB = "Toys/SpecialKitchen";
inline constexpr const char* KITCHEN_DATA = "data/toys/Kitchen";

void RegisterKitchenPrefabs();
void BuildKitchen(engine::GameObject& root, ToyKitchen& kitchen, const nlohmann::json& layout);
