// AnalyticsTracker: the game's analytics events. Every event has five parts (keyword,
// category, action, label, optional value) and goes to Pellix; page views go to Pellix's
// page-view report. It also keeps per-scene counters in the saved data: coins earned
// ("CoinsCount_" + scene name) and seconds played ("SecondsPlayed_" + scene name), which
// the persistent counters turn into balance events at the next start.
//
//   AnalyticsTracker::TrackAdRewarded("KitchenFood", "Not defined");
//   AnalyticsTracker::TrackEggSpawned(BabyTypes::fox);      // three events, first egg only
//   AnalyticsTracker::TrackSceneVisit("Room", 42);
//
// Labels with a session read "Session <n>" with the current run's number (the toy unlock
// alone writes "Session: <n>"); play minutes and seconds are the saved total play time,
// truncated. Once-only events keep "tracked_" + their once key = 1 in the saved data.
// The first use of any member logs "Analytics Tracker initialized".
#pragma once

#include <optional>
#include <string>

#include "game/framework/BabyTypes.h"
#include "game/framework/Scenes.h"
#include "game/framework/gardening/GardeningTypes.h"

class AnalyticsTracker {
public:
    enum class EventKeywords : int { Gameplay = 0, Ads = 2, Minigames = 3, Balance = 4 };

    using PlantType = Gardening::Plants::GardeningPlantType;
    using RecipeName = Gardening::Recipes::RecipeName;
    using ToolType = Gardening::Tools::ToolType;

    static constexpr const char* COINS_COUNT_PREFIX = "CoinsCount_";
    static constexpr const char* SECONDS_PLAYED_PREFIX = "SecondsPlayed_";
    static constexpr const char* ONCE_FLAG_PREFIX = "tracked_";
    static constexpr const char* INITIALIZED_LOG = "Analytics Tracker initialized";

    // --- core -------------------------------------------------------------------------
    static void Track(EventKeywords keyword, const std::string& category, const std::string& action,
                      const std::string& label, std::optional<double> value = std::nullopt);
    // Sends only while the saved flag "tracked_" + onceKey is not 1; sets it first.
    static void TrackEventOnce(const std::string& onceKey, EventKeywords keyword, const std::string& category,
                               const std::string& action, const std::string& label,
                               std::optional<double> value = std::nullopt);

    // A page view; an empty label stands for the active scene's name.
    static void TrackSceneVisit(const std::string& label, std::optional<int> seconds = std::nullopt);

    // Adds the coins to the saved int under "CoinsCount_" + the scene's name.
    static void RegisterCpm(Scenes scene, int coins);
    // Adds the seconds to the saved int under "SecondsPlayed_" + the scene's name.
    static void RegisterTimeSpentInScene(Scenes scene, int seconds);

    // Balance passes of the previous run's scene counters (run at start by the persistent
    // counters, time first). Coins per minute skips the two intro scenes, whose counters
    // it neither reads nor deletes, and deletes both counters of every other scene.
    static void TrackEachSceneTimeCountWithMinigames();
    static void TrackCoinsPerMinuteEachMap();

    // --- creatures --------------------------------------------------------------------
    // The three egg-spawn events, each once per kind.
    static void TrackEggSpawned(BabyTypes kind);
    static void TrackPetUnlockTime(BabyTypes kind);
    static void TrackSpawnedEggAverageSession(const std::string& kindName, int session);
    static void TrackSpawnedEggAverageTime(const std::string& kindName, int minutes);
    // The hatch events (the ad-count one only with ads watched for the egg), then the
    // kind's egg-ad count is reset.
    static void TrackHatchedCharacter(BabyTypes kind);
    static void TrackHatchedCharacterAverageSession(const std::string& kindName, int session);
    static void TrackHatchedCharacterAverageTime(const std::string& kindName, int minutes);
    static void TrackHatchedCharacterAverageAdCount(const std::string& kindName, int adCount);

