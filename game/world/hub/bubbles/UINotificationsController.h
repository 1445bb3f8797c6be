// UINotificationsController: the two speech bubbles beside the room's buttons. The games
// bubble announces a newly unlocked mini-game or activity not yet played, or a garden spot
// that wants the gardener; the shop bubble an egg the player can now buy, or a creature the
// matching machine can now make from two adults. A timed cycle shows the next announcement
// by the priority list for `enabledTime`, then rests for `disabledTime`; events (a new
// adult, coins landing, a gift opened, the greenhouse unlocking) announce at once and keep
// their bubble up for a full `enabledTime`. An open popup holds the cycle.
//
//   bubbles->Initialize(games, &shop->ShopAnimals(), &shop->MatchingScheme(), openGames, openShop);
//   bubbles->TryForceEnableNotification(UINotificationType::GardeningAvailableEmptyHole);
//   games->ShowGames(bubbles->NotifiedGames());      // what the games bubble shows now
//
// What the bubbles show is always what NotifiedGames / NotifiedBabyEgg hold; both are
// NO_ENUM_VALUE while nothing is announced.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/OrderedMap.h"
#include "game/framework/data/MatchingSchemeData.h"
#include "game/framework/gardening/GardenRecords.h"
#include "game/world/hub/AnimalSpawnData.h"
#include "game/world/hub/GamesManager.h"
#include "game/world/hub/bubbles/UINotificationsDataset.h"

class NewItemNotification;

namespace UINotifications {

class UINotificationsController : public engine::Behaviour {
public:
    enum class UINotificationState : int { Disabled = 0, Enabled = 1, OnHold = 2 };
    using ShopAnimals = OrderedMap<BabyTypes, ShopAnimalData>;
    using ShopCondition = std::function<bool(const ShopAnimalData&)>;
    using SpotCondition = std::function<bool(const Gardening::Plants::PlantSpotSaveData&)>;

    static constexpr float EGG_SPRITE_SIZE = 175.0f;
    static constexpr float EGG_OFFSET = 10.0f;
    static constexpr float DEFAULT_SPRITE_SIZE = 110.0f;
    static constexpr int GARDEN_SPOT_COUNT = 3;

    // --- set with the scene ---
    std::vector<UINotificationType> notificationsPriorityList;
    float enabledTime = 6.0f;
    float disabledTime = 12.0f;
    engine::Ref<NewItemNotification> gamesNotification;
    engine::Ref<NewItemNotification> shopNotification;
    UINotificationsDataset notificationsDataset;

    // The shop's table and the matching scheme belong to the room's shop, which lives as
    // long as the room and this controller.
    void Initialize(GamesManager* games, const ShopAnimals* shopAnimals, const MatchingSchemeData* matchingScheme,
                    std::function<void()> onGamesNotificationClick, std::function<void()> onShopNotificationClick);
    bool IsInitialized() const { return isInitialized; }
    UINotificationState CurrentState() const { return currentState; }
    bool IsForcedNotificationEnabled() const { return isForcedNotificationEnabled; }

    // --- announcements on events ---
    void TryForceEnableNotification(UINotificationType type);
    void TryForceEnableNotifications(BabyTypes newAdult);
    void TryForceEnableShopNotification(const NewItemPicture& picture);
    void PauseNotifications();
    void ResumeNotifications();

    std::pair<int, int> NotifiedGames() const { return notifiedGames; }
    int NotifiedBabyEgg() const { return notifiedBabyEgg; }
    const std::vector<LockedGames>& MinigamesLockData();
    const std::vector<LockedActivities>& ActivitiesLockData();

    // --- the cycle ---
    void ChangeState(UINotificationState state);
    void EnableNotification();
    void ResetTimers();
    void ResetNotifiedGames();
    void ResetNotifiedGamesAndEgg();
    void DisableNotifications();
    void TryEnableNotification();

    // --- one kind each; true when a bubble shows it ---
    bool TryShowNewMinigameNotification(std::optional<BabyTypes> kind = std::nullopt);
    bool TryShowNewActivityNotification();
    bool TryShowShopNotification(const ShopCondition& condition);
    bool TryShowGardeningActivityNotification(const SpotCondition& condition, const NewItemPicture* picture);

    // --- conditions ---
    static bool AdultAnimalExists(BabyTypes kind);
    bool IsAnimalAvailableToPurchase(const ShopAnimalData& animal) const;
    bool IsAnimalAvailableForMerge(const ShopAnimalData& animal) const;
    static bool IsGardeningPlantReadyToHarvest(const Gardening::Plants::PlantSpotSaveData& spot);
    static bool IsGardeningHoleEmpty(const Gardening::Plants::PlantSpotSaveData& spot);
    // The three saved garden spots, read fresh; empty while no adult of the gardening row's
    // creature exists.
    std::vector<Gardening::Plants::PlantSpotSaveData> GetNewestGardeningPlantSpotsInformation() const;

    void Update() override;
    void OnDestroy() override;

private:
    void ShowForced();
    void ShowInGamesBubble(const NewItemPicture& picture, bool withNew, const std::string& what);

    engine::Ref<GamesManager> gamesManager;
    const ShopAnimals* shopAnimals = nullptr;
    const MatchingSchemeData* matchingSchemeData = nullptr;
    std::optional<LockedActivities> gardeningLockData;

    UINotificationState currentState = UINotificationState::Disabled;
    std::pair<int, int> notifiedGames{NO_ENUM_VALUE, NO_ENUM_VALUE};
    int notifiedBabyEgg = NO_ENUM_VALUE;
    bool isInitialized = false;
    bool isForcedNotificationEnabled = false;
    float enabledTimer = 0.0f;
    float disabledTimer = 0.0f;
};

}  // namespace UINotifications

template <>
struct EnumNames<UINotifications::UINotificationsController::UINotificationState> {
    using S = UINotifications::UINotificationsController::UINotificationState;
    static constexpr std::array<std::pair<S, std::string_view>, 3> entries{{
        {S::Disabled, "Disabled"}, {S::Enabled, "Enabled"}, {S::OnHold, "OnHold"},
    }};
};
