// NotificationData: what a release announces with new-item badges: whether it adds creature
// kinds, and the kinds of the egg shop, the games, masks, stickers and dress-up categories,
// items and sets that are new. The badges' one-time queue reads it on the first start after
// an update.
//
//   {"newBibblesAdded": true, "shopAnimalNotifications": ["dragon"], "gamesPanelNotifications": ["Runner"],
//    "maskNotifications": [3], "dressupNotifications": ["cap_red"]}
//   const NotificationData& release = NotificationData::Game();
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/framework/BabyTypes.h"
#include "game/framework/GameLists.h"

struct NotificationData {
    static constexpr const char* ASSET = "data/hub/NotificationData";

    bool newBibblesAdded = false;
    std::vector<BabyTypes> shopAnimalNotifications;
    std::vector<GamesList> gamesPanelNotifications;
    std::vector<int> maskNotifications;
    std::vector<int> maskStickerNotifications;
    std::vector<std::string> dressupCategoryNotifications;
    std::vector<std::string> dressupNotifications;
    std::vector<std::string> dressupSetNotifications;

    bool NewBibblesAdded() const { return newBibblesAdded; }
    const std::vector<BabyTypes>& ShopAnimalNotifications() const { return shopAnimalNotifications; }
    const std::vector<GamesList>& GamesPanelNotifications() const { return gamesPanelNotifications; }
    const std::vector<int>& MaskNotifications() const { return maskNotifications; }
    const std::vector<int>& MaskStickerNotifications() const { return maskStickerNotifications; }
    const std::vector<std::string>& DressupCategoryNotifications() const { return dressupCategoryNotifications; }
    const std::vector<std::string>& DressupNotifications() const { return dressupNotifications; }
    const std::vector<std::string>& DressupSetNotifications() const { return dressupSetNotifications; }

    // Every member is optional; an entry that does not read is logged and left out.
    static NotificationData FromJson(const nlohmann::json& json, std::string_view asset);
    // This release's asset, read once; empty (logged) when it is missing.
    static const NotificationData& Game();
};
