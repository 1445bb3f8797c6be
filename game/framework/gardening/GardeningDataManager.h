// GardeningDataManager: every saved value of the garden, read from and written to the
// saved-data store at each call (only the pests are kept in memory: loaded once per run,
// each record given an ID that pairs it with the map below).
//
//   auto spot = GardeningDataManager::LoadGardeningSpot(0);        // empty hole when absent
//   GardeningDataManager::ChangePlantAmount(GardeningPlantType::carrot, -5);  // never below 0
//   GardeningDataManager::SetLastVisitTime(Clock::Now());          // "12/20/2026 13:35:24"
//
// Keys: "GardeningSpot_<0..2>", "GardeningBasketContents", "GardeningBasketYieldHolderIndex",
// "GardeningVisitCount", "PestSaveData", "GardenLastTimeVisited", "GardeningPlantAmount_<plant>",
// "GardeningTier_", "PlantHarvested_<plant>", "SeedPlanted_<plant>", "FeedingItemDone_<recipe>",
// "NewFeedingItem<item>", "GoToFeedingActivity", "IsGardeningTutorialFinished",
// "GardeningCurrentTutorialStep", "ToolUsedInTutorial". A stored record or date that does
// not read gives a new record or the current time, with a warning naming the key.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/DateTime.h"
#include "game/framework/gardening/GardenRecords.h"
#include "game/framework/gardening/GardeningTypes.h"

namespace Gardening {

class GardeningDataManager {
public:
    using PlantType = Plants::GardeningPlantType;

    static constexpr int GARDENING_SPOTS_COUNT = 3;
    static constexpr const char* SPOT_PREFIX = "GardeningSpot_";
    static constexpr const char* BASKET_CONTENTS = "GardeningBasketContents";
    static constexpr const char* BASKET_HOLDER_INDEX = "GardeningBasketYieldHolderIndex";
    static constexpr const char* VISIT_COUNT = "GardeningVisitCount";
    static constexpr const char* PEST_SAVE_DATA = "PestSaveData";
    static constexpr const char* LAST_TIME_VISITED = "GardenLastTimeVisited";
    static constexpr const char* PLANT_AMOUNT_PREFIX = "GardeningPlantAmount_";
    static constexpr const char* TIER = "GardeningTier_";
    static constexpr const char* PLANT_HARVESTED_PREFIX = "PlantHarvested_";
    static constexpr const char* SEED_PLANTED_PREFIX = "SeedPlanted_";
    static constexpr const char* FEEDING_ITEM_DONE_PREFIX = "FeedingItemDone_";
    static constexpr const char* NEW_FEEDING_ITEM_PREFIX = "NewFeedingItem";
    static constexpr const char* GO_TO_FEEDING_ACTIVITY = "GoToFeedingActivity";
    static constexpr const char* TUTORIAL_FINISHED = "IsGardeningTutorialFinished";
    static constexpr const char* TUTORIAL_STEP = "GardeningCurrentTutorialStep";
    static constexpr const char* TOOL_USED_IN_TUTORIAL = "ToolUsedInTutorial";

    // --- spots and basket --------------------------------------------------------------
    static Plants::PlantSpotSaveData LoadGardeningSpot(int spotIndex);
    static void SaveGardeningSpot(int spotIndex, const Plants::PlantSpotSaveData& spot);
    static void ClearGardeningSpot(int spotIndex);
    // One plant type per yield holder of the basket; none is an empty holder.
    static std::vector<PlantType> LoadGardeningBasketContents();
    static void SaveGardeningBasketContents(const std::vector<PlantType>& contents);
    static int LoadGardeningBasketAvailableYieldHolderIndex();
    static void SaveGardeningBasketAvailableYieldHolderIndex(int index);

    // --- visits ------------------------------------------------------------------------
    static int GardeningVisitCount();
    static void SetGardeningVisitCount(int count);
    static bool IsFirstTimeInGardening();
    // The stored time, after which the key is deleted; the current local time when absent.
    static engine::DateTime GetLastVisitTime();
    static void SetLastVisitTime(const engine::DateTime& time);

    // --- stock, tiers and flags --------------------------------------------------------
    static int GetPlantAmount(PlantType plant);
    // Stores max(0, stock + delta).
    static void ChangePlantAmount(PlantType plant, int delta);
    static int GetGardeningTier();
    static void SetGardeningTier(int tier);
    static bool GetHasHarvestedPlant(PlantType plant);
    static void SetHasHarvestedPlant(PlantType plant, bool value);
    static bool GetHasPlantedSeed(PlantType plant);
    static void SetHasPlantedSeed(PlantType plant, bool value);
    static bool HasFeedingItemBeenMadeOnce(Recipes::RecipeName recipe);
    static void RegisterFeedingItemMade(Recipes::RecipeName recipe);
    static bool GetIsFeedingItemNew(std::string_view feedingItemName);
    static void SetIsFeedingItemNew(std::string_view feedingItemName, bool value);
    static bool GetGoToFeedingActivity();
    static void SetGoToFeedingActivity(bool value);
    static bool GetIsGardeningTutorialFinished();
    static void SetIsGardeningTutorialFinished(bool value);
    static int GetGardeningCurrentTutorialStep();
    static void SetGardeningCurrentTutorialStep(int step);
    static bool GetIsToolUsedInTutorial();
    static void SetIsToolUsedInTutorial(bool value);

    // --- pests -------------------------------------------------------------------------
    // The pest counter, then one more.
    static int GetNextID();
    // The live list of the loaded container.
    static const std::vector<Pests::PestSaveData>& GetPestSaveData();
    // Replaces the record with the same ID in place, or appends it; in memory only.
    static void UpdatePestSaveData(const Pests::PestSaveData& pest);
    // Removes the record with that ID when there is one; saves the container either way.
    static void RemovePestSaveData(int pestId);
    static void SavePestData();

    // Forgets the pests and the counter, as a new run would.
    static void ResetForTests();

private:
    static void EnsurePestsLoaded();
};

}  // namespace Gardening
