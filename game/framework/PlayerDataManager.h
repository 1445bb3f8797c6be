// PlayerDataManager: the player's progress between runs. One instance per run, built on
// first access from the saved-data store; every setter writes its key at once (the store
// writes its file about a second later).
//
//   auto& player = PlayerDataManager::Instance();
//   player.SetCoins(player.Coins() + 30);       // counted for the active scene's analytics
//   PlayerDataManager::OnCoinsChanged += [](int balance) { ... };
//   player.UnlockCloth(ClothType::Hat, "cap");
//
// Keys are the value names of SavedDataKeys ("Coins", "trophieLevel", ...) and, for the
// per-item flags, a prefix or suffix joined to an item's name. Flags are stored as 1 / 0,
// dates as round-trip text and collections as JSON (SavedDataHelper).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/time/DateTime.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/GameLists.h"
#include "game/framework/ItemTypes.h"
#include "game/framework/OrderedMap.h"
#include "game/framework/PlayerRecords.h"
#include "game/framework/ProgressStates.h"
#include "game/framework/SerializableVectors.h"

// Keeps the player's saved progress in members and hands most of it out through inline getters,
// while setters and derived queries are defined out of line. SavedDataKeys supplies store keys,
// and the private int, date and JSON helpers carry values to and from the store. The portal and
// washing machine dates stand apart: each pair is filled by its own load-and-repair call, which
// has to run before its getters are of use. Some values, such as the runner's score, have no
// member here. A write made straight to the store is not seen by the getters that return members.
class PlayerDataManager {
public:
    // The store is addressed by each value's text from the EnumNames table at the end, not by its
    // number. The spelling is therefore part of the saved data: changing trophieLevel to a capital
    // T in that table would leave the old value unread under its old key. A new value needs its
    // own entry in the table.
    enum class SavedDataKeys : int {
        Portal = 0, MinigameLevel = 1, JumperPlatforms = 2, PortalMinigameLevel = 3,
        PortalCooldownTime = 4, PortalCooldownStartTime = 5, AvailableStars = 6,
        SpawnedPortalLockedEgg = 7, CollectedJumperPortalStar = 8, CollectedPopItStar = 9,
        trophieLevel = 10, PortalClosedTimes = 11, PictureLocks = 12, AvailableDrawingStars = 13,
        RestaurantLevelData = 14, Coins = 15, AnimalClothes = 16, UnlockedClothes = 17,
        LastTime = 18, AnimalAges = 19, StickerLocks = 20, AnimalMakeUp = 21,
        UnlockedMakeUpTools = 22, EggRewardAnimalData = 23, FailedFoodLevels = 24,
        JumperHighscoreV2 = 25, MatchingMachineActive = 26, MatchingAnimalType = 27,
        MatchingCount = 28, AnimalId = 29, WashingMachineStartTime = 30,
        WashingMachineWorkEnd = 31, WashingMachineWorkDuration = 32, WashingAnimal = 33,
        SmoothieMakerFill = 34, SmoothieMakerColor = 35, KitchenDoorState = 36,
        TeleportingTutorialComplete = 37, UnlockedKitchenFood = 38, PermanentRoomExtensions = 39,
        MermaidBedState = 40, RunnerScore = 41, ShowRunnerShaker = 42, UnlockedToothbrushes = 43,
        UnlockedToothpaste = 44,
    };

    using ClothesMap = OrderedMap<ClothType, std::string>;
    using FacePaintMap = OrderedMap<MakeUpType, std::string>;

