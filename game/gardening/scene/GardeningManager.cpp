/*
 * Wires the garden's pieces together with callbacks and turns their events into planting, tool
 * use, harvest and recipe records, tutorial steps and the way out. Awake builds the hole and plant
 * lists and initializes the panels, OnEnable subscribes to the pieces in those lists, and Start
 * then opens the spots and begins either the tutorial or the idle hints. Taps on holes and plants
 * set the current hole or plant, which the seed and tool callbacks act on until OnUIPanelHide
 * clears them. Seeds and tools that are dropped ignore that state and search the lists in spot
 * order. Leaving passes once through GoToMainRoom, SaveAndExit and LoadMainRoom, so the spots are
 * saved before the next scene is asked for.
 */
#include "game/gardening/scene/GardeningManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/framework/Scenes.h"
#include "game/framework/ads/AdViewer.h"
#include "game/framework/analytics/AnalyticsTracker.h"
#include "game/framework/gardening/GardeningDataManager.h"
#include "game/framework/gardening/GardeningTutorialController.h"
#include "game/framework/sound/MusicController.h"
#include "game/gardening/background/BackgroundInputHandler.h"
#include "game/gardening/background/GardeningBackgroundBaby.h"
#include "game/gardening/basket/GardeningBasketController.h"
#include "game/gardening/plants/GardeningPlant.h"
#include "game/gardening/plants/GardeningSpot.h"
#include "game/gardening/plants/PlantData.h"
#include "game/gardening/plants/PlantsParticlesController.h"
#include "game/gardening/pests/PestsController.h"
#include "game/gardening/recipes/RecipesPanel.h"
#include "game/gardening/tutorial/GardeningHintsController.h"
#include "game/gardening/ui/GardeningButtons.h"
#include "game/framework/PlayerDataManager.h"
#include "game/gardening/seeds/GardeningSeedItem.h"
#include "game/gardening/seeds/SeedShopBubble.h"
#include "game/gardening/tools/ToolShopBubble.h"
#include "game/gardening/ui/EatingActivityLinkPanel.h"
#include "game/gardening/ui/GardeningUIManager.h"
#include "game/gardening/ui/InventoryPanel.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "sdk/core/SavedData.h"

