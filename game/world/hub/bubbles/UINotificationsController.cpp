/*
 * Chooses what the two bubbles announce and times how long they stay. Update alternates between
 * Enabled and Disabled; on entering Enabled, TryEnableNotification walks the priority list and
 * stops at the first kind that can be shown. Event calls use the same TryShow methods and then
 * ShowForced, which restarts the Enabled period. Those methods record their announcement in
 * notifiedGames or notifiedBabyEgg, and DisableNotifications clears the records as it hides the
 * bubbles. Initialize has to come first, because Update and the event calls return at once without
 * it.
 */
#include "game/world/hub/bubbles/UINotificationsController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/gardening/GardeningDataManager.h"
#include "game/world/badges/NewItemNotification.h"
#include "game/world/hub/GameListEntries.h"

namespace UINotifications {

using Gardening::Plants::PlantSpotSaveData;

// --- set-up ----------------------------------------------------------------------------------

void UINotificationsController::Initialize(GamesManager* games, const ShopAnimals* animals, const MatchingSchemeData* scheme,
                                           std::function<void()> onGamesNotificationClick,
                                           std::function<void()> onShopNotificationClick) {
    gamesManager = games;
    shopAnimals = animals;
    matchingSchemeData = scheme;
    gardeningLockData.reset();
    if (games != nullptr) {
        for (const LockedActivities& row : games->activityLockData) {
            if (row.activity != ActivitiesList::Gardening) continue;
            // The row is copied, so later changes to the manager's own row do not reach this
            // controller. Without a Gardening row the optional stays empty, and the garden checks
            // then find no spots.
            gardeningLockData = row;
            break;
        }
    }
    if (!gardeningLockData) engine::Log::Error("UINotificationsController: the games have no Gardening row; no garden announcements");
    // Handlers are added, not replaced, so a second Initialize would leave the earlier ones
    // attached as well. An empty function is not subscribed.
    if (NewItemNotification* bubble = gamesNotification.Get(); bubble && onGamesNotificationClick) {
        bubble->OnNotificationClick += std::move(onGamesNotificationClick);
    }
    if (NewItemNotification* bubble = shopNotification.Get(); bubble && onShopNotificationClick) {
        bubble->OnNotificationClick += std::move(onShopNotificationClick);
    }
    ResetNotifiedGamesAndEgg();
    isInitialized = true;
}

void UINotificationsController::OnDestroy() {
    // The click functions come from the caller and may refer to objects of the room, so they are
    // dropped together with the controller. Clear removes every handler on the event, including
    // those added elsewhere.
    if (NewItemNotification* bubble = gamesNotification.Get()) bubble->OnNotificationClick.Clear();
    if (NewItemNotification* bubble = shopNotification.Get()) bubble->OnNotificationClick.Clear();
}

const std::vector<LockedGames>& UINotificationsController::MinigamesLockData() {
    // The function returns a reference, so the empty answer needs storage that outlives the call;
    // a local vector would leave the caller with a dangling one.
    static const std::vector<LockedGames> none;
    GamesManager* games = gamesManager.Get();
    return games ? games->LockData() : none;
}

const std::vector<LockedActivities>& UINotificationsController::ActivitiesLockData() {
    static const std::vector<LockedActivities> none;
    GamesManager* games = gamesManager.Get();
    return games ? games->ActivityLockData() : none;
}

// --- the timed cycle -------------------------------------------------------------------------

void UINotificationsController::Update() {
    if (!isInitialized) return;
    const float dt = engine::Time::DeltaTime();
    switch (currentState) {
        case UINotificationState::Enabled:
            // The timer is tested before it grows, so the change comes on the frame after the
            // limit is reached. With enabledTime 6 and frames of 0.5 seconds, twelve frames bring
            // it to 6.0 and the thirteenth hides the bubbles.
            if (enabledTimer < enabledTime) {
                enabledTimer += dt;
                return;
            }
            enabledTimer = 0.0f;
            currentState = UINotificationState::Disabled;
            DisableNotifications();
            isForcedNotificationEnabled = false;
            return;
        case UINotificationState::Disabled:
            if (disabledTimer < disabledTime) {
                disabledTimer += dt;
                return;
            }
            disabledTimer = 0.0f;
            // The state is set before the search because TryEnableNotification puts it back to
            // Disabled when it finds nothing. Since disabledTimer is already 0, the next search
            // then waits a full disabledTime.
            currentState = UINotificationState::Enabled;
            if (!isForcedNotificationEnabled) TryEnableNotification();
            return;
        case UINotificationState::OnHold:
            return;
    }
}

void UINotificationsController::TryEnableNotification() {
    // The order of the list decides: a later kind is tried only when the earlier ones had nothing
    // to show. Kinds without a case below count as not shown.
    for (UINotificationType type : notificationsPriorityList) {
        bool shown = false;
        switch (type) {
            case UINotificationType::NewMinigame:
                shown = TryShowNewMinigameNotification();
                break;
            case UINotificationType::NewActivity:
                shown = TryShowNewActivityNotification();
                break;
            case UINotificationType::BabiesAvailableToMerge:
                shown = TryShowShopNotification([this](const ShopAnimalData& a) { return IsAnimalAvailableForMerge(a); });
                break;
            case UINotificationType::BabyAvailableToPurchase:
                shown = TryShowShopNotification([this](const ShopAnimalData& a) { return IsAnimalAvailableToPurchase(a); });
                break;
            case UINotificationType::GardeningPlantReadyToHarvest:
                shown = TryShowGardeningActivityNotification(IsGardeningPlantReadyToHarvest,
                                                             notificationsDataset.GetNotificationSprite(type));
                break;
            case UINotificationType::GardeningAvailableEmptyHole:
                shown = TryShowGardeningActivityNotification(IsGardeningHoleEmpty, notificationsDataset.GetNotificationSprite(type));
                break;
            default:
                break;
        }
        if (shown) return;
    }
    if (NewItemNotification* shop = shopNotification.Get()) shop->ShowNewContentNotification();
    currentState = UINotificationState::Disabled;
    DisableNotifications();
    isForcedNotificationEnabled = false;
}

void UINotificationsController::ChangeState(UINotificationState state) {
    // Asking for Enabled may still end in Disabled, when the search finds nothing to announce.
    // OnHold only zeroes the timers here and leaves the bubbles as they are; PauseNotifications is
    // the call that also hides them.
    currentState = state;
    switch (state) {
        case UINotificationState::OnHold:
            ResetTimers();
            break;
        case UINotificationState::Disabled:
            DisableNotifications();
            isForcedNotificationEnabled = false;
            break;
        case UINotificationState::Enabled:
            if (!isForcedNotificationEnabled) TryEnableNotification();
            break;
    }
}

// The forced flag is set before ChangeState, which therefore skips the search. This call only
// starts a full Enabled period for whatever the bubbles show already.
void UINotificationsController::EnableNotification() {
    ResetTimers();
    isForcedNotificationEnabled = true;
    ChangeState(UINotificationState::Enabled);
}

void UINotificationsController::ResetTimers() {
    enabledTimer = 0.0f;
    disabledTimer = 0.0f;
}

void UINotificationsController::ResetNotifiedGames() { notifiedGames = {NO_ENUM_VALUE, NO_ENUM_VALUE}; }

void UINotificationsController::ResetNotifiedGamesAndEgg() {
    ResetNotifiedGames();
    notifiedBabyEgg = NO_ENUM_VALUE;
}

void UINotificationsController::DisableNotifications() {
    for (NewItemNotification* bubble : {gamesNotification.Get(), shopNotification.Get()}) {
        if (bubble == nullptr) continue;
        bubble->Hide(false);
        bubble->HideNewContentNotification();
    }
    // The records are cleared with the bubbles, so that NotifiedGames and NotifiedBabyEgg do not
    // name something no longer on screen.
    ResetNotifiedGamesAndEgg();
}

// --- events ----------------------------------------------------------------------------------

void UINotificationsController::ShowForced() {
    // Zeroing the timers gives the new announcement a full enabledTime even if the cycle was
    // partway through a period. It also sets the state directly, so an event that shows something
    // ends an OnHold.
    ResetTimers();
    isForcedNotificationEnabled = true;
    currentState = UINotificationState::Enabled;
}

void UINotificationsController::TryForceEnableNotification(UINotificationType type) {
    if (!isInitialized) return;
    switch (type) {
        case UINotificationType::NewActivity:
        case UINotificationType::GardeningAvailableEmptyHole: {
            const bool shown = type == UINotificationType::NewActivity
                                   ? TryShowNewActivityNotification()
                                   : TryShowGardeningActivityNotification(IsGardeningHoleEmpty, notificationsDataset.GetNotificationSprite(type));
            // The attempt comes before any change of state, so an event with nothing to show
            // leaves the running cycle and both bubbles untouched.
            if (!shown) return;
            ShowForced();
            // The games bubble now holds the announcement, so the shop bubble is hidden and its
            // egg record cleared with it. The purchase case below does the same the other way
            // round.
            if (NewItemNotification* shop = shopNotification.Get()) shop->Hide(false);
            notifiedBabyEgg = NO_ENUM_VALUE;
            return;
        }
        case UINotificationType::BabyAvailableToPurchase:
            if (!TryShowShopNotification([this](const ShopAnimalData& a) { return IsAnimalAvailableToPurchase(a); })) return;
            ShowForced();
            if (NewItemNotification* games = gamesNotification.Get()) games->Hide(false);
            ResetNotifiedGames();
            return;
        default:
            return;
    }
}

void UINotificationsController::TryForceEnableNotifications(BabyTypes newAdult) {
    if (!isInitialized) return;
    // Both attempts are stored before they are combined, so a new adult can light both bubbles at
    // once. Calling them inside the || would skip the shop whenever a game was shown.
    const bool game = TryShowNewMinigameNotification(newAdult);
    const bool egg = TryShowShopNotification([this](const ShopAnimalData& a) { return IsAnimalAvailableForMerge(a); });
    if (game || egg) ShowForced();
}

void UINotificationsController::TryForceEnableShopNotification(const NewItemPicture& picture) {
    // This announcement gives way to a forced one that is still up, unlike the other event calls,
    // which replace it.
    if (!isInitialized || isForcedNotificationEnabled) return;
    ShowForced();
    if (NewItemNotification* games = gamesNotification.Get()) games->Hide(false);
    ResetNotifiedGames();
    // The shop bubble no longer shows an egg, so a tap on it opens the shop unscrolled.
    notifiedBabyEgg = NO_ENUM_VALUE;
    if (NewItemNotification* shop = shopNotification.Get()) shop->Show(picture, DEFAULT_SPRITE_SIZE, 0.0f, 0.0f, false);
    engine::Log::Info("Notification bubbles: the shop bubble shows the missing key");
}

void UINotificationsController::PauseNotifications() {
    if (!isInitialized) return;
    DisableNotifications();
    currentState = UINotificationState::OnHold;
    // With both timers at 0, a later ResumeNotifications starts from a full disabledTime before
    // the next search.
    ResetTimers();
}

void UINotificationsController::ResumeNotifications() {
    if (!isInitialized) return;
    currentState = UINotificationState::Disabled;
    DisableNotifications();
    // Pausing leaves the forced flag as it was, so it is cleared here; otherwise the next Enabled
    // period would skip its search.
    isForcedNotificationEnabled = false;
}

// --- one kind each ---------------------------------------------------------------------------

void UINotificationsController::ShowInGamesBubble(const NewItemPicture& picture, bool withNew, const std::string& what) {
    if (NewItemNotification* games = gamesNotification.Get()) games->Show(picture, DEFAULT_SPRITE_SIZE, 0.0f, 0.0f, withNew);
    engine::Log::Info("Notification bubbles: the games bubble announces " + what);
}

bool UINotificationsController::TryShowNewMinigameNotification(std::optional<BabyTypes> kind) {
    const std::vector<LockedGames>& rows = MinigamesLockData();
    // The first row is the game every player starts with; it is never announced.
    for (std::size_t i = rows.size(); i-- > 1;) {
        const LockedGames& row = rows[i];
        if (!row.isEnabled || row.isPlayed || !AdultAnimalExists(row.lockItem)) continue;
        // When a kind is given, only games locked behind that creature count; without one, any row
        // may qualify.
        if (kind && row.lockItem != *kind) continue;
        // Only what can be played: the portal jumper's creature lives long before its portal
        // opens, and the refresh above has just locked or unlocked each entry.
        if (row.listGame() != nullptr && !row.listGame()->Unlocked()) continue;
        ShowInGamesBubble(row.displaySprite, true, EnumName(row.game));
        // The pair holds the game first and the activity second, and the side not in use carries
        // NO_ENUM_VALUE.
        notifiedGames = {static_cast<int>(row.game), NO_ENUM_VALUE};
        return true;
    }
    return false;
}

bool UINotificationsController::TryShowNewActivityNotification() {
    const std::vector<LockedActivities>& rows = ActivitiesLockData();
    for (std::size_t i = rows.size(); i-- > 0;) {
        const LockedActivities& row = rows[i];
        if (!row.isEnabled || row.isPlayed) continue;
        const GameListActivity* entry = row.ListActivity();
        // The entry's play control decides when there is one, and Unlocked is the fallback. A row
        // without an entry is passed over here, whereas a mini-game row without one can still be
        // announced.
        const bool unlocked = entry != nullptr && (entry->play ? entry->play->IsInteractable() : entry->Unlocked());
        if (!unlocked) continue;
        ShowInGamesBubble(row.displaySprite, true, EnumName(row.activity));
        notifiedGames = {NO_ENUM_VALUE, static_cast<int>(row.activity)};
        return true;
    }
    return false;
}

bool UINotificationsController::TryShowShopNotification(const ShopCondition& condition) {
    if (shopAnimals == nullptr) return false;
    // Eggs are not announced until there are at least two animals in total, whichever condition
    // was passed in.
    if (AnimalDataManager::Instance().GetAnimalsCountTotal() < 2) return false;
    // The first kind in the table's order that meets the condition is taken, and the search ends
    // there.
    for (const auto& [kind, animal] : *shopAnimals) {
        if (!animal.Data || !condition(animal)) continue;
        // A kind whose egg was announced and seen already gives way to the next one.
        if (PlayerDataManager::Instance().GetBabyNotificationShown(kind)) continue;
        if (NewItemNotification* shop = shopNotification.Get()) {
            // The egg is drawn at 175 and moved by -10 and 10, while the other announcements use
            // 110 and no shift.
            shop->Show({EnumName(kind), animal.Data->egg}, EGG_SPRITE_SIZE, -EGG_OFFSET, EGG_OFFSET, true);
        }
        engine::Log::Info("Notification bubbles: the shop bubble announces the " + EnumName(kind) + " egg");
        notifiedBabyEgg = static_cast<int>(kind);
        return true;
    }
    return false;
}

bool UINotificationsController::TryShowGardeningActivityNotification(const SpotCondition& condition, const NewItemPicture* picture) {
    for (const PlantSpotSaveData& spot : GetNewestGardeningPlantSpotsInformation()) {
        if (!condition(spot)) continue;
        // The dataset may have no picture for this kind, in which case an empty one is passed. The
        // garden bubble also goes without the "new" sign.
        ShowInGamesBubble(picture ? *picture : NewItemPicture{}, false, "the garden");
        // Reading gardeningLockData needs no test here: the list of spots is empty without that
        // row, so this line is not reached.
        notifiedGames = {NO_ENUM_VALUE, static_cast<int>(gardeningLockData->activity)};
        return true;
    }
    return false;
}

// --- conditions ------------------------------------------------------------------------------

bool UINotificationsController::AdultAnimalExists(BabyTypes kind) {
    return AnimalDataManager::Instance().AnimalExistsWithLifeType(kind, BabyLifeTypes::Adult);
}

bool UINotificationsController::IsAnimalAvailableToPurchase(const ShopAnimalData& animal) const {
    // Having exactly the price is enough: 50 coins buy an egg that costs 50. Animals with a
    // purchase type other than Shop are not announced as affordable.
    return !animal.IsPurchased && animal.Data && animal.Data->Purchase() == PurchaseTypes::Shop &&
           PlayerDataManager::Instance().Coins() >= animal.Data->Price();
}

bool UINotificationsController::IsAnimalAvailableForMerge(const ShopAnimalData& animal) const {
    if (matchingSchemeData == nullptr || !animal.Data) return false;
    AnimalCombination combination;
    // The scheme is asked for the pair that makes this animal. Both parents must exist as adults,
    // while the result must not exist yet, and that last check names no life type.
    if (!matchingSchemeData->TryGetAnimalCombination(animal.Data->AnimalType(), combination)) return false;
    return AdultAnimalExists(combination.type1) && AdultAnimalExists(combination.type2) &&
           !AnimalDataManager::AnimalExists(combination.resultType);
}

bool UINotificationsController::IsGardeningPlantReadyToHarvest(const PlantSpotSaveData& spot) {
    return spot.type != Gardening::Plants::GardeningPlantType::none && spot.IsReadyToHarvest();
}

bool UINotificationsController::IsGardeningHoleEmpty(const PlantSpotSaveData& spot) {
    return spot.type == Gardening::Plants::GardeningPlantType::none;
}

std::vector<PlantSpotSaveData> UINotificationsController::GetNewestGardeningPlantSpotsInformation() const {
    std::vector<PlantSpotSaveData> spots;
    // The garden counts only once an adult of the row's creature exists; until then the empty list
    // makes both garden conditions fail without loading any spot.
    if (!gardeningLockData || !AdultAnimalExists(gardeningLockData->specificAnimal)) return spots;
    for (int i = 0; i < GARDEN_SPOT_COUNT; ++i) spots.push_back(Gardening::GardeningDataManager::LoadGardeningSpot(i));
    return spots;
}

}  // namespace UINotifications