    static constexpr int MONTHS_TO_DAYS_THRESHOLD = 13;
    // Not the same text as the name of SavedDataKeys::EggRewardAnimalData, so used as keys the two
    // lead to different stored values.
    static constexpr const char* EGG_REWARD_DATA = "EggRewardsData";
    static constexpr const char* DEFAULT_CLOTHES_KEY = "_costumeIndex";
    static constexpr const char* SAVED_SHAKER_PREFIX = "HasShaker_";
    static constexpr const char* NOTIFICATION_PREFIX = "notif_";
    static constexpr const char* IS_GAME_PLAYED_SUFFIX = "_isPlayed";
    // A whole key that stands outside SavedDataKeys, so the name table has no entry for it.
    static constexpr const char* UNLOCKED_GAMES_COUNT_KEY = "UnlockedGamesCount";

    // Raised with the stored balance after every write of "Coins".
    static engine::Event<int> OnCoinsChanged;

    // The reference points at the object owned by the static unique_ptr. Do not keep it across
    // ResetForTests, which lets that object go; ask for it again instead.
    static PlayerDataManager& Instance();
    // Forgets the instance (tests simulate a new run with it).
    static void ResetForTests();

    // --- stored values -----------------------------------------------------------------
    PortalStates PortalState() const { return portalState; }
    void SetPortalState(PortalStates value);
    int MinigameLevel() const { return minigameLevel; }
    void SetMinigameLevel(int value);
    int UnlockedJumperPlatformTypes() const { return unlockedJumperPlatformTypes; }
    void SetUnlockedJumperPlatformTypes(int value);
    int PortalMinigameLevel() const { return portalMinigameLevel; }
    void SetPortalMinigameLevel(int value);
    int JumperHighScore() const { return jumperHighScore; }
    void SetJumperHighScore(int value);
    int PortalClosedTimes() const { return portalClosedTimes; }
    void SetPortalClosedTimes(int value);
    int TrophieLevel() const { return trophieLevel; }
    void SetTrophieLevel(int value);
    int Coins() const { return coins; }
    // Stores max(value, 0); a rise over the balance is counted for the active scene.
    void SetCoins(int value);
    int FailedFoodGameLevels() const { return failedFoodGameLevels; }
    void SetFailedFoodGameLevels(int value);
    int MatchingCount() const { return matchingCount; }
    void SetMatchingCount(int value);
    int GlobalAnimalId() const { return globalAnimalId; }
    void SetGlobalAnimalId(int value);
    RoomDoorState KitchenDoorState() const { return kitchenDoorState; }
    void SetKitchenDoorState(RoomDoorState value);
    int WashingDuration() const { return washingDuration; }
    // Counted in seconds, the same unit as the maxSeconds limits of the date loaders below.
    void SetWashingDuration(int seconds);
    BabyTypes WashingAnimal() const { return washingAnimal; }
    void SetWashingAnimal(BabyTypes value);
    SmoothieMakerFill SmoothieMakerFillAmount() const { return smoothieMakerFillAmount; }
    void SetSmoothieMakerFillAmount(SmoothieMakerFill value);
    // Magenta while nothing (or no colour text) is stored.
    engine::Color SmoothieMakerColor() const;
    void SetSmoothieMakerColor(const engine::Color& color);
    bool SpawnedPortalLockedEgg() const { return spawnedPortalLockedEgg; }
    void SetSpawnedPortalLockedEgg(bool value);
    bool CollectedJumperPortalStar() const { return collectedJumperPortalStar; }
    void SetCollectedJumperPortalStar(bool value);
    bool CollectedPopItStar() const { return collectedPopItStar; }
    void SetCollectedPopItStar(bool value);
    bool MatchingMachineActive() const { return matchingMachineActive; }
    void SetMatchingMachineActive(bool value);
    bool CompletedTeleportingTutorial() const { return completedTeleportingTutorial; }
    void SetCompletedTeleportingTutorial(bool value);
    bool IsMermaidBedOpened() const { return isMermaidBedOpened; }
    void SetIsMermaidBedOpened(bool value);
    // The minimum date until their load operation has run.
    engine::DateTime PortalCooldownTime() const { return portalCooldownTime; }
    void SetPortalCooldownTime(const engine::DateTime& value);
    engine::DateTime PortalCooldownStartTime() const { return portalCooldownStartTime; }
    void SetPortalCooldownStartTime(const engine::DateTime& value);
    engine::DateTime WashingMachineStartTime() const { return washingMachineStartTime; }
    void SetWashingMachineStartTime(const engine::DateTime& value);
    engine::DateTime WashingMachineEndTime() const { return washingMachineWorkEnd; }
    void SetWashingMachineEndTime(const engine::DateTime& value);
    engine::DateTime LastTime() const { return lastTime; }
    void SetLastTime(const engine::DateTime& value);
    // Gives a view of the member, not a copy, so its contents change with the next
    // SetAvailableStars. Copy the vector first when the old list is still needed.
    const std::vector<int>& AvailableStars() const { return availableStars; }
    // Takes a whole list, so one star is added by copy, edit and set: copy AvailableStars(),
    // push_back(3) on the copy, then move the copy in here. The getter is const, which keeps
    // callers from changing the list without the write to the store.
    void SetAvailableStars(std::vector<int> value);
    const std::vector<int>& AvailableDrawingStars() const { return availableDrawingStars; }
    void SetAvailableDrawingStars(std::vector<int> value);
    // Kept in memory only, for the level being served: the 1-based positions of the
    // orders a rewound level replays. Not set (nullopt) is a fresh level, which is not
    // the same as a rewind of no orders.
    std::optional<std::vector<int>>& FailedOrderList() { return failedOrderList; }

