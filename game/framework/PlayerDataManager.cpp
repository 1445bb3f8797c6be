/*
 * Holds the player's progress in memory and copies changes to the saved data as they are made. One
 * shared instance reads most of the saved state in its constructor; after that the getters answer
 * from members and the setters update the member and its key together. Collections are stored
 * whole as JSON under one key, while restaurant, egg-reward and per-item records have a key each,
 * built from a name and a suffix. The portal and washing-machine dates are not read at
 * construction: their load methods must be called first, and these also repair dates saved with
 * day and month exchanged.
 */
#include "game/framework/PlayerDataManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/resources/Resources.h"
#include "game/framework/analytics/AnalyticsTracker.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/data/EggRewardsData.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/Scenes.h"
#include "game/framework/StringExtensions.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/WrenLogger.h"

using engine::DateTime;
using Wrenfield::SavedData;
using Key = PlayerDataManager::SavedDataKeys;

// Raised by SetCoins with the new total. Being static it outlives the instance, which is why
// ResetForTests clears its listeners separately.
engine::Event<int> PlayerDataManager::OnCoinsChanged;
// Empty until the first Instance() call and again after ResetForTests.
std::unique_ptr<PlayerDataManager> PlayerDataManager::instance;

namespace {

// Adds the name to the type's list unless it is already there. The result tells the caller whether
// anything changed, so the Unlock methods write to the saved data only for a new name.
template <class E>
bool AddOnce(OrderedMap<E, std::vector<std::string>>& lists, E type, const std::string& name) {
    // A type seen for the first time gets an empty list here, and the name is then sure to be
    // added, so no empty list is left behind.
    auto& names = lists[type];
    if (std::find(names.begin(), names.end(), name) != names.end()) return false;
    names.push_back(name);
    return true;
}

// Looks up with get rather than operator[], so asking about a type without a list adds no entry;
// such a type counts as holding nothing.
template <class E>
bool ListHolds(const OrderedMap<E, std::vector<std::string>>& lists, E type, std::string_view name) {
    const auto* names = lists.get(type);
    return names != nullptr && std::find(names->begin(), names->end(), name) != names->end();
}

}  // namespace

// The first call runs the constructor, so the saved data must be readable by then. The pointer is
// set only once construction has finished: nothing the constructor calls may use Instance(), or it
// would start building a second one.
PlayerDataManager& PlayerDataManager::Instance() {
    if (!instance) instance = std::make_unique<PlayerDataManager>(ConstructionKey{});
    return *instance;
}

// Drops the members only. The saved data stays as it is, and the next Instance() call reads it
// again.
void PlayerDataManager::ResetForTests() {
    instance.reset();
    OnCoinsChanged.Clear();
}

// The key's enumerator name is the storage name, spelling and case included, so renaming an
// enumerator cuts the player off from the value saved under the old name.
std::string PlayerDataManager::KeyName(SavedDataKeys key) { return EnumName(key); }

// This template and SetAsJson are defined in this source file, so code in other files cannot
// instantiate them.
template <class T>
T PlayerDataManager::GetFromJson(SavedDataKeys key) const {
    return SavedDataHelper::GetFromJson<T>(KeyName(key));
}

template <class T>
void PlayerDataManager::SetAsJson(SavedDataKeys key, const T& value) const {
    SavedDataHelper::SetAsJson(KeyName(key), value);
}

void PlayerDataManager::SetInt(SavedDataKeys key, int value) const { SavedData::SetInt(KeyName(key), value); }

int PlayerDataManager::GetInt(SavedDataKeys key, int defaultValue) const {
    return SavedData::GetInt(KeyName(key), defaultValue);
}

void PlayerDataManager::SetDate(SavedDataKeys key, const DateTime& value) const {
    SavedDataHelper::SetDateTime(KeyName(key), value);
}

