/*
 * Puts three cheats into the garden's column and carries out their clicks. Initialize keeps the
 * plant pointers and the catalogue, which the click handlers walk later. A handler first looks up
 * its own cheat and gives up without it, then does its work, and sets the state to Applied last,
 * so the button reads DONE! once the work has been asked for.
 */
#include "game/debug/GardeningCheatsController.h"

#include "game/framework/gardening/GardeningDataManager.h"
#include "game/gardening/plants/GardeningPlant.h"
#include "game/gardening/plants/PlantData.h"

void GardeningCheatsController::Initialize(std::vector<Gardening::Plants::GardeningPlant*> plantList,
                                           std::vector<Gardening::Plants::PlantData> catalogue) {
    plants = std::move(plantList);
    plantsData = std::move(catalogue);
    InitializeCheatsDictionary();
    AddCheatToCheatsDictionary(CheatType::SkipPlantsGrowingTime, SKIP_PLANTS_TIMERS_DISPLAY_NAME, [this] { SkipPlantsGrowingTime(); });
    AddCheatToCheatsDictionary(CheatType::AddEachFruit, ADD_EACH_FRUIT_DISPLAY_NAME, [this] { AddEachFruit(); });
    AddCheatToCheatsDictionary(CheatType::SpawnPests, SPAWN_PESTS_DISPLAY_NAME, [this] { SpawnPests(); });
    isInitialized = true;
}

void GardeningCheatsController::SkipPlantsGrowingTime() {
    Cheat* cheat = TryGetCheatByType(CheatType::SkipPlantsGrowingTime);
    if (cheat == nullptr) return;
    for (Gardening::Plants::GardeningPlant* plant : plants) {
        // The list holds plain pointers, so null entries are passed over, as are disabled plants
        // and ripe ones, which have no growth left to speed up.
        if (plant != nullptr && plant->IsEnabled() && !plant->IsReadyToHarvest()) plant->SpeedUpGrowth();
    }
    cheat->SetState(CheatState::Applied);
}

void GardeningCheatsController::AddEachFruit() {
    Cheat* cheat = TryGetCheatByType(CheatType::AddEachFruit);
    if (cheat == nullptr) return;
    for (const Gardening::Plants::PlantData& data : plantsData) {
        Gardening::GardeningDataManager::SetHasHarvestedPlant(data.type, true);
        Gardening::GardeningDataManager::ChangePlantAmount(data.type, 1);
    }
    cheat->SetState(CheatState::Applied);
}

void GardeningCheatsController::SpawnPests() {
    Cheat* cheat = TryGetCheatByType(CheatType::SpawnPests);
    if (cheat == nullptr) return;
    // The event is a reference to the pest controller's own request event, so its subscribers
    // receive 20 and true directly.
    OnSpawnPestsCheatClick.Invoke(PESTS_AMOUNT, true);
    cheat->SetState(CheatState::Applied);
}
