/*
 * Turns game happenings into analytics events: the methods choose a category, action, label and
 * value, and Track hands them to Pellix. Milestones pass through TrackEventOnce, which keeps a
 * flag in SavedData so that they are not repeated in later runs. The Register methods add coins
 * and seconds to saved counters for each scene, and two reporting methods turn these into ratios.
 * TrackCoinsPerMinuteEachMap deletes the counters it goes through, so
 * TrackEachSceneTimeCountWithMinigames has to run before it to report the same seconds.
 */
#include "game/framework/analytics/AnalyticsTracker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/analytics/AnalyticsTrackerPersistentData.h"
#include "sdk/analytics/Pellix.h"
#include "sdk/core/SavedData.h"

namespace {

using Keyword = AnalyticsTracker::EventKeywords;
using Wrenfield::SavedData;

// Kept in memory only, so each run logs the start-up line anew.
bool initialized = false;

// The flag is a plain bool without a lock, so the tracker expects to be called from one thread.
void EnsureInitialized() {
    if (initialized) return;
    initialized = true;
    engine::Log::Info(AnalyticsTracker::INITIALIZED_LOG);
}

// The switch has no default, which lets a compiler warn when a keyword is added but not listed. A
// value outside the list is sent as its decimal number rather than as an empty name.
std::string KeywordName(Keyword keyword) {
    switch (keyword) {
        case Keyword::Gameplay: return "Gameplay";
        case Keyword::Ads: return "Ads";
        case Keyword::Minigames: return "Minigames";
        case Keyword::Balance: return "Balance";
    }
    return std::to_string(static_cast<int>(keyword));
}

int Session() { return SavedData::session_num(); }
// Session 7 reads "Session 7" here, but toy unlocks write "Session: 7" and the first garden visit
// "Session_7". These are different labels to the analytics service, so unifying them would split
// the existing series.
std::string SessionLabel(int session) { return "Session " + std::to_string(session); }
std::string SessionLabel() { return SessionLabel(Session()); }

// Whole seconds and minutes of play, truncated toward zero.
int PlaySeconds() { return static_cast<int>(std::trunc(SavedData::total_play_time())); }
// Only full minutes count: 59 seconds give 0 and 119.9 seconds give 1.
int PlayMinutes() { return static_cast<int>(std::trunc(SavedData::total_play_time() / 60.0)); }

// A ratio truncated toward zero; one that is not finite or out of range (a division by a
// clock that has barely started) saturates instead of overflowing the integer.
int TruncateSaturating(float value) {
    // NaN would fail both comparisons below, and converting it to int is undefined behaviour, so
    // it is caught first.
    if (std::isnan(value)) return 0;
    // The largest int has no exact float; the cast gives 2147483648, one more than an int holds.
    // With >= that value saturates too, and any float below it fits.
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// A missing key counts as 0, so the first addition creates the counter: 25 stores 25, and a
// further 10 makes it 35.
void AddToCounter(const std::string& key, int amount) {
    SavedData::SetInt(key, SavedData::GetInt(key, 0) + amount);
}

// Every scene in ascending order of its number read as unsigned, so None (-1) is last.
std::vector<Scenes> ScenesInUnsignedOrder() {
    const auto values = EnumValues<Scenes>();
    std::vector<Scenes> scenes(values.begin(), values.end());
    // Read as unsigned, -1 becomes 4294967295, so the order is 0 to 18, 99, 100 and then None,
    // whatever the order of the name table.
    std::sort(scenes.begin(), scenes.end(), [](Scenes a, Scenes b) {
        return static_cast<unsigned>(static_cast<int>(a)) < static_cast<unsigned>(static_cast<int>(b));
    });
    return scenes;
}

std::string Number(int value) { return std::to_string(value); }

// A garden event labelled with a value name and valued with the garden's visit count;
// the once-only form keys its flag with the prefix and that name.
void GardenEvent(const std::string& action, const std::string& name, int visitCount) {
    AnalyticsTracker::Track(Keyword::Minigames, "Gardening", action, name, visitCount);
}
void GardenEventOnce(const std::string& oncePrefix, const std::string& action, const std::string& name,
                     int visitCount) {
    // The name is part of the flag's key, so the first time for one plant or recipe does not use
    // up the first time of another.
    AnalyticsTracker::TrackEventOnce(oncePrefix + name, Keyword::Minigames, "Gardening", action, name, visitCount);
}

}  // namespace

// --- core -----------------------------------------------------------------------------

void AnalyticsTracker::Track(EventKeywords keyword, const std::string& category, const std::string& action,
                             const std::string& label, std::optional<double> value) {
    // Comes before the event is sent, so the start-up line precedes the first event in the log. An
    // absent value is passed on as absent, not as 0.
    EnsureInitialized();
    Wrenfield::Pellix::TrackEvent(KeywordName(keyword), category, action, label, value);
}

void AnalyticsTracker::TrackEventOnce(const std::string& onceKey, EventKeywords keyword, const std::string& category,
                                      const std::string& action, const std::string& label,
                                      std::optional<double> value) {
    EnsureInitialized();
    // The resulting key is saved data: if the prefix or a caller's onceKey changes, the event goes
    // out again for players who have already sent it.
    const std::string flag = ONCE_FLAG_PREFIX + onceKey;
    if (SavedData::GetInt(flag, 0) == 1) return;
    // Marked before sending, so the event goes out at most once; if sending fails, it is not tried
    // again.
    SavedData::SetInt(flag, 1);
    Track(keyword, category, action, label, value);
}

void AnalyticsTracker::TrackSceneVisit(const std::string& label, std::optional<int> seconds) {
    EnsureInitialized();
    std::string page = label;
    // An empty label stands for the active scene's name. With no active scene either, the page
    // view is still sent, with an empty page.
    if (page.empty()) {
        if (engine::Scene* active = engine::SceneManager::GetActiveScene()) page = active->Name();
    }
    Wrenfield::Pellix::TrackPageView(page, seconds);
}

void AnalyticsTracker::RegisterCpm(Scenes scene, int coins) {
    EnsureInitialized();
    // TrackCoinsPerMinuteEachMap rebuilds this key from the same prefix and scene name, so the two
    // must change together.
    AddToCounter(COINS_COUNT_PREFIX + EnumName(scene), coins);
}

void AnalyticsTracker::RegisterTimeSpentInScene(Scenes scene, int seconds) {
    EnsureInitialized();
    // Serves both reports: as the share of time in one and as the divisor of the coin rate in the
    // other.
    AddToCounter(SECONDS_PLAYED_PREFIX + EnumName(scene), seconds);
}

void AnalyticsTracker::TrackEachSceneTimeCountWithMinigames() {
    EnsureInitialized();
    // The count becomes part of the action, as in "TimeSpent 3", which groups the shares by how
    // many mini-games the player had unlocked.
    const int minigames = PlayerDataManager::UnlockedMinigameCount();
    const auto sinceStart = static_cast<float>(engine::Time::RealtimeSinceStartup());
    for (Scenes scene : EnumValues<Scenes>()) {
        const std::string name = EnumName(scene);
        const int seconds = SavedData::GetInt(SECONDS_PLAYED_PREFIX + name, 0);
        // Besides skipping scenes without recorded time, this rules out 0 / 0: with a clock still
        // at 0 the ratio is infinite and saturates.
        if (seconds < 1) continue;
        // A percentage of the time since start-up: 150 seconds out of 600 give 25.
        const int share = TruncateSaturating(static_cast<float>(seconds) / sinceStart * 100.0f);
        Track(Keyword::Balance, "Balance", "TimeSpent " + Number(minigames), name, share);
    }
}

void AnalyticsTracker::TrackCoinsPerMinuteEachMap() {
    EnsureInitialized();
    for (Scenes scene : ScenesInUnsignedOrder()) {
        // The two intro scenes are passed over before the deletes, so they send no event and their
        // counters are left alone.
        if (scene == Scenes::WrenfieldIntro || scene == Scenes::IntroScene) continue;
        const std::string name = EnumName(scene);
        const std::string coinsKey = COINS_COUNT_PREFIX + name;
        const std::string secondsKey = SECONDS_PLAYED_PREFIX + name;
        const int coins = SavedData::GetInt(coinsKey, 0);
        const int seconds = SavedData::GetInt(secondsKey, 0);
        // The seconds are a divisor, so they must not be 0; a scene without coins sends no event
        // instead of a rate of 0.
        if (coins >= 1 && seconds >= 1) {
            // Sent in hundredths, so that two decimals survive the truncation: 25 coins in 120
            // seconds are 12.5 per minute and go out as 1250.
            const float perMinute = static_cast<float>(coins) / (static_cast<float>(seconds) / 60.0f) * 100.0f;
            Track(Keyword::Balance, "Balance", "CoinsPerMinute", name, TruncateSaturating(perMinute));
        }
        // Deleted even when no event was sent, so the next report covers only what is gathered
        // after this one. Coins without recorded seconds are dropped here.
        SavedData::DeleteKey(coinsKey);
        SavedData::DeleteKey(secondsKey);
    }
}

// --- creatures --------------------------------------------------------------------------

void AnalyticsTracker::TrackEggSpawned(BabyTypes kind) {
    const std::string name = EnumName(kind);
    // Three once-only events, each with its own flag for the kind; a second egg of the same kind
    // sends none of them.
    TrackPetUnlockTime(kind);
    TrackSpawnedEggAverageSession(name, Session());
    TrackSpawnedEggAverageTime(name, PlayMinutes());
}

void AnalyticsTracker::TrackPetUnlockTime(BabyTypes kind) {
    const std::string name = EnumName(kind);
    // The value is in whole seconds, whereas TrackSpawnedEggAverageTime is given minutes.
    TrackEventOnce(name + "_boughtFirstTime", Keyword::Balance, "Balance", "PetUnlockTime", name, PlaySeconds());
}

void AnalyticsTracker::TrackSpawnedEggAverageSession(const std::string& kindName, int session) {
    TrackEventOnce("SpawnedEgg_AvgSes_" + kindName, Keyword::Gameplay, "Egg Spawned", kindName,
                   SessionLabel(session), session);
}

void AnalyticsTracker::TrackSpawnedEggAverageTime(const std::string& kindName, int minutes) {
    TrackEventOnce("SpawnedEgg_AvgTime_" + kindName, Keyword::Gameplay, "Egg Spawned", kindName,
                   "Time " + Number(minutes), minutes);
}

void AnalyticsTracker::TrackHatchedCharacter(BabyTypes kind) {
    const std::string name = EnumName(kind);
    // Read before the reset at the end of this method, which clears the count.
    const int adCount = AnalyticsTrackerPersistentData::GetWatchedAdsCountForEggHatching(kind);
    TrackHatchedCharacterAverageSession(name, Session());
    TrackHatchedCharacterAverageTime(name, PlayMinutes());
    // Without ads nothing is sent and the once-only flag stays unset, so a later hatch of the same
    // kind that did use ads can still report its count.
    if (adCount > 0) TrackHatchedCharacterAverageAdCount(name, adCount);
    // The next egg of this kind starts counting from nothing, whether or not this one's count was
    // sent.
    AnalyticsTrackerPersistentData::ResetAdsWatchCountForEgg(kind);
}

void AnalyticsTracker::TrackHatchedCharacterAverageSession(const std::string& kindName, int session) {
    TrackEventOnce("Hatched_AvgSes_" + kindName, Keyword::Gameplay, "Egg Hatched", kindName, SessionLabel(session),
                   session);
}

void AnalyticsTracker::TrackHatchedCharacterAverageTime(const std::string& kindName, int minutes) {
    TrackEventOnce("Hatched_AvgTime_" + kindName, Keyword::Gameplay, "Egg Hatched", kindName,
                   "Time " + Number(minutes), minutes);
}

void AnalyticsTracker::TrackHatchedCharacterAverageAdCount(const std::string& kindName, int adCount) {
    TrackEventOnce("Hatched_AvgAdCount_" + kindName, Keyword::Gameplay, "Egg Hatched", kindName,
                   "AdCount " + Number(adCount), adCount);
}

// --- gameplay ---------------------------------------------------------------------------

void AnalyticsTracker::TrackToyUnlock(const std::string& toyTypeName) {
    const int session = Session();
    // The key joins the two parts without a separator. It names a saved flag, so adding one would
    // send the event again for toys already reported.
    TrackEventOnce("Unlockable Toys" + toyTypeName, Keyword::Gameplay, "Unlockable Toys", toyTypeName,
                   "Session: " + Number(session), session);
}

void AnalyticsTracker::TrackDropRateByTime(int minutes) {
    Track(Keyword::Gameplay, "Drop rate by time", Number(minutes) + " minutes", SessionLabel(), Session());
}

void AnalyticsTracker::TrackCoinsEarnedPerSession(const std::string& location, int session, int coins) {
    // The session is the caller's rather than the current one, so totals can be reported for a
    // session that has already ended.
    Track(Keyword::Gameplay, "Coins earned", location, SessionLabel(session), coins);
}

void AnalyticsTracker::TrackFoodAte(const std::string& foodName) {
    Track(Keyword::Gameplay, "Food ate", foodName, SessionLabel(), Session());
}

void AnalyticsTracker::TrackBirthdayStart(const std::string& creatureName) {
    // The {} is an empty label; no value is passed after it.
    Track(Keyword::Gameplay, "Birthday Start", creatureName, {});
}

void AnalyticsTracker::TrackGameSession() {
    Track(Keyword::Gameplay, "Game Session", Number(Session()), {});
}

// --- activities and mini-games ----------------------------------------------------------

void AnalyticsTracker::TrackActivityEnter(const std::string& name, const std::string& origin) {
    Track(Keyword::Minigames, "Minigame Enter", name, origin);
}

void AnalyticsTracker::TrackMakeUpToolBuyWithCoins(const std::string& toolName) {
    Track(Keyword::Minigames, "Make-Up", "Buy tool with coins", toolName);
}

void AnalyticsTracker::TrackMakeUpToolUnlockWithAd(const std::string& toolName) {
    Track(Keyword::Minigames, "Make-Up", "Unlock tool with ad", toolName);
}

void AnalyticsTracker::TrackRunnerFirstTimeFinish(const std::string& creatureName) {
    // The key holds no creature name, so only the first finish with any creature is sent, and the
    // label tells which creature it was.
    TrackEventOnce("RunnerFirstTimeFinish", Keyword::Minigames, "Runner-Game", "First Time Finish", creatureName,
                   Session());
}

void AnalyticsTracker::TrackRunnerWin(const std::string& creatureName) {
    Track(Keyword::Minigames, "Runner-Game", "Win", creatureName, Session());
}

void AnalyticsTracker::TrackRunnerLose(const std::string& creatureName) {
    Track(Keyword::Minigames, "Runner-Game", "Lose", creatureName, Session());
}

void AnalyticsTracker::TrackDressUpItem(const std::string& categoryName, const std::string& itemName) {
    Track(Keyword::Minigames, "Dress up", categoryName, itemName, Session());
}

void AnalyticsTracker::TrackTeethCleaningToolBought(const std::string& toolName, const std::string& priceType) {
    Track(Keyword::Minigames, "Teeth Cleaning", toolName, priceType);
}

void AnalyticsTracker::TrackUnlockMinigameOrActivity(const std::string& name) {
    // One flag for each name; the label is the same fixed text for all of them and the value is
    // the session of the unlock.
    TrackEventOnce("Minigame unlocked_" + name, Keyword::Minigames, "Minigame unlocked", name, "Average session",
                   Session());
}

void AnalyticsTracker::TrackMinigameLevelStarted(const std::string& minigame, int level) {
    // Started and completed levels share category and action and differ only in the label, such as
    // "Level 3 started" and "Level 3 completed".
    Track(Keyword::Minigames, "Minigame", minigame, "Level " + Number(level) + " started");
}

void AnalyticsTracker::TrackMinigameLevelCompleted(const std::string& minigame, int level) {
    Track(Keyword::Minigames, "Minigame", minigame, "Level " + Number(level) + " completed");
}

void AnalyticsTracker::TrackFoodMinigameStickerCollected(const std::string& creatureKind, int stickerIndex) {
    // The value here is the sticker's index, not the session number that many other events carry.
    Track(Keyword::Minigames, "Food-Game", "Collect sticker", creatureKind, stickerIndex);
}

void AnalyticsTracker::TrackFoodMinigameEggUnlock(const std::string& creatureKind) {
    Track(Keyword::Minigames, "Food-Game", "Unlock Egg", creatureKind);
}

void AnalyticsTracker::TrackFoodMinigameEggObtain(const std::string& creatureKind) {
    Track(Keyword::Minigames, "Food-Game", "Obtain egg", creatureKind);
}

void AnalyticsTracker::TrackFoodMinigameCakeUnlocked(const std::string& levelType) {
    Track(Keyword::Minigames, "Food-Game", "Unlock Birthday Cake", levelType);
}

void AnalyticsTracker::TrackFoodMinigameRecipeUnlock(const std::string& foodType) {
    Track(Keyword::Minigames, "Food-Game", "Unlock recipe", foodType);
}

void AnalyticsTracker::TrackFoodMinigameBirthdayStart() {
    Track(Keyword::Minigames, "Food-Game", "Start Birthday", {});
}

void AnalyticsTracker::TrackFoodMinigameRestaurantUnlock(const std::string& restaurantType) {
    Track(Keyword::Minigames, "Food-Game", "Unlock restaurant", restaurantType);
}

void AnalyticsTracker::TrackMergeLevelFailed(int level, double progress) {
    // The progress is passed on as given, with no rounding or range check, so its unit is up to
    // the caller.
    Track(Keyword::Minigames, "Merge-Game", "Fail level", Number(level), progress);
}

void AnalyticsTracker::TrackMergeLevelExit(int level, double progress) {
    Track(Keyword::Minigames, "Merge-Game", "Exit level", Number(level), progress);
}

void AnalyticsTracker::TrackMergeLevelEnd(int level, int adCount, double screenTime) {
    // Arranged unlike the two events above: level 4 with 2 ads gives the action "End level 4" and
    // the label "2", with the screen time as value.
    Track(Keyword::Minigames, "Merge-Game", "End level " + Number(level), Number(adCount), screenTime);
}

// --- garden -----------------------------------------------------------------------------

void AnalyticsTracker::TrackGardeningSeedBoughtFirstTime(PlantType plant, int visitCount) {
    // Sends only the "(FT)" event. The plain "Seed Bought" comes from a separate method, so a
    // first purchase needs both calls to appear in both series; the same holds for planting,
    // harvesting and recipes.
    GardenEventOnce("SeedBoughtFirstTime_", "(FT) Seed Bought", EnumName(plant), visitCount);
}

void AnalyticsTracker::TrackGardeningSeedBought(PlantType plant, int visitCount) {
    GardenEvent("Seed Bought", EnumName(plant), visitCount);
}

void AnalyticsTracker::TrackGardeningSeedPlantedFirstTime(PlantType plant, int visitCount) {
    GardenEventOnce("SeedPlantedFirstTime_", "(FT) Seed Planted", EnumName(plant), visitCount);
}

void AnalyticsTracker::TrackGardeningSeedPlanted(PlantType plant, int visitCount) {
    GardenEvent("Seed Planted", EnumName(plant), visitCount);
}

void AnalyticsTracker::TrackGardeningPlantHarvestedFirstTime(PlantType plant, int visitCount) {
    GardenEventOnce("PlantHarvestedFirstTime_", "(FT) Seed Harvested", EnumName(plant), visitCount);
}

void AnalyticsTracker::TrackGardeningPlantHarvested(PlantType plant, int visitCount) {
    GardenEvent("Seed Harvested", EnumName(plant), visitCount);
}

void AnalyticsTracker::TrackRecipeMadeFirstTime(RecipeName recipe, int visitCount) {
    GardenEventOnce("RecipeMadeFirstTime_", "(FT) Recipe Made", EnumName(recipe), visitCount);
}

void AnalyticsTracker::TrackRecipeMade(RecipeName recipe, int visitCount) {
    GardenEvent("Recipe Made", EnumName(recipe), visitCount);
}

void AnalyticsTracker::TrackGardeningFirstTimeVisit() {
    const int session = Session();
    // The visit is recorded twice, by session and by minutes of play, and each event has a flag of
    // its own.
    TrackEventOnce("GardeningFirstTimeVisit_Session", Keyword::Minigames, "Gardening", "First Time Visit (Session)",
                   "Session_" + Number(session), session);
    const int minutes = PlayMinutes();
    TrackEventOnce("GardeningFirstTimeVisit_TPT", Keyword::Minigames, "Gardening", "First Time Visit (TPT)",
                   "TPT_" + Number(minutes), minutes);
}

void AnalyticsTracker::TrackGardeningLevelUnlocked(int level) {
    // The level is part of the key, so each level is reported once, with the session in which it
    // was unlocked.
    TrackEventOnce("GardeningLevelUnlocked_" + Number(level), Keyword::Minigames, "Gardening", "Level Unlocked",
                   "Level_" + Number(level), Session());
}

void AnalyticsTracker::TrackGardeningVisitedCount(int visitCount) {
    Track(Keyword::Minigames, "Gardening", "Visited Count", "Visited_" + Number(visitCount), visitCount);
}

void AnalyticsTracker::TrackGardeningTutorialCompleted(int visitCount) {
    // The visit count is not part of this key despite the trailing underscore, so the event goes
    // out a single time, with the count from the first completion.
    TrackEventOnce("GardeningTutorialCompleted_", Keyword::Minigames, "Gardening", "Tutorial Completed",
                   "Visited_" + Number(visitCount), visitCount);
}

void AnalyticsTracker::TrackGardeningToolBought(ToolType tool, int visitCount) {
    GardenEvent("Tool Bought", EnumName(tool), visitCount);
}

void AnalyticsTracker::TrackGardeningToolUsed(ToolType tool, int visitCount) {
    GardenEvent("Tool Used", EnumName(tool), visitCount);
}

// --- ads --------------------------------------------------------------------------------

void AnalyticsTracker::TrackRewardedAdsCountPerSession(const std::string& action, int session, int count) {
    // As with the coins, session and count come from the caller and describe the session it names.
    Track(Keyword::Ads, "Rewarded ads per session", action, SessionLabel(session), count);
}

void AnalyticsTracker::TrackAverageInterstitialAdsCount(const std::string& direction, int session, int count) {
    Track(Keyword::Ads, "Interstitial ads per session", direction, SessionLabel(session), count);
}

void AnalyticsTracker::TrackAdInterstitial(const std::string& direction) {
    Track(Keyword::Ads, "Interstitial Ads", direction, SessionLabel(), Session());
}

void AnalyticsTracker::TrackAdRewarded(const std::string& action, const std::string& label) {
    Track(Keyword::Ads, "Rewarded Ads", action, label, Session());
}

void AnalyticsTracker::TrackAdRewardedFirstTime(const std::string& action, const std::string& label) {
    // The key contains no action, so of all rewarded ads only the very first is sent.
    // HandleAdFinished in AdViewer calls this after TrackAdRewarded, so that ad produces both
    // events.
    TrackEventOnce("FirstRewardedAd", Keyword::Ads, "First Rewarded Ad", action, label, Session());
}

void AnalyticsTracker::TrackAverageAdsCountPerMinigameLevel(const std::string& minigame, int level, int adCount) {
    Track(Keyword::Ads, "Average ads per level", minigame, "Level " + Number(level), adCount);
}

// Clears only the guard of the start-up line; the once-only flags and the scene counters live in
// SavedData and stay.
void AnalyticsTracker::ResetForTests() { initialized = false; }