    // Static, and no member holds the count, so there is no copy in the instance that could fall
    // out of step with the stored one.
    static int UnlockedMinigameCount();
    static void SetUnlockedMinigameCount(int value);
    // The runner's score and shaker kind have setters and getters like the values above but no
    // member, so do not look for them among the fields that start with the defaults below.
    void SetRunnerHighscore(int score);
    int GetRunnerHighscore() const;
    void SetRunnerShowShaker(BabyTypes kind);
    BabyTypes GetRunnerShowShaker() const;

    // --- derived ---------------------------------------------------------------------
    bool IsNewPlayer() const;
    bool HasDrawingMiniGameStars() const;
    int MiniGamesWithStarsCount() const;
    bool CollectedStarsInMiniGames() const;
    bool SpawnStarInPopIt() const;
    int GetTotalStarsCount() const;
    bool HasStars() const;
    int GetCurrentPresetJumperLevel(JumperPresetTypes preset) const;
    static int ToIntIsCollected(bool collected);

    // --- dates of older installations ---------------------------------------------------
    // Each pair of dates is read and repaired once per run; later calls return false and
    // leave the values in memory alone.
    bool LoadAndTryFixPortalCooldownTimes(int maxSeconds);
    // Fills the washing machine's pair only. The portal pair has its own call, and having run one
    // says nothing about the other.
    bool LoadAndTryFixWashingMachineTimes(int maxSeconds);
    // Start and end are in-out: a later call in the same run leaves them as they were, so the
    // caller must pass variables that already hold usable dates. The limit is in seconds here but
    // in minutes in TryFixDate; a limit of 7200 here corresponds to 120 there.
    bool LoadAndFixDate(std::string_view startKey, std::string_view endKey, int maxSeconds,
                        engine::DateTime& start, engine::DateTime& end);
    // Takes the start before the end, while TryFixDate takes the end before the start. Both are
    // plain DateTime references, so the compiler accepts them in the wrong order without a word;
    // check the order at each call.
    bool LoadAndFixDate(SavedDataKeys startKey, SavedDataKeys endKey, int maxSeconds,
                        engine::DateTime& start, engine::DateTime& end);
    // Swaps day and month of both dates when they look read the wrong way round.
    static void TryFixDate(engine::DateTime& end, engine::DateTime& start, const engine::DateTime& lastTime,
                           int maxMinutes);

