/*
 * Counts events in a JSON object that holds one dictionary per member. Calls go through Record,
 * which reads the saved text on first use and keeps the result in `loaded`; Add then changes one
 * entry and saves the whole record, while Count just looks. After the first read the copy in
 * memory is the one that counts, and each save overwrites the stored text with it.
 */
#include "game/framework/AnalyticsTrackerPersistentData.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "sdk/core/SavedData.h"

namespace {

using Json = nlohmann::ordered_json;

// The ordered JSON type keeps this order in the saved text. Record copies these names alone, so a
// stored member missing from the list is dropped at the next save.
constexpr const char* MEMBERS[] = {"CoinsEarned", "EggAdsWatchedCount", "RewardedAdsWatched",
                                   "InterstitialAdsWatched"};

std::optional<Json> loaded;

// The record with its four members in their order; unreadable text gives a fresh record.
Json& Record() {
    if (loaded) return *loaded;
    Json stored;
    const std::string text = Wrenfield::SavedData::GetJSON(AnalyticsTrackerPersistentData::SAVE_KEY);
    if (!text.empty()) {
        // The false argument turns off exceptions: bad text comes back as a discarded value,
        // tested below.
        stored = Json::parse(text, nullptr, false);
        if (stored.is_discarded() || !stored.is_object()) {
            engine::Log::Warning("AnalyticsTrackerPersistentData: the stored record does not read; starting afresh");
            stored = Json::object();
        }
    }
    Json record = Json::object();
    for (const char* member : MEMBERS) {
        const auto it = stored.is_object() ? stored.find(member) : stored.end();
        record[member] = (stored.is_object() && it != stored.end() && it->is_object()) ? *it : Json(nullptr);
    }
    loaded = std::move(record);
    return *loaded;
}

void Add(const char* member, const std::string& entry, int amount) {
    // This reference stays valid through the save below, because Record keeps returning the same
    // cached object.
    Json& dictionary = Record()[member];
    if (!dictionary.is_object()) dictionary = Json::object();
    // An entry that is absent or not an integer counts as 0 and is overwritten: 2 plus 3 saves 5,
    // "x" plus 3 saves 3.
    const int before = dictionary.contains(entry) && dictionary[entry].is_number_integer()
                           ? dictionary[entry].get<int>() : 0;
    dictionary[entry] = before + amount;
    Wrenfield::SavedData::SetJSON(AnalyticsTrackerPersistentData::SAVE_KEY, Record().dump());
}

}  // namespace

void AnalyticsTrackerPersistentData::AddEarnedCoins(const std::string& location, int coins) {
    Add("CoinsEarned", location, coins);
}

void AnalyticsTrackerPersistentData::AddWatchedRewardedAd(const std::string& action) {
    Add("RewardedAdsWatched", action, 1);
}

void AnalyticsTrackerPersistentData::AddWatchedInterstitialAd(const std::string& direction) {
    Add("InterstitialAdsWatched", direction, 1);
}

int AnalyticsTrackerPersistentData::Count(const std::string& member, const std::string& entry) {
    const Json& record = Record();
    // Looking up with find on a const record keeps a query from creating entries.
    const auto it = record.find(member);
    if (it == record.end() || !it->is_object()) return 0;
    const auto value = it->find(entry);
    return value != it->end() && value->is_number_integer() ? value->get<int>() : 0;
}

void AnalyticsTrackerPersistentData::ResetForTests() { loaded.reset(); }