PlayerDataManager::PlayerDataManager(ConstructionKey) {
    // 1. the maps and the repaired-keys set start empty.
    // 2. these two are written back at once.
    SetPortalState(static_cast<PortalStates>(GetInt(Key::Portal)));
    SetMinigameLevel(GetInt(Key::MinigameLevel));
    unlockedJumperPlatformTypes = GetInt(Key::JumperPlatforms);
    portalMinigameLevel = GetInt(Key::PortalMinigameLevel);
    jumperHighScore = GetInt(Key::JumperHighscoreV2);
    // 3.
    LoadLastTime();
    // 4.
    availableStars = GetFromJson<std::vector<int>>(Key::AvailableStars);
    availableDrawingStars = GetFromJson<std::vector<int>>(Key::AvailableDrawingStars);
    // 5.
    for (RestaurantType type : EnumValues<RestaurantType>()) {
        // One record per restaurant type, under the key name followed by the type's name.
        // ModifyAndSaveRestaurantData and ClearRestaurantsData build the same key and must change
        // along with this one.
        restaurantLevels.insert_or_assign(
            type, SavedDataHelper::GetFromJson<RestaurantLevelPlayerData>(KeyName(Key::RestaurantLevelData) +
                                                                         EnumName(type)));
    }
    // 6.
    spawnedPortalLockedEgg = SavedDataHelper::GetBool(Key::SpawnedPortalLockedEgg, false);
    // With a default of false, a star that was never saved as collected still counts as waiting in
    // the star totals.
    collectedJumperPortalStar = SavedDataHelper::GetBool(Key::CollectedJumperPortalStar, false);
    collectedPopItStar = SavedDataHelper::GetBool(Key::CollectedPopItStar, false);
    trophieLevel = GetInt(Key::trophieLevel);
    portalClosedTimes = GetInt(Key::PortalClosedTimes);
    // Assigned directly, not through SetCoins, so that loading a saved balance is neither reported
    // to analytics as a gain nor announced to listeners.
    coins = GetInt(Key::Coins);
    // 7.
    unlockedKitchenFood = GetFromJson<decltype(unlockedKitchenFood)>(Key::UnlockedKitchenFood);
    // decltype ties the type that is parsed to the type of the member, so changing a map's
    // declaration also changes how its saved JSON is read.
    permanentRoomExtensions = GetFromJson<decltype(permanentRoomExtensions)>(Key::PermanentRoomExtensions);
    animalClothes = GetFromJson<decltype(animalClothes)>(Key::AnimalClothes);
    unlockedClothes = GetFromJson<decltype(unlockedClothes)>(Key::UnlockedClothes);
    animalAges = GetFromJson<decltype(animalAges)>(Key::AnimalAges);
    matchingMachineActive = SavedDataHelper::GetBool(Key::MatchingMachineActive, false);
    animalFacePaint = GetFromJson<decltype(animalFacePaint)>(Key::AnimalMakeUp);
    unlockedMakeUpTools = GetFromJson<decltype(unlockedMakeUpTools)>(Key::UnlockedMakeUpTools);
    unlockedToothbrushes = GetFromJson<decltype(unlockedToothbrushes)>(Key::UnlockedToothbrushes);
    unlockedToothpaste = GetFromJson<decltype(unlockedToothpaste)>(Key::UnlockedToothpaste);
    // 8.
    failedFoodGameLevels = GetInt(Key::FailedFoodLevels);
    matchingCount = GetInt(Key::MatchingCount);
    globalAnimalId = GetInt(Key::AnimalId);
    // Enumerations are saved as their numbers and cast back unchecked. Reordering the enumerators,
    // or inserting one in the middle, would change the meaning of existing saves.
    washingAnimal = static_cast<BabyTypes>(GetInt(Key::WashingAnimal));
    washingDuration = GetInt(Key::WashingMachineWorkDuration);
    smoothieMakerFillAmount = static_cast<SmoothieMakerFill>(GetInt(Key::SmoothieMakerFill));
    // Kept as text and converted to a colour only when SmoothieMakerColor is asked for it.
    smoothieMakerColor = SavedData::TryGetString(KeyName(Key::SmoothieMakerColor));
    kitchenDoorState = static_cast<RoomDoorState>(GetInt(Key::KitchenDoorState));
    completedTeleportingTutorial = SavedDataHelper::GetBool(Key::TeleportingTutorialComplete, false);
    isMermaidBedOpened = SavedDataHelper::GetBool(Key::MermaidBedState, false);
    // 9.
    for (BabyTypes kind : EggRewardsData::Load(EggRewardsData::RESOURCE_PATH).Kinds()) {
        // Only the kinds listed in the egg-reward data get a record. For any other kind
        // EggRewardRecord logs a warning and returns nullptr.
        eggRewardAnimals.insert_or_assign(
            kind, SavedDataHelper::GetFromJson<EggRewardsPlayerData>(KeyName(Key::EggRewardAnimalData) + EnumName(kind)));
    }
    engine::Resources::UnloadUnused();
}

// --- stored values ---------------------------------------------------------------------

void PlayerDataManager::SetPortalState(PortalStates value) {
    portalState = value;
    SetInt(Key::Portal, static_cast<int>(value));
}

void PlayerDataManager::SetMinigameLevel(int value) {
    minigameLevel = value;
    SetInt(Key::MinigameLevel, value);
}

void PlayerDataManager::SetUnlockedJumperPlatformTypes(int value) {
    unlockedJumperPlatformTypes = value;
    SetInt(Key::JumperPlatforms, value);
}

void PlayerDataManager::SetPortalMinigameLevel(int value) {
    portalMinigameLevel = value;
    SetInt(Key::PortalMinigameLevel, value);
}

void PlayerDataManager::SetJumperHighScore(int value) {
    jumperHighScore = value;
    SetInt(Key::JumperHighscoreV2, value);
}

void PlayerDataManager::SetPortalClosedTimes(int value) {
    portalClosedTimes = value;
    SetInt(Key::PortalClosedTimes, value);
}

void PlayerDataManager::SetTrophieLevel(int value) {
    trophieLevel = value;
    SetInt(Key::trophieLevel, value);
}

// Stores a balance that is never below zero. Going from 50 to 80 reports a gain of 30; going from
// 50 to -5 reports nothing and stores 0.
void PlayerDataManager::SetCoins(int value) {
    // Compared before the member is overwritten, since the gain is the difference from the old
    // balance. Spending is not reported, nor is a gain while no scene is known.
    if (value > coins) {
        const Scenes scene = ActiveSceneValue();
        if (scene != Scenes::None) AnalyticsTracker::RegisterCpm(scene, value - coins);
    }
    coins = std::max(value, 0);
    SetInt(Key::Coins, coins);
    // Comes after the member and the saved value are updated, so a listener that reads the balance
    // back sees the new one. It is raised even when the total has not changed.
    if (!OnCoinsChanged.Empty()) OnCoinsChanged(coins);
}

