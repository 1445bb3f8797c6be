// NotificationDataManager: the pending new-item badges of the whole run. A badge is pending
// while its key is in one of three saved sets (misc, clothes, masks), each stored as one
// JSON object of key -> 0 under "Notifications_" + the set's name; a badge view removes
// its key when the player uses what it marks.
//
//   auto& badges = NotificationDataManager::Instance();
//   badges.AddPendingNotification("ShopAnimal_dragon", NotificationType::Misc);
//   if (badges.PendingNotificationExists("Wardrobe", NotificationType::Clothes)) ...
//   badges.ClearNotification("AnimalShopButton", NotificationType::Misc);
//
// A type outside the three is logged and changes nothing.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "game/framework/EnumNames.h"

enum class NotificationType : int { Misc = 0, Clothes = 1, Masks = 2 };

// Where a badge sits; the value names are the first part of the badge keys.
enum class NotificationLocation : int {
    Mask = 0, MaskSticker = 1, GamesPanel = 2, ShopAnimal = 3, Wardrobe = 4, ClothesTypes = 5, ClothesItems = 6,
    ClothesSets = 7, AnimalShopButton = 9, GamesPanelButton = 10, Greenhouse = 11,
};

template <>
struct EnumNames<NotificationType> {
    static constexpr std::array<std::pair<NotificationType, std::string_view>, 3> entries{{
        {NotificationType::Misc, "Misc"}, {NotificationType::Clothes, "Clothes"}, {NotificationType::Masks, "Masks"},
    }};
};

template <>
struct EnumNames<NotificationLocation> {
    using L = NotificationLocation;
    static constexpr std::array<std::pair<L, std::string_view>, 11> entries{{
        {L::Mask, "Mask"}, {L::MaskSticker, "MaskSticker"}, {L::GamesPanel, "GamesPanel"}, {L::ShopAnimal, "ShopAnimal"},
        {L::Wardrobe, "Wardrobe"}, {L::ClothesTypes, "ClothesTypes"}, {L::ClothesItems, "ClothesItems"},
        {L::ClothesSets, "ClothesSets"}, {L::AnimalShopButton, "AnimalShopButton"},
        {L::GamesPanelButton, "GamesPanelButton"}, {L::Greenhouse, "Greenhouse"},
    }};
};

class NotificationDataManager {
public:
    using Collection = std::map<std::string, int>;

    static constexpr const char* NOTIFICATION_SAVE_PREFIX = "Notifications";
    static constexpr int NOTIFICATION_ITTERATION = 0;

    static NotificationDataManager& Instance();
    // Forgets the loaded sets, so the next Instance() reads the store again.
    static void ResetForTests();

    // "Notifications_Misc", "Notifications_Clothes", "Notifications_Masks".
    static std::string SaveKey(NotificationType type);

    bool PendingNotificationExists(std::string_view key, NotificationType type) const;
    void AddPendingNotification(std::string_view key, NotificationType type);
    void ClearNotification(std::string_view key, NotificationType type);
    // The set of that type, or none for a value outside the three.
    Collection* GetCollectionFromType(NotificationType type);
    const Collection* GetCollectionFromType(NotificationType type) const;

private:
    NotificationDataManager();
    void Store(NotificationType type) const;
    static Collection Load(NotificationType type);

    Collection miscNotifications;
    Collection clothesNotifications;
    Collection maskNotifications;
};
