// GardenDriver: runs the garden scene until the garden's own scene manager takes over:
// it starts the spots, the basket, the shelf and the seed bubble, routes their events and
// keeps the harvest's bookkeeping, and leads the player back to the main room.
//
//   On its first frame the spots start in order and the loading screen is hidden. A hole
//   tap opens the seed bubble on it; a bag tapped there, or dropped on any free hole,
//   plants; a harvest goes to the basket and raises "GardeningPlantAmount_<kind>" by 2 for
//   a watered plant, else 1; home saves the spots and loads "MainRoom".
//
// The guided first visit is not shown yet: the driver finishes the garden tutorial when it
// starts (the flag is saved), so every piece behaves as after the tutorial.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "game/framework/gardening/GardenRecords.h"
#include "game/framework/gardening/GardeningTypes.h"

namespace Gardening::Plants {
class GardeningHole;
class GardeningPlant;
class GardeningSpot;
class PlantData;
class PlantsDataset;
class PlantsParticlesController;
}  // namespace Gardening::Plants

namespace Gardening::Basket {
class GardeningBasketController;
}
namespace Gardening::Seeds {
class GardeningSeedItem;
class SeedShopBubble;
}  // namespace Gardening::Seeds
namespace Gardening::UI {
class EatingActivityLinkPanel;
class GardeningPanel;
class GardeningUIManager;
}  // namespace Gardening::UI
namespace Gardening::Background {
class BackgroundInputHandler;
class GardeningBackgroundBaby;
}  // namespace Gardening::Background

namespace Gardening {

class GardenDriver : public engine::Behaviour {
public:
    static constexpr const char* VISIT_SAVE_KEY = "GardeningVisitedCount";

    UI::GardeningUIManager* uiManager = nullptr;
    Plants::PlantsParticlesController* plantsParticlesController = nullptr;
    Basket::GardeningBasketController* basketController = nullptr;
    Seeds::SeedShopBubble* seedBubble = nullptr;
    UI::EatingActivityLinkPanel* linkPanel = nullptr;
    std::vector<Background::BackgroundInputHandler*> backgroundInputHandlers;
    Background::GardeningBackgroundBaby* bgBaby = nullptr;
    std::vector<Plants::GardeningSpot*> spots;
    const Plants::PlantsDataset* plantsDataset = nullptr;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void GoToMainRoom(bool goToFeedingActivity);
    Plants::GardeningHole* CurrentClickedHole() const { return currentClickedHole; }

private:
    void OnHoleClicked(Plants::GardeningHole& hole);
    void OnSeedPlanted(Plants::GardeningHole& hole);
    void PlantSeedOnCurrentHole(Seeds::GardeningSeedItem& seed);
    void OnSeedDragged(Seeds::GardeningSeedItem& seed);
    void OnPlantClick(Plants::GardeningPlant& plant);
    void HandleHarvestStarted(const Plants::PlantSpotSaveData& saveData, const engine::Vector3& position);
    void OnUIPanelHide(UI::GardeningPanel& panel);
    void HandleBackgroundClicked();
    void HandleHomeButtonClicked();
    void SaveAndExit();

    std::vector<Plants::GardeningHole*> holes;
    std::vector<Plants::GardeningPlant*> plants;
    std::map<Plants::GardeningPlantType, const Plants::PlantData*> mappedPlantData;
    Plants::GardeningHole* currentClickedHole = nullptr;
    bool wasSeedPlantedInCurrentClickedHole = false;
    bool leaving = false;
    int visitCounter = 0;
    std::uint64_t screenShownId = 0;
};

}  // namespace Gardening
