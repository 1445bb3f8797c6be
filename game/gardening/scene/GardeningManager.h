// GardeningManager: the garden scene's controller. It starts the spots, the basket, the
// shelf, the seed and tool bubbles in order, routes their events to each other, keeps the
// harvest's bookkeeping, counts the visits and leads the player back to the main room
// through the transition and an interstitial. One instance per scene: a second one
// destroys itself.
//
//   On its first frame the spots start in order and the loading screen is hidden. A hole
//   tap opens the seed bubble on it; a bag tapped there, or dropped on any free hole,
//   plants; a harvest goes to the basket and raises "GardeningPlantAmount_<kind>" by 2 for
//   a watered plant, else 1; a tap on a growing plant opens the tool bubble on it, and a
//   tool tapped there is used on that plant, a tool dropped on a plant is used on the first
//   plant in spot order that takes it (else it goes back); home saves the spots and loads "MainRoom".
//
// A first visit plays the guided tutorial (GardeningTutorialController) from its saved
// step; afterwards, and on later visits, the idle hints run. A recipe cooked in the recipe
// book adds its feeding items, flags the recipe made and may raise the tier; with the
// feeding chair unlocked, home after a first-time recipe offers the feeding activity.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/framework/gardening/GardenRecords.h"
#include "game/framework/gardening/GardeningClickableObject.h"
#include "game/framework/gardening/GardeningTypes.h"

namespace Gardening::Plants {
class GardeningHole;
class GardeningPlant;
class GardeningSpot;
class PlantData;
class PlantsDataset;
class PlantsParticlesController;
}  // namespace Gardening::Plants

namespace Gardening::Recipes {
class RecipeData;
class RecipesPanel;
}  // namespace Gardening::Recipes
namespace Gardening::Tutorial {
class GardeningHintsController;
}
class AnimalSpawnData;
namespace Gardening {
class GardeningTutorialController;
}
namespace Gardening::Pests {
class PestsController;
}
namespace Gardening::Basket {
class GardeningBasketController;
}
namespace Gardening::Seeds {
class GardeningSeedItem;
class SeedShopBubble;
}  // namespace Gardening::Seeds
namespace Gardening::Tools {
class GardeningToolData;
class GardeningToolItem;
class ToolShopBubble;
}  // namespace Gardening::Tools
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

class GardeningManager : public engine::Behaviour {
public:
    static constexpr const char* VISIT_SAVE_KEY = "GardeningVisitedCount";
    // Run (SceneHooks) with the managers' object where the garden's scene adds its cheats.
    static constexpr const char* CHEATS_HOOK = "Gardening.Cheats";
    // From this growth progress a tapped plant no longer offers tools.
    static constexpr float PLANT_GROWTH_TOOLS_SHOW_THRESHOLD = 0.98f;
    static constexpr float WAIT_FOR_PLANT_HIGHLIGHT = 0.1f;  // seconds between two plants lighting up

    static GardeningManager* Instance() { return instance; }

    UI::GardeningUIManager* uiManager = nullptr;
    Plants::PlantsParticlesController* plantsParticlesController = nullptr;
    Basket::GardeningBasketController* basketController = nullptr;
    Seeds::SeedShopBubble* seedBubble = nullptr;
    Tools::ToolShopBubble* toolBubble = nullptr;
    const std::vector<Tools::GardeningToolData>* toolsData = nullptr;
    UI::EatingActivityLinkPanel* linkPanel = nullptr;
    std::vector<Background::BackgroundInputHandler*> backgroundInputHandlers;
    Background::GardeningBackgroundBaby* bgBaby = nullptr;
    std::vector<Plants::GardeningSpot*> spots;
    const Plants::PlantsDataset* plantsDataset = nullptr;
    Pests::PestsController* pestsController = nullptr;
    GardeningTutorialController* tutorialController = nullptr;
    // Set by the garden's cheats when the scene has them (CHEATS_HOOK): they learn the
    // plants and the plant list once the manager has them.
    std::function<void(std::vector<Plants::GardeningPlant*>, std::vector<Plants::PlantData>)> cheatsInitializer;
    Tutorial::GardeningHintsController* hintsController = nullptr;
    Recipes::RecipesPanel* recipesPanel = nullptr;
    const std::vector<Recipes::RecipeData>* recipesData = nullptr;
    // The egg reward of each recipe tier, by tier; null where a tier has none.
    std::vector<const AnimalSpawnData*> eggRewards;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void GoToMainRoom(bool goToFeedingActivity);
    Plants::GardeningHole* CurrentClickedHole() const { return currentClickedHole; }
    Plants::GardeningPlant* CurrentClickedPlant() const { return currentClickedPlant; }
    int VisitCounter() const { return visitCounter; }
    bool CanOpenToolsPanel(const Plants::GardeningPlant& plant) const;
    int CurrentTier() const;
    void CurrentTier(int tier);
    bool IsNewFoodMadeInCurrentSession() const { return isNewFoodMadeInCurrentSession; }
    engine::Transform* GetHintTargetTransform(ClickableObject::GardeningClickableObjectType type) const;

private:
    void OnHoleClicked(Plants::GardeningHole& hole);
    void OnSeedPlanted(Plants::GardeningHole& hole);
    void PlantSeedOnCurrentHole(Seeds::GardeningSeedItem& seed);
    void OnSeedDragged(Seeds::GardeningSeedItem& seed);
    void OnPlantClick(Plants::GardeningPlant& plant);
    void UseToolOnCurrentPlant(Tools::GardeningToolItem& tool);
    void TrackToolBought(Tools::GardeningToolItem& tool);
    void TrackSeedBought(Seeds::GardeningSeedItem& seed);
    static void LoadMainRoom();
    void OnToolDragStart(Tools::GardeningToolItem& tool);
    void OnToolDragged(Tools::GardeningToolItem& tool);
    void HighlightPlants(bool show, Tools::ToolType type);
    void HandleHarvestStarted(const Plants::PlantSpotSaveData& saveData, const engine::Vector3& position);
    void OnUIPanelHide(UI::GardeningPanel& panel);
    void HandleBackgroundClicked();
    void OnPestClickCloseUI();
    void OnUIPanelShow(UI::GardeningPanel& panel);
    void OnRecipeMade(const Recipes::RecipeData& recipe);
    void TryIncreasingTier();
    void InitializeHintsController();
    void HandleTutorialFinished();
    void InitializePanels(const Plants::PlantsDataset& dataset);
    void HandleHomeButtonClicked();
    void SaveAndExit();

    std::vector<Plants::GardeningHole*> holes;
    std::vector<Plants::GardeningPlant*> plants;
    std::map<Plants::GardeningPlantType, const Plants::PlantData*> mappedPlantData;
    Plants::GardeningHole* currentClickedHole = nullptr;
    Plants::GardeningPlant* currentClickedPlant = nullptr;
    bool isValidInstance = false;
    static inline GardeningManager* instance = nullptr;
    bool wasSeedPlantedInCurrentClickedHole = false;
    bool leaving = false;
    int visitCounter = 0;
    engine::TweenSequence plantHighlightSequence;
    int feedingChairExists = 0;
    bool isNewFoodMadeInCurrentSession = false;
    std::uint64_t tutorialFinishedId = 0;
    std::uint64_t screenShownId = 0;
};

}  // namespace Gardening
