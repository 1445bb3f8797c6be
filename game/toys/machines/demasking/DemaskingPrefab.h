// The demasking machine's prefab "Toys/SpecialDemaskingMachine" (the main room's special
// item), from data/toys/DemaskingMachine: body, pod, mask prop and smoke.
#pragma once

inline constexpr const char* DEMASKING_PREFAB = "Toys/SpecialDemaskingMachine";
inline constexpr const char* DEMASKING_DATA = "data/toys/DemaskingMachine";

void RegisterDemaskingPrefab();