void PlayerDataManager::SetFailedFoodGameLevels(int value) {
    failedFoodGameLevels = value;
    SetInt(Key::FailedFoodLevels, value);
}

void PlayerDataManager::SetMatchingCount(int value) {
    matchingCount = value;
    SetInt(Key::MatchingCount, value);
}

void PlayerDataManager::SetGlobalAnimalId(int value) {
    globalAnimalId = value;
    SetInt(Key::AnimalId, value);
}

void PlayerDataManager::SetKitchenDoorState(RoomDoorState value) {
    kitchenDoorState = value;
    SetInt(Key::KitchenDoorState, static_cast<int>(value));
}

void PlayerDataManager::SetWashingDuration(int seconds) {
    washingDuration = seconds;
    SetInt(Key::WashingMachineWorkDuration, seconds);
}

void PlayerDataManager::SetWashingAnimal(BabyTypes value) {
    washingAnimal = value;
    SetInt(Key::WashingAnimal, static_cast<int>(value));
}

void PlayerDataManager::SetSmoothieMakerFillAmount(SmoothieMakerFill value) {
    smoothieMakerFillAmount = value;
    SetInt(Key::SmoothieMakerFill, static_cast<int>(value));
}

engine::Color PlayerDataManager::SmoothieMakerColor() const { return StringExtensions::ToColor(smoothieMakerColor); }

void PlayerDataManager::SetSmoothieMakerColor(const engine::Color& color) {
    smoothieMakerColor = StringExtensions::ToColorText(color);
    // The member and the saved data get the same text, so the colour reads the same before and
    // after a restart.
    SavedData::SetString(KeyName(Key::SmoothieMakerColor), *smoothieMakerColor);
}

void PlayerDataManager::SetSpawnedPortalLockedEgg(bool value) {
    spawnedPortalLockedEgg = value;
    SavedDataHelper::SetBool(Key::SpawnedPortalLockedEgg, value);
}

void PlayerDataManager::SetCollectedJumperPortalStar(bool value) {
    collectedJumperPortalStar = value;
    SavedDataHelper::SetBool(Key::CollectedJumperPortalStar, value);
}

void PlayerDataManager::SetCollectedPopItStar(bool value) {
    collectedPopItStar = value;
    SavedDataHelper::SetBool(Key::CollectedPopItStar, value);
}

void PlayerDataManager::SetMatchingMachineActive(bool value) {
    matchingMachineActive = value;
    SavedDataHelper::SetBool(Key::MatchingMachineActive, value);
}

void PlayerDataManager::SetCompletedTeleportingTutorial(bool value) {
    completedTeleportingTutorial = value;
    SavedDataHelper::SetBool(Key::TeleportingTutorialComplete, value);
}

void PlayerDataManager::SetIsMermaidBedOpened(bool value) {
    isMermaidBedOpened = value;
    SavedDataHelper::SetBool(Key::MermaidBedState, value);
}

// This is the end of the cooldown; SetPortalCooldownStartTime holds its beginning.
// LoadAndTryFixPortalCooldownTimes reads the two as one interval.
void PlayerDataManager::SetPortalCooldownTime(const DateTime& value) {
    portalCooldownTime = value;
    SetDate(Key::PortalCooldownTime, value);
}

void PlayerDataManager::SetPortalCooldownStartTime(const DateTime& value) {
    portalCooldownStartTime = value;
    SetDate(Key::PortalCooldownStartTime, value);
}

void PlayerDataManager::SetWashingMachineStartTime(const DateTime& value) {
    washingMachineStartTime = value;
    SetDate(Key::WashingMachineStartTime, value);
}

void PlayerDataManager::SetWashingMachineEndTime(const DateTime& value) {
    washingMachineWorkEnd = value;
    SetDate(Key::WashingMachineWorkEnd, value);
}

// This date also serves as evidence in TryFixDate: an interval that seems to start on a later day
// than this is taken to have day and month exchanged.
void PlayerDataManager::SetLastTime(const DateTime& value) {
    lastTime = value;
    SetDate(Key::LastTime, value);
}

void PlayerDataManager::SetAvailableStars(std::vector<int> value) {
    availableStars = std::move(value);
    // Written from the member, because the parameter has been moved from by now.
    SetAsJson(Key::AvailableStars, availableStars);
}

void PlayerDataManager::SetAvailableDrawingStars(std::vector<int> value) {
    availableDrawingStars = std::move(value);
    SetAsJson(Key::AvailableDrawingStars, availableDrawingStars);
}

// Held in no member: each call reads the saved data, under a constant of its own instead of a
// SavedDataKeys name. The runner's score and shaker below are likewise read from the saved data on
// each call.
int PlayerDataManager::UnlockedMinigameCount() { return SavedData::GetInt(UNLOCKED_GAMES_COUNT_KEY, 0); }

void PlayerDataManager::SetUnlockedMinigameCount(int value) { SavedData::SetInt(UNLOCKED_GAMES_COUNT_KEY, value); }

