// GardeningCheatsController: the garden's cheat column (developer console open): finish the
// growing plants (3 s left), one more of every fruit, 20 grown pests.
//
//   cheats->Initialize(plants, catalogue.PlantDataList());
//   GardeningCheatsController::OnSpawnPestsCheatClick += [](int n, bool grown) { ... };
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "game/debug/AbstractCheatsController.h"
#include "game/gardening/pests/PestsController.h"

namespace Gardening::Plants {
class GardeningPlant;
class PlantData;
}  // namespace Gardening::Plants

class GardeningCheatsController : public AbstractCheatsController {
public:
    static constexpr int PESTS_AMOUNT = 20;
    static constexpr const char* SKIP_PLANTS_TIMERS_DISPLAY_NAME = "Skip plants timers";
    static constexpr const char* ADD_EACH_FRUIT_DISPLAY_NAME = "Add each fruit";
    static constexpr const char* SPAWN_PESTS_DISPLAY_NAME = "Spawn pests";

    // Raised by "Spawn pests": count, fully grown (the garden's own request for pests).
    static inline engine::Event<int, bool>& OnSpawnPestsCheatClick = Gardening::Pests::PestsController::OnSpawnPestsRequested;

    void Initialize(std::vector<Gardening::Plants::GardeningPlant*> plants, std::vector<Gardening::Plants::PlantData> plantsData);
    std::vector<Gardening::Plants::GardeningPlant*>& Plants() { return plants; }
    std::vector<Gardening::Plants::PlantData>& PlantsData() { return plantsData; }

private:
    void SkipPlantsGrowingTime();
    void AddEachFruit();
    void SpawnPests();

    std::vector<Gardening::Plants::GardeningPlant*> plants;
    std::vector<Gardening::Plants::PlantData> plantsData;
};
