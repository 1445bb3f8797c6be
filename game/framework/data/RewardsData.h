// RewardsData: the coin economy in one data asset — coins of gift boxes and bonuses,
// prices of skips and unlocks, skip minutes and coin factors — and the clothes packs the
// merge game gives.
//
//   auto rewards = RewardsData::Instance();            // "data/rewards/RewardsData"
//   int coins = rewards->giftBoxCoinsReward();
//
// A missing or damaged asset is logged once and every value reads 0 (empty lists), so a
// room still starts; a member of the wrong type is logged and keeps 0.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/framework/ItemTypes.h"

struct ClothReward {
    ClothType Type = ClothType::Hat;
    std::string Name;
};

struct ClothPackReward {
    std::vector<ClothReward> rewards;
};

class RewardsData {
public:
    static constexpr const char* RESOURCE_PATH = "data/rewards/RewardsData";

    // The game's asset, read once and kept for the run.
    static std::shared_ptr<const RewardsData> Instance();
    static std::shared_ptr<const RewardsData> FromJson(const nlohmann::json& json, std::string_view assetName);
    static void ResetForTests();

#define REWARDS_INT_FIELDS(X)                                                                              \
    X(giftBoxCoins, giftBoxCoinsReward) X(giftBoxNoAdsCoins, giftBoxNoAdsCoinsReward)                      \
    X(watchAdCoins, watchAdCoinsReward) X(jumperFinishBonusCoins, jumperBonusCoins)                        \
    X(newPaintingFinishBonusCoins, newPaintingBonusCoins)                                                  \
    X(basketballTrophyObtainBonusCoins, basketballTrophyBonusCoins)                                        \
    X(firstMaskCreateBonusCoins, firstMaskBonusCoins) X(eggHatchRewardCoins, eggHatchCoins)                \
    X(firstDressUpBonusCoins, firstDressUpCoins) X(firstMakeUpBonusCoins, firstMakeUpCoins)                \
    X(foodLevelCompleteBonusCoins, foodLevelCompleteCoins) X(masterChefBonusCoins, masterChefCoins)        \
    X(mergeFinishBonusCoins, mergeBonusCoins) X(eggTimeSkipCost, eggTimeSkipCoins)                         \
    X(skipPortalCost, skipPortalCoins) X(rewindCost, rewindCoins) X(drawingCost, unlockDrawingCoins)       \
    X(skipEggMinutes, skipEggMinutesReward)                                                                 \
    X(washingSkipCost, washingSkipCoins)
#define REWARDS_FLOAT_FIELDS(X)                                                                            \
    X(jumperBonusCoinsSpawnCof, jumperCoinsSpawnCof) X(jumperNoAdsBonusCoinsSpawnCof, jumperNoAdsCoinsSpawnCof) \
    X(jumperNoAdsCoinsMultiplier, jumperNoAdsCoinsCof) X(basketballNoAdsCoinsMultiplier, basketballNoAdsCoinsCof) \
    X(foodNoAdsCoinsMultiplier, foodNoAdsCoinsCof) X(foodCoinsMultiplier, foodCoinsCof)                    \
    X(mergeNoAdsCoinsMultiplier, mergeNoAdsCoinsCof)

#define REWARDS_GETTER(field, Property) \
    auto Property() const { return field; }
    REWARDS_INT_FIELDS(REWARDS_GETTER)
    REWARDS_FLOAT_FIELDS(REWARDS_GETTER)
#undef REWARDS_GETTER
    const std::vector<ClothPackReward>& MergeMinigameClothRewards() const { return mergeMinigameClothRewards; }

#define REWARDS_INT_MEMBER(field, Property) int field = 0;
#define REWARDS_FLOAT_MEMBER(field, Property) float field = 0.0f;
    REWARDS_INT_FIELDS(REWARDS_INT_MEMBER)
    REWARDS_FLOAT_FIELDS(REWARDS_FLOAT_MEMBER)
#undef REWARDS_INT_MEMBER
#undef REWARDS_FLOAT_MEMBER
    std::vector<ClothPackReward> mergeMinigameClothRewards;
};