void PlayerDataManager::SetRunnerHighscore(int score) { SetInt(Key::RunnerScore, score); }

int PlayerDataManager::GetRunnerHighscore() const { return GetInt(Key::RunnerScore); }

void PlayerDataManager::SetRunnerShowShaker(BabyTypes kind) { SetInt(Key::ShowRunnerShaker, static_cast<int>(kind)); }

BabyTypes PlayerDataManager::GetRunnerShowShaker() const {
    return static_cast<BabyTypes>(GetInt(Key::ShowRunnerShaker));
}

// --- derived -------------------------------------------------------------------------------

bool PlayerDataManager::IsNewPlayer() const { return minigameLevel == 0 && globalAnimalId < 2; }

bool PlayerDataManager::HasDrawingMiniGameStars() const { return !availableDrawingStars.empty(); }

// Counts games, not stars. The two flags mean "collected", so a false one adds 1, and the drawing
// game adds 1 however many stars it still has. With the pop-it star collected, the jumper star
// not, and three drawing stars left, the result is 0 + 1 + 1 = 2.
int PlayerDataManager::MiniGamesWithStarsCount() const {
    return (collectedPopItStar ? 0 : 1) + (collectedJumperPortalStar ? 0 : 1) + (HasDrawingMiniGameStars() ? 1 : 0);
}

// True exactly when MiniGamesWithStarsCount gives 0; the two must be changed together.
bool PlayerDataManager::CollectedStarsInMiniGames() const {
    return collectedPopItStar && collectedJumperPortalStar && !HasDrawingMiniGameStars();
}

// The star appears only after the locked portal egg has been spawned, and stops appearing once it
// is collected.
bool PlayerDataManager::SpawnStarInPopIt() const { return spawnedPortalLockedEgg && !collectedPopItStar; }

// Counts single stars, unlike MiniGamesWithStarsCount. Two available stars, an uncollected jumper
// star, a collected pop-it star and three drawing stars give 2 + 1 + 0 + 3 = 6.
int PlayerDataManager::GetTotalStarsCount() const {
    return static_cast<int>(availableStars.size()) + (collectedJumperPortalStar ? 0 : 1) +
           (collectedPopItStar ? 0 : 1) + static_cast<int>(availableDrawingStars.size());
}

// Once the dream animal exists the answer is false, however many stars are left.
bool PlayerDataManager::HasStars() const {
    return !AnimalDataManager::AnimalExists(BabyTypes::dream) && GetTotalStarsCount() > 0;
}

// The normal preset follows the portal level while the portal is in its SpawnStar state, and the
// ordinary minigame level otherwise.
int PlayerDataManager::GetCurrentPresetJumperLevel(JumperPresetTypes preset) const {
    switch (preset) {
        case JumperPresetTypes::Portal:
            return portalMinigameLevel;
        case JumperPresetTypes::Normal:
            return portalState == PortalStates::SpawnStar ? portalMinigameLevel : minigameLevel;
    }
    // Reached only by a preset value that has no case above.
    return 0;
}

// Gives 0 for collected and 1 for not collected, so the result can be added up as a number of
// stars still to find.
int PlayerDataManager::ToIntIsCollected(bool collected) { return collected ? 0 : 1; }

// --- dates of older installations ------------------------------------------------------------

void PlayerDataManager::LoadLastTime() {
    DateTime value;
    // True means the saved date can be taken as it stands. On false, the value goes through the
    // checks below, and the result is kept in the member only: the saved text does not change
    // until SetLastTime is called.
    if (SavedDataHelper::TryGetUnfixedDateTimeByKey(KeyName(Key::LastTime), value)) {
        lastTime = value;
        return;
    }
    const DateTime now = engine::Clock::Now();
    // Only a day up to 12 can have been a month, so a later day rules out an exchange.
    if (value.Day() <= 12) {
        // The old text may have been read with day and month exchanged.
        if (auto candidate = DateTime::Create(value.Year(), value.Day(), value.Month(), 0, 0, 0, 0, value.Kind())) {
            // The exchanged date wins only if it is later than the one read and still in the past.
            // With today 1 May, 4 March becomes 3 April; 3 April stays, since 4 March is earlier.
            // The candidate is at midnight, so 5 May never replaces itself and keeps its time of
            // day.
            if (value < *candidate && *candidate < now) value = *candidate;
        }
    }
    // A last time in the future is cut back to now, because TryFixDate compares start dates
    // against it.
    if (value > now) value = now;
    lastTime = value;
}

// Reads the start and end of an interval and repairs them as a pair, once per start key in the
// life of this instance. The result tells the caller whether the two dates were really loaded and
// may be stored.
bool PlayerDataManager::LoadAndFixDate(std::string_view startKey, std::string_view endKey, int maxSeconds,
                                       DateTime& start, DateTime& end) {
    if (fixedDataKeysInThisSession.contains(startKey)) {
        // A repeated call gives the widest possible interval and returns false. The callers below
        // then return early, so these placeholder dates never reach the members or the saved data.
        start = DateTime::MinValue();
        end = DateTime::MaxValue();
        return false;
    }
    // Marked before the reading starts, so the key counts as handled whatever the repair decides.
    fixedDataKeysInThisSession.emplace(startKey);
    // Both reads are made before either result is tested. Joining them in one condition could skip
    // the second and leave its date unread.
    const bool endIsCurrent = SavedDataHelper::TryGetUnfixedDateTimeByKey(endKey, end);
    const bool startIsCurrent = SavedDataHelper::TryGetUnfixedDateTimeByKey(startKey, start);
    if (!endIsCurrent || !startIsCurrent) {
        // Rounded up so that an interval of full length is not judged too long: 90 seconds is 1.5
        // minutes and becomes 2. Dividing by 60.0 keeps the fraction that ceil needs.
        const int maxMinutes = static_cast<int>(std::ceil(maxSeconds / 60.0));
        TryFixDate(end, start, lastTime, maxMinutes);
    }
    return true;
}

