// PortalData: the portal's and the star hunt's numbers: which two grown creatures open the
// portal box, the kind the stars hatch, the portal's cool-downs, the portal jumper's levels,
// the basketball level that holds a star, the pictures that hold drawing stars and the bonus
// coins of the box and of a finished star hunt.
//
//   auto data = PortalData::Instance();                 // "data/rooms/PortalData"
//   int seconds = data->portalCooldownTime;
//
// A missing or damaged asset is logged once and every value keeps its default; a member of
// the wrong type is logged by name and keeps its default.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/framework/BabyTypes.h"

struct PortalData {
    static constexpr const char* RESOURCE_PATH = "data/rooms/PortalData";

    BabyTypes unlockAfterAnimal1 = BabyTypes::pirate;
    BabyTypes unlockAfterAnimal2 = BabyTypes::princess;
    BabyLifeTypes unlockAfterAnimalLifeType = BabyLifeTypes::Adult;
    BabyTypes spawnEgg = BabyTypes::dream;
    int timesInitialPortalCooldown = 0;
    int initialPortalCooldownTime = 0;  // seconds
    int portalCooldownTime = 0;         // seconds
    int initialPortalJumperDifficultyLevel = 0;
    int initialPortalJumperStarDifficultyLevel = 0;
    int jumperDifficultyIncreasePerWin = 0;
    int jumperDifficultyDecreasePerLose = 0;
    int spawnStarInBasketballLevel = 0;
    std::vector<int> spawnEggInPictureIndexes;
    int boxUnlockBonusCoins = 0;
    int collectStarsBonusCoins = 0;

    BabyTypes UnlockAfterAnimal1() const { return unlockAfterAnimal1; }
    BabyTypes UnlockAfterAnimal2() const { return unlockAfterAnimal2; }
    BabyLifeTypes UnlockAfterAnimalLifeType() const { return unlockAfterAnimalLifeType; }
    BabyTypes SpawnEgg() const { return spawnEgg; }
    int TimesInitialPortalCooldown() const { return timesInitialPortalCooldown; }
    int InitialPortalCooldownTime() const { return initialPortalCooldownTime; }
    int PortalCooldownTime() const { return portalCooldownTime; }
    int InitialPortalJumperDifficultyLevel() const { return initialPortalJumperDifficultyLevel; }
    int InitialPortalJumperStarDifficultyLevel() const { return initialPortalJumperStarDifficultyLevel; }
    int JumperDifficultyIncreasePerWin() const { return jumperDifficultyIncreasePerWin; }
    int JumperDifficultyDecreasePerLose() const { return jumperDifficultyDecreasePerLose; }
    int SpawnStarInBasketballLevel() const { return spawnStarInBasketballLevel; }
    const std::vector<int>& SpawnEggInPictureIndexes() const { return spawnEggInPictureIndexes; }
    int boxUnlockCoins() const { return boxUnlockBonusCoins; }
    int collectStarsCoins() const { return collectStarsBonusCoins; }

    static std::shared_ptr<const PortalData> Instance();
    static std::shared_ptr<const PortalData> FromJson(const nlohmann::json& json, std::string_view assetName);
    static void ResetForTests();
};
