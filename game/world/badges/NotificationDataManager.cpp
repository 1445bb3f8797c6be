/*
 * Keeps the pending badge keys in three in-memory maps and mirrors each change to saved data. The
 * first Instance() call builds the manager, whose constructor loads all three sets; after that,
 * queries read memory only. AddPendingNotification and ClearNotification change one map and then
 * have Store rewrite that whole set. GetCollectionFromType picks the map for each of these steps.
 */
#include "game/world/badges/NotificationDataManager.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "sdk/core/SavedData.h"

namespace {

std::unique_ptr<NotificationDataManager>& Slot() {
    static std::unique_ptr<NotificationDataManager> instance;
    return instance;
}

void LogBadType(NotificationType type, const char* operation) {
    engine::Log::Error(std::string("NotificationDataManager.") + operation + ": no badge set of type " +
                       std::to_string(static_cast<int>(type)) + "; nothing changed");
}

}  // namespace

NotificationDataManager& NotificationDataManager::Instance() {
    auto& slot = Slot();
    // The constructor is private, so std::make_unique could not call it.
    if (!slot) slot.reset(new NotificationDataManager());
    return *slot;
}

// References obtained from earlier Instance() calls end here and must not be used afterwards.
void NotificationDataManager::ResetForTests() { Slot().reset(); }

NotificationDataManager::NotificationDataManager()
    : miscNotifications(Load(NotificationType::Misc)),
      clothesNotifications(Load(NotificationType::Clothes)),
      maskNotifications(Load(NotificationType::Masks)) {}

std::string NotificationDataManager::SaveKey(NotificationType type) {
    return std::string(NOTIFICATION_SAVE_PREFIX) + "_" + std::string(EnumName(type));
}

NotificationDataManager::Collection NotificationDataManager::Load(NotificationType type) {
    Collection collection;
    const std::string key = SaveKey(type);
    const std::string text = Wrenfield::SavedData::GetJSON(key);
    // Blank text counts as a set that was never saved, so it gives an empty set without a warning.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return collection;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends in the warning below.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        engine::Log::Warning("NotificationDataManager: \"" + key + "\" is not a set of badges; read as empty");
        return collection;
    }
    for (const auto& [badge, value] : json.items()) {
        // Only the key's presence makes a badge pending, so a value of another type becomes 0 and
        // the badge is kept.
        collection[badge] = value.is_number_integer() ? value.get<int>() : 0;
    }
    return collection;
}

void NotificationDataManager::Store(NotificationType type) const {
    const Collection* collection = GetCollectionFromType(type);
    if (collection == nullptr) return;
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [badge, value] : *collection) json[badge] = value;
    Wrenfield::SavedData::SetJSON(SaveKey(type), json.dump());
}

NotificationDataManager::Collection* NotificationDataManager::GetCollectionFromType(NotificationType type) {
    // The cast removes only the const added on this same line; the object itself is not const
    // here, so callers may change the map.
    return const_cast<Collection*>(static_cast<const NotificationDataManager*>(this)->GetCollectionFromType(type));
}

const NotificationDataManager::Collection* NotificationDataManager::GetCollectionFromType(NotificationType type) const {
    switch (type) {
        case NotificationType::Misc:
            return &miscNotifications;
        case NotificationType::Clothes:
            return &clothesNotifications;
        case NotificationType::Masks:
            return &maskNotifications;
    }
    // Reached only by a number cast to the enum that matches none of its values.
    return nullptr;
}

bool NotificationDataManager::PendingNotificationExists(std::string_view key, NotificationType type) const {
    if (key.empty()) return false;
    const Collection* collection = GetCollectionFromType(type);
    if (collection == nullptr) {
        LogBadType(type, "PendingNotificationExists");
        return false;
    }
    return collection->find(std::string(key)) != collection->end();
}

void NotificationDataManager::AddPendingNotification(std::string_view key, NotificationType type) {
    Collection* collection = GetCollectionFromType(type);
    if (collection == nullptr) {
        LogBadType(type, "AddPendingNotification");
        return;
    }
    // A missing key is inserted with 0 and an existing one keeps its value unless negative: 2
    // stays 2, -1 becomes 0. Adding a key twice therefore leaves one badge.
    int& value = (*collection)[std::string(key)];
    if (value < 0) value = 0;
    Store(type);
}

void NotificationDataManager::ClearNotification(std::string_view key, NotificationType type) {
    Collection* collection = GetCollectionFromType(type);
    if (collection == nullptr) {
        LogBadType(type, "ClearNotification");
        return;
    }
    // Erasing an absent key does nothing, and the set is then stored unchanged.
    collection->erase(std::string(key));
    Store(type);
}