    // --- clothes and make-up --------------------------------------------------------------
    void SetAnimalClothing(BabyTypes kind, ClothesMap clothes, bool save);
    // The kind's map, or an empty one (not stored) when it has none.
    const ClothesMap& GetBabyClothing(BabyTypes kind) const;
    // Returns a copy of the whole map: edits to it do not reach the player, and each call pays for
    // copying every kind's clothes. GetBabyClothing gives one kind's map by reference and suits a
    // single lookup better.
    OrderedMap<BabyTypes, ClothesMap> GetAnimalsClothing() const { return animalClothes; }
    void ClearClothingData();
    void UnlockCloth(ClothType type, const std::string& name);
    // The name is looked up together with its type. After UnlockCloth(ClothType::Hat, "cap") the
    // question has to be asked with ClothType::Hat as well; "cap" under another type is a
    // different item.
    bool IsClothUnlocked(ClothType type, std::string_view name) const;

    void SetAnimalFacePaint(BabyTypes kind, FacePaintMap facePaint);
    const FacePaintMap& GetAnimalFacePaint(BabyTypes kind) const;
    // A copy like GetAnimalsClothing, so a change to the result has to go back through
    // SetAnimalFacePaint for each kind concerned.
    OrderedMap<BabyTypes, FacePaintMap> GetAnimalsFacePaint() const { return animalFacePaint; }
    void ClearAnimalFacepaintData();
    void UnlockMakeUpTool(MakeUpType type, const std::string& name);
    bool IsMakeUpToolUnlocked(MakeUpType type, std::string_view name) const;
    void ClearUnlockedMakeUpTools();

    void UnlockToothbrush(ToothbrushType type, const std::string& name);
    bool IsToothbrushToolUnlocked(ToothbrushType type, std::string_view name) const;
    void UnlockToothpaste(ToothpasteType type, const std::string& name);
    bool IsToothpasteToolUnlocked(ToothpasteType type, std::string_view name) const;
    void ClearUnlockedToothbrushes();

    // --- kitchen, rooms, ages -------------------------------------------------------------
    void SetKitchenFoodLockStatus(const std::string& foodKey, bool unlocked);
    // True stands for unlocked, although the name speaks of a lock status. The picture and sticker
    // flags below run the other way, with true for locked.
    bool GetKitchenFoodLockStatus(const std::string& foodKey) const;
    void AddRoomExtension(int room, SerializableVector2 extension);
    // Returned by value, so changing the result does not move the room's stored extension.
    SerializableVector2 GetRoomExtension(int room) const;
    void SetAnimalAge(BabyTypes kind, int age);
    int GetAnimalAge(BabyTypes kind) const;

    // --- restaurant levels and egg rewards --------------------------------------------------
    const OrderedMap<RestaurantType, RestaurantLevelPlayerData>& RestaurantLevelsData() const {
        // A read-only view. To change a record, pass the edit to ModifyAndSaveRestaurantData, for
        // instance a lambda that sets data.IsUnlocked = true, so that the change in memory and the
        // write stay together.
        return restaurantLevels;
    }
    // Runs the change (when given) on the restaurant's record and writes the record.
    void ModifyAndSaveRestaurantData(RestaurantType type,
                                     const std::function<void(RestaurantLevelPlayerData&)>& change);
    void ClearRestaurantsData();

    const OrderedMap<BabyTypes, EggRewardsPlayerData>& EggRewardAnimalsData() const { return eggRewardAnimals; }
    void SetEggRewardAnimalUnlocked(BabyTypes kind);
    void SetEggRewardAnimalSpawned(BabyTypes kind);
    // The caller supplies the number of clickable stickers because a new record does not know it:
    // CollectedStickers starts empty and gets its full length when the first sticker is taken.
    // With a maximum of 5 it goes from no entries to five.
    void SetEggRewardsStickerUnlocked(BabyTypes kind, int index, int maxClickableStickers);
    // Before the first sticker is taken the list is empty, so an index that is valid on screen can
    // still lie past the end of CollectedStickers.
    bool IsEggRewardsStickerUnlocked(BabyTypes kind, int index) const;
    // The length of CollectedStickers is not this count. With 5 clickable stickers and 2 taken,
    // the list has five entries of which two are true.
    int GetUnlockedStickersCount(BabyTypes kind) const;
    void ClearEggRewardsData();

