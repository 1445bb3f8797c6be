/*
 * Keeps two levels of state: the record with its isInitialized flag, shared by the whole process,
 * and the play-time mark held by each component instance. A counting call touches the instance,
 * gets the record through LoadedData, changes it and writes it back. Start-up can be reached from
 * ValidAwake, from Update or from a counting call; the flags let whichever comes first load the
 * record and report the previous run, and make the later ones skip that work. Saved data has to be
 * initialised before the component starts, so Update tries again when ValidAwake came too early.
 */
#include "game/framework/analytics/AnalyticsTrackerPersistentData.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/analytics/AnalyticsTracker.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/WrenLogger.h"

using Wrenfield::SavedData;

namespace {

// Reaches the component, making it when allowed; the record works without it (while the
// application quits, say).
void TouchInstance() { AnalyticsTrackerPersistentData::Instance(); }

}  // namespace

AnalyticsSaveData& AnalyticsTrackerPersistentData::LoadedData() {
    if (!isInitialized) {
        if (AnalyticsTrackerPersistentData* instance = Instance()) {
            // Initialize also sets isInitialized, so later calls return the record directly.
            instance->Initialize();
        } else {
            // With no component to be had, the record is loaded and reported here by the same
            // steps as in Initialize, but no play-time mark is taken. A component made later still
            // takes its mark, because instanceStarted is separate from isInitialized.
            LoadRecord();
            if (SavedData::session_num() > 1) TrackPreviousSessionData();
            isInitialized = true;
        }
    }
    return loadedData;
}

int AnalyticsTrackerPersistentData::PreviousSessionNumber() { return SavedData::session_num() - 1; }

void AnalyticsTrackerPersistentData::AddEarnedCoins(const std::string& location, int count) {
    // LoadedData asks for the instance only until the record is loaded. This call makes sure that
    // a component is there in later calls too, since the play-time marks are sent from its Update.
    TouchInstance();
    LoadedData().AddEarnedCoins(location, count);
    Save();
}

void AnalyticsTrackerPersistentData::AddWatchedRewardedAd(const std::string& action) {
    TouchInstance();
    LoadedData().AddRewardedAdsWatched(action);
    Save();
}

void AnalyticsTrackerPersistentData::AddWatchedInterstitialAd(const std::string& direction) {
    TouchInstance();
    LoadedData().AddInterstitialAdsWatched(direction);
    Save();
}

void AnalyticsTrackerPersistentData::AddWatchedAdForEggHatching(BabyTypes kind) {
    TouchInstance();
    LoadedData().IncreaseEggAdWatchCount(kind);
    Save();
}

int AnalyticsTrackerPersistentData::GetWatchedAdsCountForEggHatching(BabyTypes kind) {
    TouchInstance();
    const int* count = LoadedData().GetCharacterEggAdsWatched().get(kind);
    return count != nullptr ? *count : 0;
}

void AnalyticsTrackerPersistentData::ResetAdsWatchCountForEgg(BabyTypes kind) {
    TouchInstance();
    LoadedData().ResetEggAdWatchCount(kind);
    Save();
}

// Entries are read through pointers into the shared record, without copying a map. An unknown
// member name, an unset map and an absent entry all give 0.
int AnalyticsTrackerPersistentData::Count(const std::string& member, const std::string& entry) {
    AnalyticsSaveData& data = LoadedData();
    const AnalyticsSaveData::Counts* counts = nullptr;
    if (member == "CoinsEarned") counts = data.CoinsEarned ? &*data.CoinsEarned : nullptr;
    if (member == "RewardedAdsWatched") counts = data.RewardedAdsWatched ? &*data.RewardedAdsWatched : nullptr;
    if (member == "InterstitialAdsWatched") {
        counts = data.InterstitialAdsWatched ? &*data.InterstitialAdsWatched : nullptr;
    }
    if (member == "EggAdsWatchedCount") {
        // The egg counts are keyed by BabyTypes, not by text, so the entry must parse as a kind
        // first; a name that does not parse counts as 0.
        const auto kind = ParseEnum<BabyTypes>(entry);
        if (!kind || !data.EggAdsWatchedCount) return 0;
        const int* count = data.EggAdsWatchedCount->get(*kind);
        return count != nullptr ? *count : 0;
    }
    if (counts == nullptr) return 0;
    const int* count = counts->get(entry);
    return count != nullptr ? *count : 0;
}

void AnalyticsTrackerPersistentData::ValidAwake() {
    if (SavedData::initialized()) Initialize();
}

