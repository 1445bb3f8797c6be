// Saved per-restaurant and per-kind progress records of the player.
#pragma once

#include <vector>

#include "game/framework/JsonForm.h"

// {"IsUnlocked":false,"FoodUnlockedLevels":[]} for a new record.
struct RestaurantLevelPlayerData {
    bool IsUnlocked = false;
    std::vector<int> FoodUnlockedLevels;

    void WriteJson(json_form::Json& out) const {
        json_form::Field(out, "IsUnlocked", IsUnlocked);
        json_form::Field(out, "FoodUnlockedLevels", FoodUnlockedLevels);
    }
    void ReadJson(const json_form::Json& in) {
        json_form::ReadField(in, "IsUnlocked", IsUnlocked);
        json_form::ReadField(in, "FoodUnlockedLevels", FoodUnlockedLevels);
    }
    friend bool operator==(const RestaurantLevelPlayerData&, const RestaurantLevelPlayerData&) = default;
};

// {"IsEggUnlocked":false,"IsEggSpawned":false,"CollectedStickers":[]} for a new record;
// CollectedStickers holds one entry per clickable sticker once the first one is taken.
struct EggRewardsPlayerData {
    bool IsEggUnlocked = false;
    bool IsEggSpawned = false;
    std::vector<bool> CollectedStickers;

    void WriteJson(json_form::Json& out) const {
        json_form::Field(out, "IsEggUnlocked", IsEggUnlocked);
        json_form::Field(out, "IsEggSpawned", IsEggSpawned);
        json_form::Field(out, "CollectedStickers", CollectedStickers);
    }
    void ReadJson(const json_form::Json& in) {
        json_form::ReadField(in, "IsEggUnlocked", IsEggUnlocked);
        json_form::ReadField(in, "IsEggSpawned", IsEggSpawned);
        json_form::ReadField(in, "CollectedStickers", CollectedStickers);
    }
    friend bool operator==(const EggRewardsPlayerData&, const EggRewardsPlayerData&) = default;
};