namespace Gardening {

using Plants::GardeningHole;
using Plants::GardeningPlant;
using Plants::PlantParticleType;

namespace {
constexpr int DIRT_BURST = 80;
}

// The order here matters: the instance check comes before anything is counted or saved, so a
// second manager leaves the visit counts alone. The hole and plant lists must be filled before
// OnEnable runs, because OnEnable subscribes only to what it finds in them.
void GardeningManager::Awake() {
    if (instance != nullptr && instance != this) {
        engine::Log::Warning("Garden: a second garden manager was removed");
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    instance = this;
    // Stays false on a duplicate, which returned above; Start and OnEnable test it and do nothing
    // there.
    isValidInstance = true;
    // Raised before the pests controller is told below whether this is the first visit, so that
    // question is asked with the current visit already counted.
    GardeningDataManager::SetGardeningVisitCount(GardeningDataManager::GardeningVisitCount() + 1);

    const Plants::PlantsDataset& dataset = plantsDataset != nullptr ? *plantsDataset : Plants::PlantsDataset::Default();
    // The map keeps pointers into the dataset's own list, so the dataset must stay alive and its
    // list unchanged while the manager and the basket use them. If two entries share a type, the
    // later one wins.
    for (const Plants::PlantData& plant : dataset.PlantDataList()) mappedPlantData[plant.type] = &plant;
    // A null spot still adds a null to both lists, so holes[i] and plants[i] belong to spots[i].
    // With spots A, null, C both lists have three entries and C stays at index 2;
    // GetHintTargetTransform relies on this pairing. Every loop over the lists has to test for
    // null.
    for (Plants::GardeningSpot* spot : spots) {
        holes.push_back(spot != nullptr ? spot->hole : nullptr);
        plants.push_back(spot != nullptr ? spot->plant : nullptr);
    }
    InitializePanels(dataset);
    if (linkPanel != nullptr) linkPanel->goToMainRoom = [this](bool toFeeding) { GoToMainRoom(toFeeding); };
    if (pestsController != nullptr) pestsController->Initialize(GardeningDataManager::IsFirstTimeInGardening());
    if (basketController != nullptr) basketController->Initialize(mappedPlantData);
    // The cheats get their own copies of both lists, as the function takes them by value; later
    // changes to the manager's lists do not reach them.
    if (cheatsInitializer) cheatsInitializer(plants, dataset.PlantDataList());
    if (plantsParticlesController != nullptr) plantsParticlesController->Initialize();
    // Reading the tier writes it back, so a first visit stores tier 0.
    CurrentTier(GardeningDataManager::GetGardeningTier());

    // The analytics visit counter, apart from the one that tells the first visit.
    visitCounter = Wrenfield::SavedData::GetInt(VISIT_SAVE_KEY, 0) + 1;
    // The main room's feeding chair: "SortedItemUnlocked" followed by its unlockable number.
    feedingChairExists = Wrenfield::SavedData::GetInt("SortedItemUnlocked20", 0);
    // Stores the number already raised by one: with nothing saved the visit is 1, with 4 saved it
    // is 5. The same number goes with the seed, tool, harvest and recipe events of this visit.
    Wrenfield::SavedData::SetInt(VISIT_SAVE_KEY, visitCounter);
    AnalyticsTracker::TrackGardeningVisitedCount(visitCounter);
    AnalyticsTracker::TrackGardeningFirstTimeVisit();
}

// Goes through the enum's entries and gives each panel its data and its callbacks into the
// manager. A panel whose pointer is null is passed over but still counted as handled, as are None
// and EatingPanel, which need no setup here. The closing check therefore compares enum values with
// the accepted range and does not report absent panels.
void GardeningManager::InitializePanels(const Plants::PlantsDataset& dataset) {
    int handled = 0;
    for (const auto& [type, name] : EnumNames<UI::GardeningUIPanelType>::entries) {
        const int value = static_cast<int>(type);
        // Values outside -1 to 4 are not counted, which makes the totals differ at the end and
        // logs the error. A new panel type beyond 4 needs this range widened as well as its own
        // case.
        if (value < -1 || value > 4) continue;
        ++handled;
        switch (type) {
            case UI::GardeningUIPanelType::InventoryPanel:
                if (uiManager != nullptr) {
                    if (UI::InventoryPanel* shelf = uiManager->Inventory()) {
                        shelf->Initialize(dataset.plantDataArray, [this](int tier) { uiManager->OpenRecipePanel(tier); });
                    }
                }
                break;
            case UI::GardeningUIPanelType::RecipePanel:
                if (recipesPanel != nullptr) {
                    // The recipe list and the plant list are handed over by pointer, and
                    // recipesData may be null here, so the panel has to cope with that itself.
                    recipesPanel->Initialize(recipesData, &dataset.PlantDataList(), eggRewards,
                                             [this](const Recipes::RecipeData& recipe) { OnRecipeMade(recipe); });
                }
                break;
            case UI::GardeningUIPanelType::ToolShopPanel:
                if (toolBubble != nullptr) {
                    // Without tools set by the scene the built-in default list is used. The four
                    // callbacks cover buying, tapping, dropping and the start of a drag, in that
                    // order; several have the same signature, so swapping two would still compile.
                    toolBubble->Initialize(
                        toolsData != nullptr ? *toolsData : Tools::GardeningToolData::Default(),
                        [this](Tools::GardeningToolItem& tool) { TrackToolBought(tool); },
                        [this](Tools::GardeningToolItem& tool) { UseToolOnCurrentPlant(tool); },
                        [this](Tools::GardeningToolItem& tool) { OnToolDragged(tool); },
                        [this](Tools::GardeningToolItem& tool) { OnToolDragStart(tool); });
                }
                break;
            case UI::GardeningUIPanelType::SeedShopPanel:
                if (seedBubble != nullptr) {
                    // The three callbacks are bought, tapped and dropped, in that order, all with
                    // the same signature. Tapping plants in the hole the bubble was opened on,
                    // while dropping looks for a hole under the bag.
                    seedBubble->Initialize(
                        dataset.plantDataArray,
                        [this](Seeds::GardeningSeedItem& seed) { TrackSeedBought(seed); },
                        [this](Seeds::GardeningSeedItem& seed) { PlantSeedOnCurrentHole(seed); },
                        [this](Seeds::GardeningSeedItem& seed) { OnSeedDragged(seed); });
                }
                break;
            case UI::GardeningUIPanelType::None:
            case UI::GardeningUIPanelType::EatingPanel: break;
        }
    }
    if (handled != static_cast<int>(EnumNames<UI::GardeningUIPanelType>::entries.size())) {
        engine::Log::Error("Some of the gardening panels were not initialized!");
    }
}

// The tier is not kept in the manager: this overload reads it from the saved data each time and
// the next one writes it there, so there is no second copy to keep in step.
int GardeningManager::CurrentTier() const { return GardeningDataManager::GetGardeningTier(); }

void GardeningManager::CurrentTier(int tier) { GardeningDataManager::SetGardeningTier(tier); }

void GardeningManager::OnDestroy() {
    plantHighlightSequence.Kill();
    // Only the registered manager clears the pointer. A duplicate being destroyed must not
    // unregister the one still running.
    if (instance == this) instance = nullptr;
}

// Both events are sent for every purchase; the manager does not check here whether it is the first
// one.
void GardeningManager::TrackSeedBought(Seeds::GardeningSeedItem& seed) {
    if (seed.Data() == nullptr) return;
    AnalyticsTracker::TrackGardeningSeedBoughtFirstTime(seed.Data()->type, visitCounter);
    AnalyticsTracker::TrackGardeningSeedBought(seed.Data()->type, visitCounter);
}

// The spots are initialized first, because choosing a tutorial target or starting the hints reads
// the state of the holes. The loading screen is hidden only after that, so the garden is set up
// before it is seen.
void GardeningManager::Start() {
    if (!isValidInstance) return;
    for (Plants::GardeningSpot* spot : spots) {
        if (spot != nullptr) spot->Initialize();
    }
    ClickableObject::GardeningClickableObjectType step{};
    // TryPlayTutorial fills in the step to resume. The idle hints start here only if no tutorial
    // plays; otherwise HandleTutorialFinished starts them later, so the two do not run side by
    // side.
    if (tutorialController != nullptr && tutorialController->TryPlayTutorial(step)) {
        tutorialController->ChangeState(step, GetHintTargetTransform(step));
    } else {
        InitializeHintsController();
    }
    if (auto* transition = SceneTransitionController::Instance()) transition->HideLoadingScreen(0.0f, true);
    if (auto* music = MusicController::Instance()) music->PlayMusic(Track::Gardening);
    engine::Log::Info("Garden: opened with " + std::to_string(spots.size()) + " spots");
}

// Subscriptions carry this manager as their owner, which lets OnDisable remove them with
// UnsubscribeAll(this). Anything subscribed here needs its counterpart there, or enabling the
// object again would make each event arrive twice.
void GardeningManager::OnEnable() {
    if (!isValidInstance) return;
    for (GardeningHole* hole : holes) {
        if (hole == nullptr) continue;
        hole->OnHoleClicked.Subscribe(this, [this](GardeningHole& h) { OnHoleClicked(h); });
        hole->OnSeedPlanted.Subscribe(this, [this](GardeningHole& h) { OnSeedPlanted(h); });
    }
    for (GardeningPlant* plant : plants) {
        if (plant == nullptr) continue;
        plant->OnHarvestingStarted.Subscribe(
            this, [this](const Plants::PlantSpotSaveData& data, engine::Vector3 at) { HandleHarvestStarted(data, at); });
        plant->OnPlantClick.Subscribe(this, [this](GardeningPlant& p) { OnPlantClick(p); });
    }
    if (uiManager != nullptr) {
        uiManager->OnUIPanelHide.Subscribe(this, [this](UI::GardeningPanel& panel) { OnUIPanelHide(panel); });
        uiManager->OnUIPanelShow.Subscribe(this, [this](UI::GardeningPanel& panel) { OnUIPanelShow(panel); });
        uiManager->OnHomeButtonClicked.Subscribe(this, [this] { HandleHomeButtonClicked(); });
    }
    for (Background::BackgroundInputHandler* area : backgroundInputHandlers) {
        // Trigger actions take no owner, so OnDisable calls Reset on the area instead of
        // unsubscribing by owner.
        if (area != nullptr) area->AddTriggerAction([this] { HandleBackgroundClicked(); });
    }
    if (pestsController != nullptr) pestsController->OnPestClicked.Subscribe(this, [this] { OnPestClickCloseUI(); });
    // The event is static and outlives the scene's objects, so its id is kept for removal. An id
    // of 0 means not subscribed, which keeps a second enable from adding another handler.
    if (!GardeningTutorialController::IsTutorialFinished() && tutorialFinishedId == 0) {
        tutorialFinishedId = GardeningTutorialController::OnTutorialFinished += [this] { HandleTutorialFinished(); };
    }
}

void GardeningManager::OnDisable() {
    for (GardeningHole* hole : holes) {
        if (hole == nullptr) continue;
        hole->OnHoleClicked.UnsubscribeAll(this);
        hole->OnSeedPlanted.UnsubscribeAll(this);
    }
    for (GardeningPlant* plant : plants) {
        if (plant == nullptr) continue;
        plant->OnHarvestingStarted.UnsubscribeAll(this);
        plant->OnPlantClick.UnsubscribeAll(this);
    }
    if (uiManager != nullptr) {
        uiManager->OnUIPanelHide.UnsubscribeAll(this);
        uiManager->OnUIPanelShow.UnsubscribeAll(this);
        uiManager->OnHomeButtonClicked.UnsubscribeAll(this);
    }
    for (Background::BackgroundInputHandler* area : backgroundInputHandlers) {
        if (area != nullptr) area->Reset();
    }
    if (pestsController != nullptr) pestsController->OnPestClicked.UnsubscribeAll(this);
    if (tutorialFinishedId != 0) GardeningTutorialController::OnTutorialFinished -= tutorialFinishedId;
    tutorialFinishedId = 0;
}

// Finds what a tutorial hint should point at, by spot order. If spot 0 is free and spot 1 is
// planted, Hole gives the hole of spot 0 and Plant gives the plant of spot 1. The result is null
// when nothing fits, for example Hole with every spot planted, and callers pass that null on to
// ChangeState.
engine::Transform* GardeningManager::GetHintTargetTransform(ClickableObject::GardeningClickableObjectType type) const {
    using Type = ClickableObject::GardeningClickableObjectType;
    switch (type) {
        case Type::Hole:
            for (GardeningHole* hole : holes) {
                if (hole != nullptr && !hole->IsPlanted()) return &hole->GetTransform();
            }
            return nullptr;
        case Type::Plant:
            for (std::size_t i = 0; i < holes.size(); ++i) {
                if (holes[i] != nullptr && holes[i]->IsPlanted() && plants[i] != nullptr) return &plants[i]->GetTransform();
            }
            return nullptr;
        case Type::RecipesPanelButton:
            return recipesPanel != nullptr && recipesPanel->OpenButton() != nullptr ? &recipesPanel->OpenButton()->GetTransform()
                                                                                    : nullptr;
        default: return nullptr;
    }
}

// Called from Start when no tutorial plays, or when the tutorial finishes. In the second case a
// panel may already be open and its show event already past, so the hints are held back here;
// OnUIPanelHide lets them show again.
void GardeningManager::InitializeHintsController() {
    if (hintsController == nullptr) return;
    hintsController->Initialize(holes, recipesPanel, recipesPanel != nullptr ? recipesPanel->OpenButton() : nullptr);
    if (uiManager != nullptr && uiManager->IsPanelOpened()) hintsController->ControlHintsShowing(false);
}

// Runs once: it removes its own subscription and sets the id back to 0, so OnDisable has nothing
// left to remove.
void GardeningManager::HandleTutorialFinished() {
    InitializeHintsController();
    AnalyticsTracker::TrackGardeningTutorialCompleted(visitCounter);
    if (tutorialFinishedId != 0) GardeningTutorialController::OnTutorialFinished -= tutorialFinishedId;
    tutorialFinishedId = 0;
}

void GardeningManager::OnUIPanelShow(UI::GardeningPanel&) {
    if (hintsController != nullptr) hintsController->ControlHintsShowing(false);
    if (tutorialController != nullptr) tutorialController->StopCurrentHint();
}

// Books a cooked recipe: it ends the tutorial, takes the fruits out of the basket, adds the food
// and then tries the next tier. The food is added to what the player has, so with 3 owned and
// amountToGive 2 the new amount is 5.
void GardeningManager::OnRecipeMade(const Recipes::RecipeData& recipe) {
    AnalyticsTracker::TrackRecipeMadeFirstTime(recipe.recipeName, visitCounter);
    AnalyticsTracker::TrackRecipeMade(recipe.recipeName, visitCounter);
    if (tutorialController != nullptr) {
        tutorialController->FinishTutorialAndStopHint();
    } else {
        GardeningTutorialController::FinishTutorial();
    }
    // Must come before RegisterFeedingItemMade below; once the recipe is registered this test
    // could no longer tell a first cooking from a repeat, and the new flag and the feeding offer
    // on the way home would be lost.
    if (!GardeningDataManager::HasFeedingItemBeenMadeOnce(recipe.recipeName)) {
        isNewFoodMadeInCurrentSession = true;
        GardeningDataManager::SetIsFeedingItemNew(recipe.feedingItemData.name, true);
    }
    if (basketController != nullptr) {
        // One fruit is removed per list entry, so a plant the recipe needs twice has to be listed
        // twice. The entries are used without a null test.
        for (const Plants::PlantData* plant : recipe.plantsRequired) basketController->RemoveFromBasketSingleFruit(plant->type);
    }
    GardeningDataManager::RegisterFeedingItemMade(recipe.recipeName);
    PlayerDataManager& player = PlayerDataManager::Instance();
    player.SetFeedingItem(recipe.feedingItemData.name, player.GetFeedingItem(recipe.feedingItemData.name) + recipe.amountToGive);
    engine::Log::Info("Garden: cooked " + std::string(EnumName(recipe.recipeName)));
    TryIncreasingTier();
}

// Raises the tier by at most one per cooked recipe, and only when the panel reports no recipe
// missing for the current tier. It runs after the recipe is registered so that the recipe just
// cooked can count.
void GardeningManager::TryIncreasingTier() {
    const int tier = GardeningDataManager::GetGardeningTier();
    // The last tier is RECIPE_TYPES_COUNT - 1; with a count of 3, tiers 0 and 1 can still rise and
    // tier 2 stays.
    if (tier >= Recipes::RECIPE_TYPES_COUNT - 1) return;
    if (recipesPanel == nullptr || recipesPanel->MissingRecipesCountForCurrentTier() > 0) return;
    CurrentTier(tier + 1);
    AnalyticsTracker::TrackGardeningLevelUnlocked(tier + 1);
}

// During the tutorial a pest tap leaves the open panel alone, as does a background tap, so neither
// can close a panel in the middle of a guided step.
void GardeningManager::OnPestClickCloseUI() {
    if (!GardeningTutorialController::IsTutorialFinished() || uiManager == nullptr) return;
    uiManager->CloseActiveUI();
}

void GardeningManager::OnHoleClicked(GardeningHole& hole) {
    // Tapping a second hole while the first is still free makes the first clickable again;
    // otherwise it would stay blocked once the pointer moves on. A planted hole is not touched.
    if (currentClickedHole != nullptr && currentClickedHole != &hole && !currentClickedHole->IsPlanted()) {
        currentClickedHole->ChangeInteractivity(true);
    }
    // Set before the bubble opens, because a bag tapped in it is planted through this pointer. The
    // hole itself stops taking taps while it is the chosen one.
    currentClickedHole = &hole;
    wasSeedPlantedInCurrentClickedHole = false;
    hole.ChangeInteractivity(false);
    if (seedBubble != nullptr) seedBubble->ShowPanelOnTransform(&hole.GetTransform());
    if (plantsParticlesController != nullptr) {
        plantsParticlesController->EmitParticles(PlantParticleType::Dirt, hole.GetTransform().Position(), DIRT_BURST);
    }
}

void GardeningManager::OnSeedPlanted(GardeningHole& hole) {
    AnalyticsTracker::TrackGardeningSeedPlantedFirstTime(hole.PlantedType(), visitCounter);
    AnalyticsTracker::TrackGardeningSeedPlanted(hole.PlantedType(), visitCounter);
    // True only if the planted hole is the one tapped. If hole A was tapped and the bag was
    // dropped on B, this is false, and OnUIPanelHide makes A, still free, clickable again. It has
    // to be set before the bubble is hidden, since hiding is what leads to that test.
    wasSeedPlantedInCurrentClickedHole = &hole == currentClickedHole;
    engine::Log::Info("Garden: planted " + EnumName(hole.PlantedType()));
    if (seedBubble != nullptr && !seedBubble->IsHidden()) seedBubble->HidePanel();
    if (tutorialController != nullptr) {
        tutorialController->ChangeState(ClickableObject::GardeningClickableObjectType::Plant,
                                        GetHintTargetTransform(ClickableObject::GardeningClickableObjectType::Plant));
    }
}

// Does nothing without a chosen hole, without seed data or if the hole is already planted, so the
// bag is not played as used. The pointer is not read after PlantSeed, because the planting event
// can close the bubble and so clear it.
void GardeningManager::PlantSeedOnCurrentHole(Seeds::GardeningSeedItem& seed) {
    if (currentClickedHole == nullptr || seed.Data() == nullptr || currentClickedHole->IsPlanted()) return;
    currentClickedHole->PlantSeed(*seed.Data());
    seed.AnimateUse();
}

// Plants in the first free hole, in spot order, that the bag's box touches, even if a later hole
// is covered more. It returns after one hole so that a bag lying over two plants only once. With
// no match or no data the bag moves back.
void GardeningManager::OnSeedDragged(Seeds::GardeningSeedItem& seed) {
    if (seed.Data() != nullptr) {
        const engine::Bounds box = seed.WorldBox();
        for (GardeningHole* hole : holes) {
            if (hole == nullptr || hole->IsPlanted() || !hole->Overlaps(box)) continue;
            hole->PlantSeed(*seed.Data());
            seed.AnimateUse();
            return;
        }
    }
    seed.AnimateMoveBack();
}

// While the tutorial runs, growth is ignored and tools are offered until one has been used.
// Afterwards only progress counts: at 0.97 the bubble may open, at 0.98 it no longer does.
bool GardeningManager::CanOpenToolsPanel(const GardeningPlant& plant) const {
    if (!GardeningTutorialController::IsTutorialFinished()) return !GardeningTutorialController::IsToolUsed();
    return plant.Progress() < PLANT_GROWTH_TOOLS_SHOW_THRESHOLD;
}

void GardeningManager::OnPlantClick(GardeningPlant& plant) {
    if (plant.IsReadyToHarvest() && uiManager != nullptr) uiManager->CloseActiveUI();
    if (toolBubble == nullptr || !CanOpenToolsPanel(plant)) return;
    toolBubble->TargetPlant = &plant;
    toolBubble->TryShowBubble();
    // Assigned after the bubble is shown, because hiding a tool panel clears this field in
    // OnUIPanelHide; a hide raised while the bubble changes plants then cannot wipe the new
    // choice.
    currentClickedPlant = &plant;
}

void GardeningManager::UseToolOnCurrentPlant(Tools::GardeningToolItem& tool) {
    if (currentClickedPlant == nullptr || tool.Data() == nullptr) return;
    // A refused tool ends here: it is not animated as used, the bubble stays open and no use is
    // tracked.
    if (!currentClickedPlant->TryUseTool(*tool.Data())) return;
    tool.AnimateUse();
    // The plant is read for the log before the UI closes, since closing the tool panel sets
    // currentClickedPlant to null.
    engine::Log::Info("Garden: used " + EnumName(tool.Type()) + " on " + EnumName(currentClickedPlant->Data().type));
    if (uiManager != nullptr) uiManager->CloseActiveUI();
    AnalyticsTracker::TrackGardeningToolUsed(tool.Type(), visitCounter);
}

// The plants light up (or go out) one after another.
void GardeningManager::HighlightPlants(bool show, Tools::ToolType type) {
    // Stops a wave still running, so that a quick drop does not leave late callbacks lighting
    // plants after the wave that puts them out has begun.
    plantHighlightSequence.Kill();
    plantHighlightSequence = engine::Tweens::Sequence();
    for (GardeningPlant* plant : plants) {
        if (plant == nullptr) continue;
        engine::Ref<GardeningPlant> ref(plant);
        // The callback runs later than this loop, so it holds a reference that is tested before
        // use. With an interval of 0.1 the plants change at 0, 0.1 and 0.2 seconds; null plants
        // take up no time.
        plantHighlightSequence.AppendCallback([ref, show, type] {
            if (ref) ref->Highlight(show, type);
        });
        plantHighlightSequence.AppendInterval(WAIT_FOR_PLANT_HIGHLIGHT);
    }
}

void GardeningManager::OnToolDragStart(Tools::GardeningToolItem& tool) { HighlightPlants(true, tool.Type()); }

// The highlight goes out first, whether or not the tool finds a plant. Unlike a seed bag, which is
// tested with its box, a tool is tested with a single drop point, and disabled plants are passed
// over.
void GardeningManager::OnToolDragged(Tools::GardeningToolItem& tool) {
    HighlightPlants(false, tool.Type());
    if (tool.Data() != nullptr) {
        const engine::Vector3 at = tool.DropPoint();
        for (GardeningPlant* plant : plants) {
            if (plant == nullptr || !plant->IsEnabled() || !plant->Overlaps(at)) continue;
            // A plant that already has this tool refuses it; the next one under the tool may not.
            if (!plant->TryUseTool(*tool.Data())) continue;
            tool.AnimateUse();
            return;
        }
    }
    tool.AnimateMoveBack();
}

void GardeningManager::TrackToolBought(Tools::GardeningToolItem& tool) {
    AnalyticsTracker::TrackGardeningToolBought(tool.Type(), visitCounter);
}

// Sends the yield to the basket and records the harvest. During the tutorial it also moves on to
// the recipe button, which is enabled before the hint is pointed at it. The step is set even
// without a tutorial controller in the scene.
void GardeningManager::HandleHarvestStarted(const Plants::PlantSpotSaveData& saveData, const engine::Vector3& position) {
    if (basketController != nullptr) basketController->BeginHarvestingYieldToBasket(saveData, position);
    AnalyticsTracker::TrackGardeningPlantHarvestedFirstTime(saveData.type, visitCounter);
    AnalyticsTracker::TrackGardeningPlantHarvested(saveData.type, visitCounter);
    if (!GardeningTutorialController::IsTutorialFinished()) {
        using Type = ClickableObject::GardeningClickableObjectType;
        if (recipesPanel != nullptr && recipesPanel->OpenButton() != nullptr) recipesPanel->OpenButton()->SetEnabled();
        GardeningTutorialController::SetTutorialStep(Type::RecipesPanelButton);
        if (tutorialController != nullptr) tutorialController->ChangeState(Type::RecipesPanelButton, GetHintTargetTransform(Type::RecipesPanelButton));
    }
    GardeningDataManager::SetHasHarvestedPlant(saveData.type, true);
    // A double harvest adds 2 and any other adds 1: from 3 plants the amount becomes 5 or 4.
    GardeningDataManager::ChangePlantAmount(saveData.type, saveData.isDouble ? 2 : 1);
    engine::Log::Info("Garden: harvested " + EnumName(saveData.type) + (saveData.isDouble ? " twice" : ""));
}

// Runs for every panel that closes, so the hints come back each time. The chosen hole is made
// clickable again before its pointer is cleared; the other way round, a hole left without a seed
// would stay blocked.
void GardeningManager::OnUIPanelHide(UI::GardeningPanel& panel) {
    if (hintsController != nullptr) hintsController->ControlHintsShowing(true);
    if (!wasSeedPlantedInCurrentClickedHole && currentClickedHole != nullptr && !currentClickedHole->IsPlanted()) {
        currentClickedHole->ChangeInteractivity(true);
    }
    // Only closing the seed panel forgets the hole, and only closing the tool panel forgets the
    // plant, so another panel closing does not drop a choice still in use.
    if (panel.panelType == UI::GardeningUIPanelType::SeedShopPanel) {
        currentClickedHole = nullptr;
        wasSeedPlantedInCurrentClickedHole = false;
    }
    if (panel.panelType == UI::GardeningUIPanelType::ToolShopPanel) currentClickedPlant = nullptr;
}

void GardeningManager::HandleBackgroundClicked() {
    if (uiManager != nullptr && GardeningTutorialController::IsTutorialFinished()) uiManager->CloseActiveUI();
    if (bgBaby == nullptr) return;
    // A tap on the window right at the walker makes it stop and look.
    const float walkerX = bgBaby->GetTransform().Position().x;
    for (Background::BackgroundInputHandler* area : backgroundInputHandlers) {
        if (area == nullptr || !area->IsWindow()) continue;
        // Compares only the horizontal distance, in world units: a click at 3.4 with the walker at
        // 3.0 is 0.4 away and counts, while exactly 1.0 does not. The first matching window ends
        // the search, so the walker reacts once.
        if (std::fabs(area->ClickPos().x - walkerX) < 1.0f) {
            bgBaby->ReactToPlayer();
            return;
        }
    }
}

// The feeding offer needs both the saved chair flag at exactly 1 and a recipe cooked for the first
// time in this visit. The manager does not leave yet in that case; the panel's goToMainRoom
// callback, set in Awake, does so with the player's choice.
void GardeningManager::HandleHomeButtonClicked() {
    if (feedingChairExists == 1 && isNewFoodMadeInCurrentSession && uiManager != nullptr && linkPanel != nullptr) {
        uiManager->ShowPanel(UI::GardeningUIPanelType::EatingPanel);
        return;
    }
    GoToMainRoom(false);
}

void GardeningManager::GoToMainRoom(bool goToFeedingActivity) {
    // Latched on the first call, so a second tap on home, or the link panel answering late, cannot
    // start another save, ad and scene load.
    if (leaving) return;
    leaving = true;
    GardeningDataManager::SetGoToFeedingActivity(goToFeedingActivity);
    SceneTransitionController* transition = SceneTransitionController::Instance();
    if (auto* music = MusicController::Instance()) music->StopCurrentTrack();
    if (transition == nullptr) {
        // With no transition there is no screen to wait for, so saving happens at once.
        SaveAndExit();
        return;
    }
    // Subscribed before the screen is asked for, so the event is not missed even if it is raised
    // right away. Saving waits until the loading screen covers the garden.
    screenShownId = transition->onScreenShown.Subscribe(this, [this] { SaveAndExit(); });
    transition->ShowLoadingScreen(true, 0.15f);
}

// Saves every spot before the ad and the scene load begin, as the spots belong to the scene being
// left.
void GardeningManager::SaveAndExit() {
    for (Plants::GardeningSpot* spot : spots) {
        if (spot != nullptr) spot->SaveGardeningSpotData();
    }
    SceneTransitionController* transition = SceneTransitionController::Instance();
    // Makes this a single run: a later showing of the loading screen must not save and start the
    // ad again.
    if (transition != nullptr) transition->onScreenShown.UnsubscribeAll(this);
    Utility::AdViewer::PlayAdInterstitial(LoadMainRoom, "Gardening", "MainRoom", true);
}

// Static, so the ad viewer can call it back without needing the manager to exist still. For the
// same reason it looks up the transition anew instead of using a kept pointer.
void GardeningManager::LoadMainRoom() {
    if (auto* t = SceneTransitionController::Instance()) t->StartSceneLoad(Scenes::MainRoom);
}

}  // namespace Gardening
