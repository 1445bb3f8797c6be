/*
 * Keeps the garden's progress as keyed entries of the saved-data store. Spots, basket, visits,
 * stock and flags go straight to the store on each call. Pests take another path: the first pest
 * call loads them into one PestState shared by the process, later calls work on that copy, and
 * changes reach the store only through SavePestData, which RemovePestSaveData also calls. A pest
 * changed through UpdatePestSaveData is lost at the end of the run unless one of those two
 * follows.
 */
#include "game/framework/gardening/GardeningDataManager.h"

#include <algorithm>
#include <set>

#include "engine/core/Clock.h"
#include "engine/text/Invariant.h"
#include "game/framework/SavedDataHelper.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/WrenLogger.h"

namespace Gardening {

using Plants::PlantSpotSaveData;
using Pests::PestSaveData;
using Pests::PestSaveDataContainer;
using Wrenfield::SavedData;

namespace {

// The pests of this run: the loaded container, the IDs paired with its records, and the
// counter that hands out IDs (from 0 in each run).
struct PestState {
    bool loaded = false;
    PestSaveDataContainer container;
    // Kept in step with the container: loading and updating add a record's ID, removing erases it.
    // An ID fresh from GetNextID is absent until its record is passed to UpdatePestSaveData.
    std::set<int> mappedIds;
    // Does not step back when a pest is removed, so a later pest cannot receive the removed one's
    // ID.
    int globalPestID = 0;
};

PestState& PestStore() {
    static PestState state;
    return state;
}

std::string SpotKey(int spotIndex) { return GardeningDataManager::SPOT_PREFIX + std::to_string(spotIndex); }

// The plant's name is part of the stored key, so renaming a plant would cut it off from its
// earlier amount and flags.
std::string PlantKey(const char* prefix, GardeningDataManager::PlantType plant) { return prefix + EnumName(plant); }

// Gives the list's end() when no record has the ID. The iterator is good only until the list next
// grows or shrinks.
std::vector<PestSaveData>::iterator FindPest(int id) {
    auto& list = PestStore().container.PestSaveData;
    return std::find_if(list.begin(), list.end(), [id](const PestSaveData& pest) { return pest.ID == id; });
}

}  // namespace

// --- spots and basket --------------------------------------------------------------------

PlantSpotSaveData GardeningDataManager::LoadGardeningSpot(int spotIndex) {
    return SavedDataHelper::GetFromJson<PlantSpotSaveData>(SpotKey(spotIndex));
}

void GardeningDataManager::SaveGardeningSpot(int spotIndex, const PlantSpotSaveData& spot) {
    SavedDataHelper::SetAsJson(SpotKey(spotIndex), spot);
}

void GardeningDataManager::ClearGardeningSpot(int spotIndex) { SaveGardeningSpot(spotIndex, PlantSpotSaveData{}); }

std::vector<GardeningDataManager::PlantType> GardeningDataManager::LoadGardeningBasketContents() {
    return SavedDataHelper::GetFromJson<std::vector<PlantType>>(BASKET_CONTENTS);
}

void GardeningDataManager::SaveGardeningBasketContents(const std::vector<PlantType>& contents) {
    SavedDataHelper::SetAsJson(BASKET_CONTENTS, contents);
}

int GardeningDataManager::LoadGardeningBasketAvailableYieldHolderIndex() {
    return SavedData::GetInt(BASKET_HOLDER_INDEX, 0);
}

void GardeningDataManager::SaveGardeningBasketAvailableYieldHolderIndex(int index) {
    SavedData::SetInt(BASKET_HOLDER_INDEX, index);
}

// --- visits ------------------------------------------------------------------------------

int GardeningDataManager::GardeningVisitCount() { return SavedData::GetInt(VISIT_COUNT, 0); }
void GardeningDataManager::SetGardeningVisitCount(int count) { SavedData::SetInt(VISIT_COUNT, count); }
// The visit must be counted before this is asked: an untouched store gives 0, which does not pass
// as a first visit.
bool GardeningDataManager::IsFirstTimeInGardening() { return GardeningVisitCount() == 1; }

// Reading consumes the value: a second call with no SetLastVisitTime in between finds no key and
// gives the current time. A text that does not parse stays, so the warning returns on each call
// until a new time is stored.
engine::DateTime GardeningDataManager::GetLastVisitTime() {
    const auto stored = SavedData::TryGetString(LAST_TIME_VISITED);
    if (!stored) return engine::Clock::Now();
    const auto parsed = engine::text::ParseGeneral(*stored);
    if (!parsed) {
        // Left in the store as it was, for whoever looks into it.
        Wrenfield::Logging::WrenLogger::LogWarning("Saved value under \"" + std::string(LAST_TIME_VISITED) +
                                                   "\" is not a date (\"" + *stored +
                                                   "\"); using the current time instead");
        return engine::Clock::Now();
    }
    SavedData::DeleteKey(LAST_TIME_VISITED);
    return *parsed;
}

void GardeningDataManager::SetLastVisitTime(const engine::DateTime& time) {
    SavedData::SetString(LAST_TIME_VISITED, engine::text::FormatGeneral(time));
}

// --- stock, tiers and flags --------------------------------------------------------------

int GardeningDataManager::GetPlantAmount(PlantType plant) {
    return SavedData::GetInt(PlantKey(PLANT_AMOUNT_PREFIX, plant), 0);
}

void GardeningDataManager::ChangePlantAmount(PlantType plant, int delta) {
    // A stock of 3 changed by -5 would be -2 and is stored as 0. The shortfall is not reported, so
    // a caller that must cover a cost has to check GetPlantAmount first.
    SavedData::SetInt(PlantKey(PLANT_AMOUNT_PREFIX, plant), std::max(0, GetPlantAmount(plant) + delta));
}

int GardeningDataManager::GetGardeningTier() { return SavedData::GetInt(TIER, 0); }
void GardeningDataManager::SetGardeningTier(int tier) { SavedData::SetInt(TIER, tier); }

bool GardeningDataManager::GetHasHarvestedPlant(PlantType plant) {
    return SavedDataHelper::GetBool(PlantKey(PLANT_HARVESTED_PREFIX, plant), false);
}
void GardeningDataManager::SetHasHarvestedPlant(PlantType plant, bool value) {
    SavedDataHelper::SetBool(PlantKey(PLANT_HARVESTED_PREFIX, plant), value);
}

bool GardeningDataManager::GetHasPlantedSeed(PlantType plant) {
    return SavedDataHelper::GetBool(PlantKey(SEED_PLANTED_PREFIX, plant), false);
}
void GardeningDataManager::SetHasPlantedSeed(PlantType plant, bool value) {
    SavedDataHelper::SetBool(PlantKey(SEED_PLANTED_PREFIX, plant), value);
}

bool GardeningDataManager::HasFeedingItemBeenMadeOnce(Recipes::RecipeName recipe) {
    return SavedDataHelper::GetBool(FEEDING_ITEM_DONE_PREFIX + EnumName(recipe), false);
}
void GardeningDataManager::RegisterFeedingItemMade(Recipes::RecipeName recipe) {
    SavedDataHelper::SetBool(FEEDING_ITEM_DONE_PREFIX + EnumName(recipe), true);
}

// An item that was never marked reads as not new; SetIsFeedingItemNew has to mark it first.
bool GardeningDataManager::GetIsFeedingItemNew(std::string_view feedingItemName) {
    return SavedDataHelper::GetBool(NEW_FEEDING_ITEM_PREFIX + std::string(feedingItemName), false);
}
void GardeningDataManager::SetIsFeedingItemNew(std::string_view feedingItemName, bool value) {
    SavedDataHelper::SetBool(NEW_FEEDING_ITEM_PREFIX + std::string(feedingItemName), value);
}

bool GardeningDataManager::GetGoToFeedingActivity() { return SavedDataHelper::GetBool(GO_TO_FEEDING_ACTIVITY, false); }
void GardeningDataManager::SetGoToFeedingActivity(bool value) { SavedDataHelper::SetBool(GO_TO_FEEDING_ACTIVITY, value); }

bool GardeningDataManager::GetIsGardeningTutorialFinished() { return SavedDataHelper::GetBool(TUTORIAL_FINISHED, false); }
void GardeningDataManager::SetIsGardeningTutorialFinished(bool value) {
    SavedDataHelper::SetBool(TUTORIAL_FINISHED, value);
}

// The step is stored as the number of a GardeningClickableObjectType, so renumbering that enum
// changes the meaning of saved steps. A store without one gives 0, which is Hole.
int GardeningDataManager::GetGardeningCurrentTutorialStep() { return SavedData::GetInt(TUTORIAL_STEP, 0); }
void GardeningDataManager::SetGardeningCurrentTutorialStep(int step) { SavedData::SetInt(TUTORIAL_STEP, step); }

bool GardeningDataManager::GetIsToolUsedInTutorial() { return SavedDataHelper::GetBool(TOOL_USED_IN_TUTORIAL, false); }
void GardeningDataManager::SetIsToolUsedInTutorial(bool value) { SavedDataHelper::SetBool(TOOL_USED_IN_TUTORIAL, value); }

// --- pests -------------------------------------------------------------------------------

void GardeningDataManager::EnsurePestsLoaded() {
    PestState& state = PestStore();
    if (state.loaded) return;
    state.loaded = true;
    state.mappedIds.clear();
    state.container = SavedDataHelper::GetFromJson<PestSaveDataContainer>(PEST_SAVE_DATA);
    for (PestSaveData& pest : state.container.PestSaveData) {
        // Stored records carry no ID, so they are numbered in list order: three pests get 0, 1 and
        // 2, and the next GetNextID gives 3.
        pest.ID = state.globalPestID++;
        state.mappedIds.insert(pest.ID);
    }
}

int GardeningDataManager::GetNextID() {
    EnsurePestsLoaded();
    return PestStore().globalPestID++;
}

// Adding or removing a pest can move the records, so do not hold references to them, or loop over
// the list, across UpdatePestSaveData or RemovePestSaveData.
const std::vector<PestSaveData>& GardeningDataManager::GetPestSaveData() {
    EnsurePestsLoaded();
    return PestStore().container.PestSaveData;
}

void GardeningDataManager::UpdatePestSaveData(const PestSaveData& pest) {
    EnsurePestsLoaded();
    PestState& state = PestStore();
    auto it = state.mappedIds.contains(pest.ID) ? FindPest(pest.ID) : state.container.PestSaveData.end();
    if (it != state.container.PestSaveData.end()) {
        *it = pest;
    } else {
        state.container.PestSaveData.push_back(pest);
    }
    state.mappedIds.insert(pest.ID);
}

void GardeningDataManager::RemovePestSaveData(int pestId) {
    EnsurePestsLoaded();
    PestState& state = PestStore();
    if (state.mappedIds.erase(pestId) > 0) {
        auto it = FindPest(pestId);
        if (it != state.container.PestSaveData.end()) state.container.PestSaveData.erase(it);
    }
    // Writes the whole container, so earlier unsaved updates to other pests are stored too, even
    // when pestId matched nothing.
    SavePestData();
}

void GardeningDataManager::SavePestData() {
    // Without this, a save made before any other pest call would write an empty container over the
    // stored pests.
    EnsurePestsLoaded();
    SavedDataHelper::SetAsJson(PEST_SAVE_DATA, PestStore().container);
}

// The store is left alone: the next pest call loads it again and numbers from 0, and unsaved
// updates are gone.
void GardeningDataManager::ResetForTests() { PestStore() = PestState{}; }

}  // namespace Gardening
