// The greenhouse's prefab "Toys/GreenhouseHouse" (the main room's record of the farmer's
// item), from data/toys/Greenhouse: the house, its door, its padlock and its badge.
#pragma once

inline constexpr const char* GREENHOUSE_PREFAB = "Toys/GreenhouseHouse";
inline constexpr const char* GREENHOUSE_DATA = "data/toys/Greenhouse";

void RegisterGreenhousePrefab();