// Two guards split the work: instanceStarted covers what each component does once, isInitialized
// what the process does once. A second component therefore takes its mark and returns before the
// report.
void AnalyticsTrackerPersistentData::Initialize() {
    if (!instanceStarted) {
        // Each instance takes the next mark from the store, so that one made again after
        // its predecessor was destroyed does not send the marks from 0 once more.
        const int stored = SavedData::GetInt(TIME_TRACK_INDEX_KEY, 0);
        // A stored 0 is treated like a missing value and the mark is worked out from the play
        // time.
        if (stored != 0) {
            timeTrackIndex = stored;
        } else {
            // With 700 s played, 700 / 300 truncates to 2. The next Update finds 600 s already
            // reached, sends the 10-minute event and moves on to mark 3, due at 900 s.
            timeTrackIndex = static_cast<int>(std::trunc(SavedData::total_play_time() / TIME_TRACK_SECONDS));
            SavedData::SetInt(TIME_TRACK_INDEX_KEY, timeTrackIndex);
        }
        if (GetTransform().Parent() != nullptr) GetTransform().SetParent(nullptr);
        engine::Object::DontDestroyOnLoad(&GetGameObject());
        instanceStarted = true;
    }
    if (isInitialized) return;
    LoadRecord();
    // Run 1 has no earlier run to report; run 2 reports its counters as session 1.
    if (SavedData::session_num() > 1) TrackPreviousSessionData();
    isInitialized = true;
}

void AnalyticsTrackerPersistentData::Update() {
    if (!instanceStarted) {
        if (!SavedData::initialized()) return;
        Initialize();
    }
    const float due = static_cast<float>(timeTrackIndex) * static_cast<float>(TIME_TRACK_SECONDS);
    // This is an if and not a loop, so when several marks are overdue, each frame sends one and
    // stores the next index.
    if (SavedData::total_play_time() >= static_cast<double>(due)) {
        AnalyticsTracker::TrackDropRateByTime(timeTrackIndex * TIME_TRACK_MINUTES);
        ++timeTrackIndex;
        SavedData::SetInt(TIME_TRACK_INDEX_KEY, timeTrackIndex);
    }
}

void AnalyticsTrackerPersistentData::LoadRecord() {
    recordWasNull = false;
    const std::string text = SavedData::GetJSON(SAVE_KEY);
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    // Parsing without exceptions marks unreadable text as discarded, and that case goes on to the
    // ordinary load below. Only a valid JSON null is handled here.
    if (!parsed.is_discarded() && parsed.is_null()) {
        // The game never writes null; counting goes on in a fresh record, and the stored
        // text stays until the next change is saved.
        recordWasNull = true;
        Wrenfield::Logging::WrenLogger::LogWarning("Saved value under \"" + std::string(SAVE_KEY) +
                                                   "\" is null; using a new value instead");
        loadedData = AnalyticsSaveData{};
        return;
    }
    // Blank text gives a new record; text that does not read is logged there.
    loadedData = SavedDataHelper::GetFromJson<AnalyticsSaveData>(SAVE_KEY);
}

void AnalyticsTrackerPersistentData::TrackPreviousSessionData() {
    // Returning here also skips the balance passes, so the per-scene counters stay in the saved
    // data.
    if (recordWasNull) {
        engine::Log::Info(NO_PREVIOUS_SESSION_LOG);
        return;
    }
    // The balance passes work on the per-scene counters and not on this record, so they do not
    // depend on the resets below.
    TrackBalanceAnalytics();
    const int previous = PreviousSessionNumber();
    for (const auto& [location, coins] : loadedData.GetCoinsEarned()) {
        AnalyticsTracker::TrackCoinsEarnedPerSession(location, previous, coins);
    }
    // Each map is reset only after its loop has sent all its entries, and one Save at the end
    // stores the three resets together. Egg ad counts are left alone: they carry over from run to
    // run until ResetAdsWatchCountForEgg is called for the kind.
    loadedData.ResetEarnedCoins();
    for (const auto& [action, count] : loadedData.GetRewardedAdsWatched()) {
        AnalyticsTracker::TrackRewardedAdsCountPerSession(action, previous, count);
    }
    loadedData.ResetRewardedAdsWatchedCount();
    for (const auto& [direction, count] : loadedData.GetInterstitialAdsWatched()) {
        AnalyticsTracker::TrackAverageInterstitialAdsCount(direction, previous, count);
    }
    loadedData.ResetInterstitialAdsWatchedCount();
    Save();
}

void AnalyticsTrackerPersistentData::TrackBalanceAnalytics() {
    AnalyticsTracker::TrackEachSceneTimeCountWithMinigames();
    AnalyticsTracker::TrackCoinsPerMinuteEachMap();
}

void AnalyticsTrackerPersistentData::Save() { SavedDataHelper::SetAsJson(SAVE_KEY, loadedData); }

void AnalyticsTrackerPersistentData::ResetForTests() {
    // Recorded() is used in place of Instance(), which could make a component only to have it
    // destroyed.
    if (AnalyticsTrackerPersistentData* recorded = Recorded()) engine::Object::DestroyImmediate(&recorded->GetGameObject());
    isInitialized = false;
    loadedData = AnalyticsSaveData{};
    recordWasNull = false;
    CanCreateInstance = true;
}