bool PlayerDataManager::LoadAndFixDate(SavedDataKeys startKey, SavedDataKeys endKey, int maxSeconds, DateTime& start,
                                       DateTime& end) {
    return LoadAndFixDate(KeyName(startKey), KeyName(endKey), maxSeconds, start, end);
}

// Has to run before the cooldown members hold the saved dates, as the constructor does not load
// them. The first call loads, repairs and stores both; later calls return false and leave the
// members as they are.
bool PlayerDataManager::LoadAndTryFixPortalCooldownTimes(int maxSeconds) {
    DateTime start;
    DateTime end;
    if (!LoadAndFixDate(Key::PortalCooldownStartTime, Key::PortalCooldownTime, maxSeconds, start, end)) return false;
    SetPortalCooldownTime(end);
    SetPortalCooldownStartTime(start);
    return true;
}

// Works like the portal version, with its own start key, so repairing one interval does not use up
// the single attempt of the other.
bool PlayerDataManager::LoadAndTryFixWashingMachineTimes(int maxSeconds) {
    DateTime start;
    DateTime end;
    if (!LoadAndFixDate(Key::WashingMachineStartTime, Key::WashingMachineWorkEnd, maxSeconds, start, end)) return false;
    SetWashingMachineEndTime(end);
    SetWashingMachineStartTime(start);
    return true;
}

// Decides whether day and month were exchanged in an interval, and changes both dates or neither.
// The end comes before the start in the parameters, and both are DateTime, so the compiler will
// not notice if a caller mixes them up.
void PlayerDataManager::TryFixDate(DateTime& end, DateTime& start, const DateTime& lastTime, int maxMinutes) {
    // A day at or above the threshold in either date rules out the exchange for the pair.
    if (start.Day() >= MONTHS_TO_DAYS_THRESHOLD || end.Day() >= MONTHS_TO_DAYS_THRESHOLD) return;
    auto swapped = [](const DateTime& d) {
        // Passes the day as the month and the month as the day. The time of day is kept down to
        // the second; milliseconds become 0.
        return DateTime::Create(d.Year(), d.Day(), d.Month(), d.Hour(), d.Minute(), d.Second(), 0, d.Kind());
    };
    const auto swappedEnd = swapped(end);
    const auto swappedStart = swapped(start);
    // If either exchanged date does not exist, neither is changed, since a half-exchanged pair
    // would give a meaningless interval.
    if (!swappedEnd || !swappedStart) return;
    const DateTime now = engine::Clock::Now();
    const auto limit = engine::TimeSpan::FromMinutes(maxMinutes);
    // Take 4 March 23:50 to 5 March 0:10, read as 3 April 23:50 to 3 May 0:10. With a limit of 60
    // minutes the interval of about 29 days is too long, while the exchanged one lasts 20 minutes
    // and fits, so the pair is exchanged.
    const bool swappedFits = (*swappedEnd - *swappedStart) <= limit;
    // An interval that is too long only points at a swap when the swapped one fits: both
    // dates on the same day keep their interval when swapped.
    const bool swap = start > now || lastTime.Date() < start.Date() || ((end - start) > limit && swappedFits) ||
                      (*swappedEnd < end && swappedFits);
    // A start in the future, or on a later day than the last time, is enough by itself to get
    // here; the other two conditions also need the exchanged interval to fit the limit.
    if (swap) {
        end = *swappedEnd;
        start = *swappedStart;
    }
}

// --- clothes and make-up ------------------------------------------------------------------------

void PlayerDataManager::SetAnimalClothing(BabyTypes kind, ClothesMap clothes, bool save) {
    // Replaces the kind's whole outfit; pieces missing from the new map are gone.
    animalClothes.insert_or_assign(kind, std::move(clothes));
    // Without save the change lives in memory only, until a later write of animalClothes, for
    // whichever kind, stores the whole map.
    if (save) SetAsJson(Key::AnimalClothes, animalClothes);
}

const PlayerDataManager::ClothesMap& PlayerDataManager::GetBabyClothing(BabyTypes kind) const {
    // Lets the method return a reference for a kind without clothes. Callers should not hold on to
    // the result across a change to the clothing data, which may move or replace the map it refers
    // to.
    static const ClothesMap none;
    const ClothesMap* clothes = animalClothes.get(kind);
    return clothes ? *clothes : none;
}