    // --- gameplay ---------------------------------------------------------------------
    static void TrackToyUnlock(const std::string& toyTypeName);
    static void TrackDropRateByTime(int minutes);
    static void TrackCoinsEarnedPerSession(const std::string& location, int session, int coins);
    static void TrackFoodAte(const std::string& foodName);
    static void TrackBirthdayStart(const std::string& creatureName);
    static void TrackGameSession();

    // --- activities and mini-games ----------------------------------------------------
    static void TrackActivityEnter(const std::string& name, const std::string& origin);
    static void TrackMakeUpToolBuyWithCoins(const std::string& toolName);
    static void TrackMakeUpToolUnlockWithAd(const std::string& toolName);
    static void TrackRunnerFirstTimeFinish(const std::string& creatureName);
    static void TrackRunnerWin(const std::string& creatureName);
    static void TrackRunnerLose(const std::string& creatureName);
    static void TrackDressUpItem(const std::string& categoryName, const std::string& itemName);
    static void TrackTeethCleaningToolBought(const std::string& toolName, const std::string& priceType);
    static void TrackUnlockMinigameOrActivity(const std::string& name);
    static void TrackMinigameLevelStarted(const std::string& minigame, int level);
    static void TrackMinigameLevelCompleted(const std::string& minigame, int level);
    static void TrackFoodMinigameStickerCollected(const std::string& creatureKind, int stickerIndex);
    static void TrackFoodMinigameEggUnlock(const std::string& creatureKind);
    static void TrackFoodMinigameEggObtain(const std::string& creatureKind);
    static void TrackFoodMinigameCakeUnlocked(const std::string& levelType);
    static void TrackFoodMinigameRecipeUnlock(const std::string& foodType);
    static void TrackFoodMinigameBirthdayStart();
    static void TrackFoodMinigameRestaurantUnlock(const std::string& restaurantType);
    static void TrackMergeLevelFailed(int level, double progress);
    static void TrackMergeLevelExit(int level, double progress);
    static void TrackMergeLevelEnd(int level, int adCount, double screenTime);

    // --- garden -----------------------------------------------------------------------
    static void TrackGardeningSeedBoughtFirstTime(PlantType plant, int visitCount);
    static void TrackGardeningSeedBought(PlantType plant, int visitCount);
    static void TrackGardeningSeedPlantedFirstTime(PlantType plant, int visitCount);
    static void TrackGardeningSeedPlanted(PlantType plant, int visitCount);
    static void TrackGardeningPlantHarvestedFirstTime(PlantType plant, int visitCount);
    static void TrackGardeningPlantHarvested(PlantType plant, int visitCount);
    static void TrackRecipeMadeFirstTime(RecipeName recipe, int visitCount);
    static void TrackRecipeMade(RecipeName recipe, int visitCount);
    static void TrackGardeningFirstTimeVisit();
    static void TrackGardeningLevelUnlocked(int level);
    static void TrackGardeningVisitedCount(int visitCount);
    static void TrackGardeningTutorialCompleted(int visitCount);
    static void TrackGardeningToolBought(ToolType tool, int visitCount);
    static void TrackGardeningToolUsed(ToolType tool, int visitCount);

    // --- ads --------------------------------------------------------------------------
    static void TrackRewardedAdsCountPerSession(const std::string& action, int session, int count);
    static void TrackAverageInterstitialAdsCount(const std::string& direction, int session, int count);
    // direction: "From <scene> to <scene>".
    static void TrackAdInterstitial(const std::string& direction);
    static void TrackAdRewarded(const std::string& action, const std::string& label);
    // Once per install (flag "FirstRewardedAd").
    static void TrackAdRewardedFirstTime(const std::string& action, const std::string& label);
    static void TrackAverageAdsCountPerMinigameLevel(const std::string& minigame, int level, int adCount);

    // Makes the next use log the initialisation line again.
    static void ResetForTests();
};
