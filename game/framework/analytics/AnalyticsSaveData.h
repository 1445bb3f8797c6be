// AnalyticsSaveData: the analytics counters of one run, saved as one JSON object with
// exactly the members CoinsEarned, EggAdsWatchedCount, RewardedAdsWatched and
// InterstitialAdsWatched, in that order. A member never touched is written as null and
// read back as absent; the Get... accessors create an empty dictionary in its place.
//
//   AnalyticsSaveData data;
//   data.AddEarnedCoins("Runner", 25);   // {"CoinsEarned":{"Runner":25},"EggAdsWatchedCount":null,...}
#pragma once

#include <optional>
#include <string>

#include "game/framework/BabyTypes.h"
#include "game/framework/JsonForm.h"
#include "game/framework/OrderedMap.h"

struct AnalyticsSaveData {
    using Counts = OrderedMap<std::string, int>;
    using EggCounts = OrderedMap<BabyTypes, int>;

    std::optional<Counts> CoinsEarned;                 // per location, this run
    std::optional<EggCounts> EggAdsWatchedCount;       // per creature kind, until its egg hatches
    std::optional<Counts> RewardedAdsWatched;          // per request action, this run
    std::optional<Counts> InterstitialAdsWatched;      // per "From <scene> to <scene>", this run

    Counts& GetCoinsEarned() { return Ensure(CoinsEarned); }
    EggCounts& GetCharacterEggAdsWatched() { return Ensure(EggAdsWatchedCount); }
    Counts& GetRewardedAdsWatched() { return Ensure(RewardedAdsWatched); }
    Counts& GetInterstitialAdsWatched() { return Ensure(InterstitialAdsWatched); }

    void AddEarnedCoins(const std::string& location, int amount) { GetCoinsEarned()[location] += amount; }
    void ResetEarnedCoins() { CoinsEarned = Counts{}; }
    void IncreaseEggAdWatchCount(BabyTypes kind) { GetCharacterEggAdsWatched()[kind] += 1; }
    void ResetEggAdWatchCount(BabyTypes kind) { GetCharacterEggAdsWatched().erase(kind); }
    void AddRewardedAdsWatched(const std::string& action) { GetRewardedAdsWatched()[action] += 1; }
    void ResetRewardedAdsWatchedCount() { RewardedAdsWatched = Counts{}; }
    void AddInterstitialAdsWatched(const std::string& direction) { GetInterstitialAdsWatched()[direction] += 1; }
    void ResetInterstitialAdsWatchedCount() { InterstitialAdsWatched = Counts{}; }

    void WriteJson(json_form::Json& out) const {
        json_form::Field(out, "CoinsEarned", CoinsEarned);
        json_form::Field(out, "EggAdsWatchedCount", EggAdsWatchedCount);
        json_form::Field(out, "RewardedAdsWatched", RewardedAdsWatched);
        json_form::Field(out, "InterstitialAdsWatched", InterstitialAdsWatched);
    }
    void ReadJson(const json_form::Json& in) {
        json_form::ReadField(in, "CoinsEarned", CoinsEarned);
        json_form::ReadField(in, "EggAdsWatchedCount", EggAdsWatchedCount);
        json_form::ReadField(in, "RewardedAdsWatched", RewardedAdsWatched);
        json_form::ReadField(in, "InterstitialAdsWatched", InterstitialAdsWatched);
    }

private:
    template <class M>
    static M& Ensure(std::optional<M>& member) {
        if (!member) member.emplace();
        return *member;
    }
};
