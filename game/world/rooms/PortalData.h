// PortalData: the portal quest's tuning: how the portal jumper's difficulty moves with a
// win or a loss, and the basketball level whose clearing gives the star while the pop-it
// star is pending.
//
//   int level = PortalData::Instance()->spawnStarInBasketballLevel;   // "data/rooms/PortalData"
//
// A missing or damaged asset is logged once and every value reads 0.
#pragma once

#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

struct PortalData {
    static constexpr const char* RESOURCE_PATH = "data/rooms/PortalData";

    int jumperDifficultyIncreasePerWin = 0;
    int jumperDifficultyDecreasePerLose = 0;
    int spawnStarInBasketballLevel = 0;

    static std::shared_ptr<const PortalData> Instance();
    static std::shared_ptr<const PortalData> FromJson(const nlohmann::json& json, std::string_view assetName);
    static void ResetForTests();
};