// Empties each kind's outfit but keeps the kinds as entries, and also forgets which clothes were
// unlocked. ClearAnimalFacepaintData differs on both points: it drops the kinds and leaves the
// unlocked tools alone.
void PlayerDataManager::ClearClothingData() {
    for (auto& [kind, clothes] : animalClothes) clothes.clear();
    SetAsJson(Key::AnimalClothes, animalClothes);
    unlockedClothes.clear();
    SetAsJson(Key::UnlockedClothes, unlockedClothes);
}

void PlayerDataManager::UnlockCloth(ClothType type, const std::string& name) {
    if (AddOnce(unlockedClothes, type, name)) SetAsJson(Key::UnlockedClothes, unlockedClothes);
}

bool PlayerDataManager::IsClothUnlocked(ClothType type, std::string_view name) const {
    return ListHolds(unlockedClothes, type, name);
}

void PlayerDataManager::SetAnimalFacePaint(BabyTypes kind, FacePaintMap facePaint) {
    animalFacePaint.insert_or_assign(kind, std::move(facePaint));
    SetAsJson(Key::AnimalMakeUp, animalFacePaint);
}

const PlayerDataManager::FacePaintMap& PlayerDataManager::GetAnimalFacePaint(BabyTypes kind) const {
    static const FacePaintMap none;
    const FacePaintMap* facePaint = animalFacePaint.get(kind);
    return facePaint ? *facePaint : none;
}

void PlayerDataManager::ClearAnimalFacepaintData() {
    animalFacePaint.clear();
    SetAsJson(Key::AnimalMakeUp, animalFacePaint);
}

void PlayerDataManager::UnlockMakeUpTool(MakeUpType type, const std::string& name) {
    if (AddOnce(unlockedMakeUpTools, type, name)) SetAsJson(Key::UnlockedMakeUpTools, unlockedMakeUpTools);
}

bool PlayerDataManager::IsMakeUpToolUnlocked(MakeUpType type, std::string_view name) const {
    return ListHolds(unlockedMakeUpTools, type, name);
}

void PlayerDataManager::ClearUnlockedMakeUpTools() {
    unlockedMakeUpTools.clear();
    SetAsJson(Key::UnlockedMakeUpTools, unlockedMakeUpTools);
}

void PlayerDataManager::UnlockToothbrush(ToothbrushType type, const std::string& name) {
    if (AddOnce(unlockedToothbrushes, type, name)) SetAsJson(Key::UnlockedToothbrushes, unlockedToothbrushes);
}

bool PlayerDataManager::IsToothbrushToolUnlocked(ToothbrushType type, std::string_view name) const {
    return ListHolds(unlockedToothbrushes, type, name);
}

void PlayerDataManager::UnlockToothpaste(ToothpasteType type, const std::string& name) {
    if (AddOnce(unlockedToothpaste, type, name)) SetAsJson(Key::UnlockedToothpaste, unlockedToothpaste);
}

bool PlayerDataManager::IsToothpasteToolUnlocked(ToothpasteType type, std::string_view name) const {
    return ListHolds(unlockedToothpaste, type, name);
}

// Clears the toothbrushes only; the unlocked toothpaste is a separate list under its own key and
// stays.
void PlayerDataManager::ClearUnlockedToothbrushes() {
    unlockedToothbrushes.clear();
    SetAsJson(Key::UnlockedToothbrushes, unlockedToothbrushes);
}

// --- kitchen, rooms, ages ---------------------------------------------------------------------------

void PlayerDataManager::SetKitchenFoodLockStatus(const std::string& foodKey, bool unlocked) {
    // Despite the method's name, true means unlocked.
    unlockedKitchenFood.insert_or_assign(foodKey, unlocked);
    SetAsJson(Key::UnlockedKitchenFood, unlockedKitchenFood);
}

// A food that was never stored counts as locked, as does one stored with false.
bool PlayerDataManager::GetKitchenFoodLockStatus(const std::string& foodKey) const {
    const bool* unlocked = unlockedKitchenFood.get(foodKey);
    return unlocked != nullptr && *unlocked;
}

void PlayerDataManager::AddRoomExtension(int room, SerializableVector2 extension) {
    // A second extension for the same room replaces the first; the two are not added together.
    permanentRoomExtensions.insert_or_assign(room, extension);
    SetAsJson(Key::PermanentRoomExtensions, permanentRoomExtensions);
}

SerializableVector2 PlayerDataManager::GetRoomExtension(int room) const {
    const SerializableVector2* extension = permanentRoomExtensions.get(room);
    return extension ? *extension : SerializableVector2{};
}

void PlayerDataManager::SetAnimalAge(BabyTypes kind, int age) {
    animalAges.insert_or_assign(kind, age);
    SetAsJson(Key::AnimalAges, animalAges);
}

int PlayerDataManager::GetAnimalAge(BabyTypes kind) const {
    const int* age = animalAges.get(kind);
    // A kind whose age was never set is reported as 0, the same as one set to 0.
    return age ? *age : 0;
}

// --- restaurant levels and egg rewards ---------------------------------------------------------------

void PlayerDataManager::ModifyAndSaveRestaurantData(RestaurantType type,
                                                    const std::function<void(RestaurantLevelPlayerData&)>& change) {
    // The constructor makes a record for each listed type, so a missing one means a value outside
    // the enumeration's list.
    RestaurantLevelPlayerData* record = restaurantLevels.get(type);
    if (record == nullptr) {
        Wrenfield::Logging::WrenLogger::LogWarning("No restaurant level record for restaurant type " + EnumName(type));
        return;
    }
    // The callback edits the live record in place, so its changes show in memory before they are
    // stored. An empty function is allowed and just saves the record again.
    if (change) change(*record);
    SavedDataHelper::SetAsJson(KeyName(Key::RestaurantLevelData) + EnumName(type), *record);
}