    // --- per-item flags, read and written straight through the store ------------------------
    void SetPictureLock(int index, bool locked);
    // True means locked, the opposite sense of GetKitchenFoodLockStatus.
    bool GetPictureLock(int index) const;
    bool IsStickerLocked(int index) const;
    void UnlockSticker(int index);
    void SetMatchingAnimalType(int slotId, BabyTypes kind);
    BabyTypes GetMatchingAnimalType(int slotId) const;
    void SetHasDefaultClothes(BabyTypes kind, bool value);
    // The caller chooses the answer for a kind that has no flag stored yet, so "never set" can be
    // told from a stored 0 by the default passed in.
    bool GetHasDefaultClothes(BabyTypes kind, bool defaultValue) const;
    void SetShouldHaveDefaultClothes(BabyTypes kind, bool value);
    bool GetShouldHaveDefaultClothes(BabyTypes kind, bool defaultValue) const;
    bool HasShaker(BabyTypes kind) const;
    // Works in one direction: the class declares no method that takes a shaker back.
    void GiveShaker(BabyTypes kind);
    // Has no value parameter, so it can only mark a game as played and not undo the mark.
    // SetIsActivityPlayed works the same way.
    void SetIsMinigamePlayed(GamesList game);
    bool GetIsMinigamePlayed(GamesList game) const;
    void SetIsActivityPlayed(ActivitiesList activity);
    bool GetIsActivityPlayed(ActivitiesList activity) const;
    void SetFeedingItem(std::string_view itemName, int amount);
    int GetFeedingItem(std::string_view itemName) const;
    void SetFirstTimeGreenhouse(std::string_view key, bool value);
    bool GetFirstTimeGreenhouse(std::string_view key) const;
    // The class declares no setter to go with this flag, so it only reports what has been written
    // elsewhere.
    bool GetBabyNotificationShown(BabyTypes kind) const;

    bool ShouldGoRunnerEndless() const;

    // Gives the text from the name table, which also serves as the base to which per-item keys are
    // joined: SavedDataKeys::Coins gives "Coins".
    static std::string KeyName(SavedDataKeys key);

private:
    // The constructor below is public so that a helper such as std::make_unique could call it, but
    // its parameter type is private. Code outside the class cannot name this type and so cannot
    // make the argument.
    struct ConstructionKey {
        // Explicit, so that a bare {} at the call does not turn into a key. Without it outside
        // code could pass {} and never have to name the private type.
        explicit ConstructionKey() = default;
    };

public:
    // Reached through Instance(); the key keeps others from making a second one.
    explicit PlayerDataManager(ConstructionKey);

private:

    // Concerns the lastTime member. TryFixDate is static and cannot read that member itself, so
    // the date has to be loaded first and handed over as an argument.
    void LoadLastTime();
    // Only declared here, so the definition must be visible to the code that uses it. Being
    // private, it serves this class alone.
    template <class T>
    T GetFromJson(SavedDataKeys key) const;
    template <class T>
    void SetAsJson(SavedDataKeys key, const T& value) const;
    // Const, like the other writers here, because it touches the store and no member. A setter
    // that calls it must also update its own member, or the getter would go on returning the old
    // value.
    void SetInt(SavedDataKeys key, int value) const;
    // An absent key reads as 0 unless the caller says otherwise. That fits the states whose first
    // value is 0: with nothing stored, a door reads as Locked and the portal as Unavailable.
    int GetInt(SavedDataKeys key, int defaultValue = 0) const;
    void SetDate(SavedDataKeys key, const engine::DateTime& value) const;
    // The record, or nullptr after a warning that the kind or type has none.
    EggRewardsPlayerData* EggRewardRecord(BabyTypes kind, std::string_view operation);
    // The const overload, for queries that only look. Test the result for nullptr before using it;
    // the operation text is there for the warning, so pass a name that tells the reader which call
    // went wrong.
    const EggRewardsPlayerData* EggRewardRecord(BabyTypes kind, std::string_view operation) const;
    void SaveEggReward(BabyTypes kind, const EggRewardsPlayerData& record) const;

