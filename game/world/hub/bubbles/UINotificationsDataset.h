// The notification bubbles' data: the kinds of announcement, the picture each kind shows
// (for the kinds whose picture is not the announced thing's own) and the bubbles' settings
// (the order in which the timed cycle tries the kinds and how long bubbles show and rest).
//
//   {"enabledTime": 6, "disabledTime": 12, "priorityList": ["NewMinigame", "BabyAvailableToPurchase"],
//    "notificationsData": [{"type": "GardeningAvailableEmptyHole", "sprite": {"name": "EmptyHole", "look": {...}}}]}
//   const NewItemPicture* hole = settings.dataset.GetNotificationSprite(UINotificationType::GardeningAvailableEmptyHole);
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/framework/EnumNames.h"
#include "game/world/badges/NewItemNotification.h"

namespace UINotifications {

enum class UINotificationType : int {
    NewMinigame = 0,
    NewActivity = 1,
    BabiesAvailableToMerge = 2,
    BabyAvailableToPurchase = 3,
    GardeningPlantReadyToHarvest = 4,
    GardeningAvailableEmptyHole = 5,
};

struct UINotificationData {
    UINotificationType type = UINotificationType::NewMinigame;
    NewItemPicture sprite;

    UINotificationType Type() const { return type; }
    const NewItemPicture& Sprite() const { return sprite; }
};

struct UINotificationsDataset {
    // An entry that did not read stays as an empty slot and is passed over.
    std::vector<std::shared_ptr<UINotificationData>> notificationsData;

    // The picture of the first entry of that kind; nullptr when there is none.
    const NewItemPicture* GetNotificationSprite(UINotificationType type) const;
};

struct UINotificationsSettings {
    static constexpr const char* ASSET = "data/hub/NotificationBubbles";

    std::vector<UINotificationType> priorityList;
    float enabledTime = 6.0f;
    float disabledTime = 12.0f;
    UINotificationsDataset dataset;

    // A kind the list names that does not exist is logged and left out.
    static UINotificationsSettings FromJson(const nlohmann::json& json, std::string_view asset);
};

}  // namespace UINotifications

template <>
struct EnumNames<UINotifications::UINotificationType> {
    using T = UINotifications::UINotificationType;
    static constexpr std::array<std::pair<T, std::string_view>, 6> entries{{
        {T::NewMinigame, "NewMinigame"},
        {T::NewActivity, "NewActivity"},
        {T::BabiesAvailableToMerge, "BabiesAvailableToMerge"},
        {T::BabyAvailableToPurchase, "BabyAvailableToPurchase"},
        {T::GardeningPlantReadyToHarvest, "GardeningPlantReadyToHarvest"},
        {T::GardeningAvailableEmptyHole, "GardeningAvailableEmptyHole"},
    }};
};
