// The vacuum cleaner's prefabs, from data/toys/VacuumCleaner:
//
//   "Toys/SecondVacuumCleaner"   the vacuum (the second room's merge toy 0): body, light,
//                                dust puffs behind it, its trigger on a kinematic body
//   "Dirt/PawPrint", "Dirt/PlantLeaf"
//                                the two kinds of dirt the spawner lays
//
//   BuildDirtSpawner(*spawnerObject);   // the second room's spawner with the data's ranges
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

class DirtSpawner;
class ToyVacuum;

inline constexpr const char* VACUUM_PREFAB = "Toys/SecondVacuumCleaner";
inline constexpr const char* VACUUM_DATA = "data/toys/VacuumCleaner";
inline constexpr const char* PAW_PRINT_PREFAB = "Dirt/PawPrint";
inline constexpr const char* PLANT_LEAF_PREFAB = "Dirt/PlantLeaf";

void BuildVacuum(engine::GameObject& root, ToyVacuum& vacuum, const nlohmann::json& layout);
DirtSpawner* BuildDirtSpawner(engine::GameObject& object);
void RegisterVacuumPrefabs();