    // Empty until the first Instance() call. The pointer owns the object, so nothing else may
    // delete it.
    static std::unique_ptr<PlayerDataManager> instance;

    // The initialisers from here on are the values of a player with nothing saved. Keep them in
    // line with the defaults used when reading the store, or a new player would differ depending
    // on whether a value had been read.
    PortalStates portalState = PortalStates::Unavailable;
    int minigameLevel = 0;
    int portalMinigameLevel = 0;
    int unlockedJumperPlatformTypes = 0;
    int jumperHighScore = 0;
    int portalClosedTimes = 0;
    int trophieLevel = 0;
    int coins = 0;
    int failedFoodGameLevels = 0;
    int matchingCount = 0;
    int globalAnimalId = 0;
    RoomDoorState kitchenDoorState = RoomDoorState::Locked;
    int washingDuration = 0;
    BabyTypes washingAnimal = BabyTypes::None;
    SmoothieMakerFill smoothieMakerFillAmount = SmoothieMakerFill::Empty;
    // Kept as text and optional, so that "no colour stored" remains distinct from any colour.
    // SmoothieMakerColor() turns it into a Color and supplies the fallback.
    std::optional<std::string> smoothieMakerColor;
    bool spawnedPortalLockedEgg = false;
    bool collectedJumperPortalStar = false;
    bool collectedPopItStar = false;
    bool matchingMachineActive = false;
    bool completedTeleportingTutorial = false;
    bool isMermaidBedOpened = false;
    // This pair waits for LoadAndTryFixPortalCooldownTimes. Read earlier, the minimum date lies
    // before any real time, so a comparison with the current time would take the cooldown as long
    // over.
    engine::DateTime portalCooldownTime;
    engine::DateTime portalCooldownStartTime;
    // This pair waits for LoadAndTryFixWashingMachineTimes in the same way, so a wash still
    // running would look finished if its end were read too soon.
    engine::DateTime washingMachineStartTime;
    engine::DateTime washingMachineWorkEnd;
    engine::DateTime lastTime;
    OrderedMap<BabyTypes, ClothesMap> animalClothes;
    // Names are grouped under their type. The make-up tools, toothbrushes and toothpaste below use
    // the same layout, each with its own type as key.
    OrderedMap<ClothType, std::vector<std::string>> unlockedClothes;
    OrderedMap<BabyTypes, FacePaintMap> animalFacePaint;
    OrderedMap<MakeUpType, std::vector<std::string>> unlockedMakeUpTools;
    OrderedMap<ToothbrushType, std::vector<std::string>> unlockedToothbrushes;
    OrderedMap<ToothpasteType, std::vector<std::string>> unlockedToothpaste;
    // Holds a flag for each food key instead of a list of names, so a food can be recorded as
    // locked again and not just left out.
    OrderedMap<std::string, bool> unlockedKitchenFood;
    OrderedMap<int, SerializableVector2> permanentRoomExtensions;
    OrderedMap<BabyTypes, int> animalAges;
    OrderedMap<RestaurantType, RestaurantLevelPlayerData> restaurantLevels;
    // A kind may have no entry here; that is the case in which EggRewardRecord warns and returns
    // nullptr.
    OrderedMap<BabyTypes, EggRewardsPlayerData> eggRewardAnimals;
    std::vector<int> availableStars;
    std::vector<int> availableDrawingStars;
    std::optional<std::vector<int>> failedOrderList;
    // Remembers which dates were already repaired in this run. A second repair could undo the
    // first: 3 May swapped to 5 March would be swapped back to 3 May. It is never saved, so each
    // run starts with an empty set. The transparent std::less<> lets a string_view be looked up
    // without building a std::string.
    std::set<std::string, std::less<>> fixedDataKeysInThisSession;
};

