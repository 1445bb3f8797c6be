/*
 * Turns a release's list of new content into pending badge keys, and adds further keys when a
 * cloth is unlocked during play. Start passes the session number to RunAtStart, which uses it and
 * a saved flag to decide whether InitNotifications runs; QueueNotifications then filters the list
 * by the player's progress. The strings built here are matched exactly when a badge looks up its
 * key, so their spelling has to agree with the keys given to the badge views.
 */
#include "game/world/badges/NotificationInitializer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/EnumNames.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/SavedDataHelper.h"
#include "game/world/badges/NotificationDataManager.h"
#include "sdk/core/SavedData.h"

namespace {

int AdultRecords() { return AnimalDataManager::Instance().GetAnimalsCount(BabyLifeTypes::Adult); }

void Add(const std::string& key, NotificationType type) { NotificationDataManager::Instance().AddPendingNotification(key, type); }

std::string KeyOf(NotificationLocation location) { return std::string(EnumName(location)); }

}  // namespace

// The flag's name ends in the iteration number, now "Notifications_initialized_0". Raising that
// number gives a name with no stored flag, so the queue runs once more for existing players.
std::string NotificationInitializer::InitKey() {
    return INIT_KEY_PREFIX + std::to_string(NotificationDataManager::NOTIFICATION_ITTERATION);
}

void NotificationInitializer::ValidAwake() {}

void NotificationInitializer::Start() {
    engine::Transform& t = GetTransform();
    // Leaves the parent first, so that the parent's destruction with its scene cannot take this
    // object along.
    if (t.Parent() != nullptr) t.SetParent(nullptr, true);
    engine::Object::DontDestroyOnLoad(&GetGameObject());
    RunAtStart(Wrenfield::SavedData::session_num());
    BuildClothTypeMap();
}

void NotificationInitializer::RunAtStart(int sessionNumber) {
    if (sessionNumber == 1) {
        SavedDataHelper::SetBool(InitKey(), true);
        return;
    }
    if (!SavedDataHelper::GetBool(InitKey(), false)) InitNotifications();
}

void NotificationInitializer::InitNotifications() {
    QueueNotifications(activeNotifications);
    // Set only after queueing: if the run is cut short, the next start queues again, and keys that
    // are already pending are not doubled.
    SavedDataHelper::SetBool(InitKey(), true);
    engine::Log::Info("NotificationInitializer: the release's badges are queued");
}

void NotificationInitializer::QueueNotifications(const NotificationData& data) {
    const AnimalDataManager& records = AnimalDataManager::Instance();
    const PlayerDataManager& player = PlayerDataManager::Instance();
    for (BabyTypes kind : data.ShopAnimalNotifications()) {
        // A kind that has any life stage on record is not news to the player and gets no badge.
        if (records.GetAnimalLifeType(kind) == BabyLifeTypes::None) {
            Add(KeyOf(NotificationLocation::ShopAnimal) + "_" + std::string(EnumName(kind)), NotificationType::Misc);
        }
    }
    if (!data.GamesPanelNotifications().empty()) {
        // The panel's button is marked as soon as the list names a game, even when the player has
        // played none of them; the games themselves are marked only if played.
        Add(KeyOf(NotificationLocation::GamesPanelButton), NotificationType::Misc);
        for (GamesList game : data.GamesPanelNotifications()) {
            if (player.GetIsMinigamePlayed(game)) {
                Add(KeyOf(NotificationLocation::GamesPanel) + "_" + std::string(EnumName(game)), NotificationType::Misc);
            }
        }
    }
    // Masks and stickers share the Masks set and both depend on the Postcard game having been
    // played.
    if (player.GetIsMinigamePlayed(GamesList::Postcard)) {
        for (int id : data.MaskNotifications()) {
            Add(KeyOf(NotificationLocation::Mask) + "_" + std::to_string(id), NotificationType::Masks);
        }
        for (int id : data.MaskStickerNotifications()) {
            Add(KeyOf(NotificationLocation::MaskSticker) + "_" + std::to_string(id), NotificationType::Masks);
        }
    }
    // True from three adults on, the same limit that QueueRuntimeClothesNotification checks as
    // fewer than three.
    if (AdultRecords() > 2) {
        if (!data.DressupNotifications().empty()) Add(KeyOf(NotificationLocation::Wardrobe), NotificationType::Clothes);
        for (const std::string& category : data.DressupCategoryNotifications()) {
            // Unlike the other keys, this one gets no underscore after the location name; the
            // category text follows it directly, as in the "ClothesTypesRegularDressup_" keys made
            // at run time.
            Add(KeyOf(NotificationLocation::ClothesTypes) + category, NotificationType::Clothes);
        }
        for (const std::string& cloth : data.DressupNotifications()) {
            Add(KeyOf(NotificationLocation::ClothesItems) + "_" + cloth, NotificationType::Clothes);
        }
        for (const std::string& set : data.DressupSetNotifications()) {
            Add(KeyOf(NotificationLocation::ClothesSets) + "_" + set, NotificationType::Clothes);
        }
    }
    if (data.NewBibblesAdded()) Add(KeyOf(NotificationLocation::AnimalShopButton), NotificationType::Misc);
}

void NotificationInitializer::QueueRuntimeClothesNotification(std::string_view cloth, ClothType clothType) {
    if (AdultRecords() < 3) return;
    if (clothTypeMap.empty()) BuildClothTypeMap();
    int id = 0;
    // The first button in list order whose types include this one wins, and id stays 0 when no
    // button does.
    for (const auto& [buttonId, types] : clothTypeMap) {
        if (std::find(types.begin(), types.end(), clothType) != types.end()) {
            id = buttonId;
            break;
        }
    }
    // Three badges are queued for one cloth. For "cap_red" under button 2 the keys are "Wardrobe",
    // "ClothesItems_cap_red" and "ClothesTypesRegularDressup_2"; each is cleared on its own.
    Add(KeyOf(NotificationLocation::Wardrobe), NotificationType::Clothes);
    Add(KeyOf(NotificationLocation::ClothesItems) + "_" + std::string(cloth), NotificationType::Clothes);
    Add(KeyOf(NotificationLocation::ClothesTypes) + "RegularDressup_" + std::to_string(id), NotificationType::Clothes);
}

void NotificationInitializer::BuildClothTypeMap() {
    if (!clothTypeDataGiven && clothTypeDataHolder.empty()) {
        if (auto json = engine::Resources::LoadJson(CLOTH_TYPE_BUTTONS_ASSET)) {
            clothTypeDataHolder = ClothTypeButtonDataHolder::FromJson(*json, CLOTH_TYPE_BUTTONS_ASSET).ButtonData();
        } else {
            engine::Log::Warning(std::string("NotificationInitializer: no category buttons at '") + CLOTH_TYPE_BUTTONS_ASSET + "'");
        }
    }
    clothTypeMap.clear();
    for (const ClothTypeButtonData& button : clothTypeDataHolder) clothTypeMap.emplace_back(button.Id(), button.Types());
    // The buttons' asset is not needed once the map is built.
    clothTypeDataHolder.clear();
    clothTypeDataGiven = true;
    engine::Resources::UnloadUnused();
}
