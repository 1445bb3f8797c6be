// The machine toys' prefabs:
//
//   "Toys/SecondWashingMachine"   the washing machine: the placeholder toy's body, a basket
//                                 beside it, the drum's clothes loads, a countdown above it
//                                 and the point on top where a creature waits
//                                 (data/toys/WashingMachine); and its skip popup
//                                 "SkipWashingPopup" (prefabs/SkipWashingPopup)
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

class ToyWashingMachine;

inline constexpr const char* WASHING_MACHINE_PREFAB = "Toys/SecondWashingMachine";
inline constexpr const char* WASHING_MACHINE_DATA = "data/toys/WashingMachine";

void RegisterMachinePrefabs();
void BuildWashingMachine(engine::GameObject& root, ToyWashingMachine& machine, const nlohmann::json& layout);