// Ties each key to the text used in the store. The enumerator's name and its text are written
// separately, so renaming an enumerator in code leaves saved data readable as long as the text
// stays.
template <>
struct EnumNames<PlayerDataManager::SavedDataKeys> {
    using K = PlayerDataManager::SavedDataKeys;
    // The size must match the 45 enumerators, 0 to 44. One entry too many does not compile, but a
    // size set too high does: the spare entry is filled with value 0, which is Portal, and an
    // empty name.
    static constexpr std::array<std::pair<K, std::string_view>, 45> entries{{
        {K::Portal, "Portal"}, {K::MinigameLevel, "MinigameLevel"}, {K::JumperPlatforms, "JumperPlatforms"},
        {K::PortalMinigameLevel, "PortalMinigameLevel"}, {K::PortalCooldownTime, "PortalCooldownTime"},
        {K::PortalCooldownStartTime, "PortalCooldownStartTime"}, {K::AvailableStars, "AvailableStars"},
        {K::SpawnedPortalLockedEgg, "SpawnedPortalLockedEgg"},
        {K::CollectedJumperPortalStar, "CollectedJumperPortalStar"},
        {K::CollectedPopItStar, "CollectedPopItStar"}, {K::trophieLevel, "trophieLevel"},
        {K::PortalClosedTimes, "PortalClosedTimes"}, {K::PictureLocks, "PictureLocks"},
        {K::AvailableDrawingStars, "AvailableDrawingStars"}, {K::RestaurantLevelData, "RestaurantLevelData"},
        {K::Coins, "Coins"}, {K::AnimalClothes, "AnimalClothes"}, {K::UnlockedClothes, "UnlockedClothes"},
        {K::LastTime, "LastTime"}, {K::AnimalAges, "AnimalAges"}, {K::StickerLocks, "StickerLocks"},
        {K::AnimalMakeUp, "AnimalMakeUp"}, {K::UnlockedMakeUpTools, "UnlockedMakeUpTools"},
        {K::EggRewardAnimalData, "EggRewardAnimalData"}, {K::FailedFoodLevels, "FailedFoodLevels"},
        {K::JumperHighscoreV2, "JumperHighscoreV2"}, {K::MatchingMachineActive, "MatchingMachineActive"},
        {K::MatchingAnimalType, "MatchingAnimalType"}, {K::MatchingCount, "MatchingCount"},
        {K::AnimalId, "AnimalId"}, {K::WashingMachineStartTime, "WashingMachineStartTime"},
        {K::WashingMachineWorkEnd, "WashingMachineWorkEnd"},
        {K::WashingMachineWorkDuration, "WashingMachineWorkDuration"}, {K::WashingAnimal, "WashingAnimal"},
        {K::SmoothieMakerFill, "SmoothieMakerFill"}, {K::SmoothieMakerColor, "SmoothieMakerColor"},
        {K::KitchenDoorState, "KitchenDoorState"},
        {K::TeleportingTutorialComplete, "TeleportingTutorialComplete"},
        {K::UnlockedKitchenFood, "UnlockedKitchenFood"}, {K::PermanentRoomExtensions, "PermanentRoomExtensions"},
        {K::MermaidBedState, "MermaidBedState"}, {K::RunnerScore, "RunnerScore"},
        {K::ShowRunnerShaker, "ShowRunnerShaker"}, {K::UnlockedToothbrushes, "UnlockedToothbrushes"},
        {K::UnlockedToothpaste, "UnlockedToothpaste"},
    }};
};