void PlayerDataManager::ClearRestaurantsData() {
    for (RestaurantType type : EnumValues<RestaurantType>()) {
        if (RestaurantLevelPlayerData* record = restaurantLevels.get(type)) *record = RestaurantLevelPlayerData{};
        const std::string key = KeyName(Key::RestaurantLevelData) + EnumName(type);
        // Only keys that already exist are overwritten, so clearing does not create entries for
        // restaurants that were never saved.
        if (SavedData::HasKey(key)) SavedData::SetJSON(key, "");
    }
}

// Returns a pointer to the record inside the map, so edits through it take effect at once but are
// saved only by SaveEggReward. The operation's name goes into the warning to show which call asked
// for an unknown kind.
EggRewardsPlayerData* PlayerDataManager::EggRewardRecord(BabyTypes kind, std::string_view operation) {
    EggRewardsPlayerData* record = eggRewardAnimals.get(kind);
    if (record == nullptr) {
        Wrenfield::Logging::WrenLogger::LogWarning(std::string(operation) + ": no egg-reward record for " + EnumName(kind));
    }
    return record;
}

const EggRewardsPlayerData* PlayerDataManager::EggRewardRecord(BabyTypes kind, std::string_view operation) const {
    // The cast shares one lookup between both overloads. It relies on the other overload only
    // searching and logging, so that one must not start changing members.
    return const_cast<PlayerDataManager*>(this)->EggRewardRecord(kind, operation);
}

void PlayerDataManager::SaveEggReward(BabyTypes kind, const EggRewardsPlayerData& record) const {
    SavedDataHelper::SetAsJson(KeyName(Key::EggRewardAnimalData) + EnumName(kind), record);
}

void PlayerDataManager::SetEggRewardAnimalUnlocked(BabyTypes kind) {
    if (EggRewardsPlayerData* record = EggRewardRecord(kind, "SetEggRewardAnimalUnlocked")) {
        record->IsEggUnlocked = true;
        SaveEggReward(kind, *record);
    }
}

void PlayerDataManager::SetEggRewardAnimalSpawned(BabyTypes kind) {
    if (EggRewardsPlayerData* record = EggRewardRecord(kind, "SetEggRewardAnimalSpawned")) {
        record->IsEggSpawned = true;
        SaveEggReward(kind, *record);
    }
}

// Marks one sticker as collected. The list is sized on first use: with a maximum of 5 and index 2
// it becomes false, false, true, false, false. Later calls keep that size, whatever maximum they
// pass.
void PlayerDataManager::SetEggRewardsStickerUnlocked(BabyTypes kind, int index, int maxClickableStickers) {
    EggRewardsPlayerData* record = EggRewardRecord(kind, "SetEggRewardsStickerUnlocked");
    if (record == nullptr) return;
    if (record->CollectedStickers.empty()) {
        // A negative maximum is raised to 0 first, since converting it to an unsigned size would
        // ask for an enormous list.
        record->CollectedStickers.assign(static_cast<std::size_t>(std::max(maxClickableStickers, 0)), false);
    }
    // The sign is checked before the conversion for the same reason. An index outside the list
    // marks nothing, though the record is still saved.
    if (index >= 0 && static_cast<std::size_t>(index) < record->CollectedStickers.size()) {
        record->CollectedStickers[static_cast<std::size_t>(index)] = true;
    }
    SaveEggReward(kind, *record);
}

bool PlayerDataManager::IsEggRewardsStickerUnlocked(BabyTypes kind, int index) const {
    const EggRewardsPlayerData* record = EggRewardRecord(kind, "IsEggRewardsStickerUnlocked");
    // A list that has not been sized yet is empty, so any index falls outside it and reads as not
    // unlocked.
    if (record == nullptr || index < 0 || static_cast<std::size_t>(index) >= record->CollectedStickers.size()) {
        return false;
    }
    return record->CollectedStickers[static_cast<std::size_t>(index)];
}

int PlayerDataManager::GetUnlockedStickersCount(BabyTypes kind) const {
    const EggRewardsPlayerData* record = EggRewardRecord(kind, "GetUnlockedStickersCount");
    // Stickers do not count until the egg itself is unlocked, even if some are already marked.
    if (record == nullptr || !record->IsEggUnlocked) return 0;
    return static_cast<int>(std::count(record->CollectedStickers.begin(), record->CollectedStickers.end(), true));
}

void PlayerDataManager::ClearEggRewardsData() {
    // Goes through all kinds, not just those with a record, so data saved for a kind that has
    // since left the egg-reward data is cleared too.
    for (BabyTypes kind : EnumValues<BabyTypes>()) {
        if (EggRewardsPlayerData* record = eggRewardAnimals.get(kind)) *record = EggRewardsPlayerData{};
        const std::string key = KeyName(Key::EggRewardAnimalData) + EnumName(kind);
        if (SavedData::HasKey(key)) SavedData::SetJSON(key, "");
    }
}

// --- per-item flags -----------------------------------------------------------------------------------

void PlayerDataManager::SetPictureLock(int index, bool locked) {
    SavedDataHelper::SetBool(KeyName(Key::PictureLocks) + std::to_string(index), locked);
}

bool PlayerDataManager::GetPictureLock(int index) const {
    // The default is true, so a picture is locked until SetPictureLock stores false for its index.
    return SavedDataHelper::GetBool(KeyName(Key::PictureLocks) + std::to_string(index), true);
}

bool PlayerDataManager::IsStickerLocked(int index) const {
    return SavedDataHelper::GetBool(KeyName(Key::StickerLocks) + std::to_string(index), true);
}

void PlayerDataManager::UnlockSticker(int index) {
    // The flag means "locked", so unlocking stores false; a sticker without a saved flag is
    // locked.
    SavedDataHelper::SetBool(KeyName(Key::StickerLocks) + std::to_string(index), false);
}

void PlayerDataManager::SetMatchingAnimalType(int slotId, BabyTypes kind) {
    SavedData::SetInt(KeyName(Key::MatchingAnimalType) + std::to_string(slotId), static_cast<int>(kind));
}

BabyTypes PlayerDataManager::GetMatchingAnimalType(int slotId) const {
    // A slot that was never set gives the kind whose number is 0.
    return static_cast<BabyTypes>(SavedData::GetInt(KeyName(Key::MatchingAnimalType) + std::to_string(slotId), 0));
}

void PlayerDataManager::SetHasDefaultClothes(BabyTypes kind, bool value) {
    SavedDataHelper::SetBool(EnumName(kind) + DEFAULT_CLOTHES_KEY, value);
}

bool PlayerDataManager::GetHasDefaultClothes(BabyTypes kind, bool defaultValue) const {
    return SavedDataHelper::GetBool(EnumName(kind) + DEFAULT_CLOTHES_KEY, defaultValue);
}

void PlayerDataManager::SetShouldHaveDefaultClothes(BabyTypes kind, bool value) {
    // The added suffix makes this a flag separate from SetHasDefaultClothes: writing one leaves
    // the other as it was. Their getters take the default from the caller, who decides what a
    // missing flag means.
    SavedDataHelper::SetBool(EnumName(kind) + DEFAULT_CLOTHES_KEY + "Removed", value);
}

bool PlayerDataManager::GetShouldHaveDefaultClothes(BabyTypes kind, bool defaultValue) const {
    return SavedDataHelper::GetBool(EnumName(kind) + DEFAULT_CLOTHES_KEY + "Removed", defaultValue);
}

bool PlayerDataManager::HasShaker(BabyTypes kind) const {
    return SavedDataHelper::GetBool(SAVED_SHAKER_PREFIX + EnumName(kind), false);
}

void PlayerDataManager::GiveShaker(BabyTypes kind) { SavedDataHelper::SetBool(SAVED_SHAKER_PREFIX + EnumName(kind), true); }

void PlayerDataManager::SetIsMinigamePlayed(GamesList game) {
    SavedDataHelper::SetBool(EnumName(game) + IS_GAME_PLAYED_SUFFIX, true);
}

bool PlayerDataManager::GetIsMinigamePlayed(GamesList game) const {
    return SavedDataHelper::GetBool(EnumName(game) + IS_GAME_PLAYED_SUFFIX, false);
}

void PlayerDataManager::SetIsActivityPlayed(ActivitiesList activity) {
    // Games and activities share one suffix, so an activity must not have the same name as a game,
    // or the two would share one flag.
    SavedDataHelper::SetBool(EnumName(activity) + IS_GAME_PLAYED_SUFFIX, true);
}

bool PlayerDataManager::GetIsActivityPlayed(ActivitiesList activity) const {
    return SavedDataHelper::GetBool(EnumName(activity) + IS_GAME_PLAYED_SUFFIX, false);
}

void PlayerDataManager::SetFeedingItem(std::string_view itemName, int amount) {
    // GetFeedingItem repeats this suffix, and the two must stay equal for a stored amount to be
    // found again.
    SavedData::SetInt(std::string(itemName) + "_foodItem", amount);
}

int PlayerDataManager::GetFeedingItem(std::string_view itemName) const {
    return SavedData::GetInt(std::string(itemName) + "_foodItem", 0);
}

// The caller's text is the whole storage key, with no prefix added, so it must differ from all
// other saved names.
void PlayerDataManager::SetFirstTimeGreenhouse(std::string_view key, bool value) { SavedDataHelper::SetBool(key, value); }

bool PlayerDataManager::GetFirstTimeGreenhouse(std::string_view key) const { return SavedDataHelper::GetBool(key, false); }

bool PlayerDataManager::GetBabyNotificationShown(BabyTypes kind) const {
    return SavedDataHelper::GetBool(NOTIFICATION_PREFIX + EnumName(kind), false);
}

bool PlayerDataManager::ShouldGoRunnerEndless() const {
    const auto adults = AnimalDataManager::Instance().GetUnlockedAnimals();
    // One animal without a shaker is enough to make this false; with no unlocked animals, all_of
    // gives true.
    return std::all_of(adults.begin(), adults.end(), [this](BabyTypes kind) { return HasShaker(kind); });
}
