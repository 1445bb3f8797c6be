/*
 * Turns the bubbles' JSON into settings and finds a picture by kind. FromJson starts from the
 * struct's defaults and fills in the times, the priority order and the dataset, while Entry builds
 * the dataset's slots one by one. Problems found on the way go to the log through Bad, and
 * GetNotificationSprite later searches the slots in asset order.
 */
#include "game/world/hub/bubbles/UINotificationsDataset.h"

#include <string>

#include "engine/core/Log.h"

namespace UINotifications {

namespace {

void Bad(std::string_view asset, const std::string& why) { engine::Log::Error(std::string(asset) + ": " + why); }

// A missing member falls back silently, a negative or non-numeric one falls back with a log line,
// and 0 is accepted.
float Seconds(const nlohmann::json& json, const char* member, float fallback, std::string_view asset) {
    auto it = json.find(member);
    if (it == json.end()) return fallback;
    if (!it->is_number() || it->get<float>() < 0.0f) {
        Bad(asset, std::string(member) + " must be a number of seconds, not negative");
        return fallback;
    }
    return it->get<float>();
}

std::shared_ptr<UINotificationData> Entry(const nlohmann::json& json, std::string_view asset) {
    if (!json.is_object()) {
        Bad(asset, "a notificationsData entry must be an object");
        return nullptr;
    }
    const auto type = ParseEnum<UINotificationType>(json.value("type", ""));
    if (!type) {
        Bad(asset, "a notificationsData entry names no known type");
        return nullptr;
    }
    auto entry = std::make_shared<UINotificationData>();
    entry->type = *type;
    const nlohmann::json sprite = json.value("sprite", nlohmann::json::object());
    entry->sprite.name = sprite.value("name", "");
    // A look that does not read is logged but does not cost the entry: it keeps its type, its
    // sprite name and the default look.
    if (auto look = sprite.find("look"); look != sprite.end()) {
        std::string error;
        if (auto read = engine::PlaceholderLook::FromJson(*look, &error)) {
            entry->sprite.look = *read;
        } else {
            Bad(asset, "the sprite of " + EnumName(*type) + ": " + error);
        }
    }
    return entry;
}

}  // namespace

const NewItemPicture* UINotificationsDataset::GetNotificationSprite(UINotificationType type) const {
    for (const auto& entry : notificationsData) {
        // Slots can be null, since FromJson stores whatever Entry returns. The pointer handed out
        // points into the entry, so it is valid only while that entry lives.
        if (entry && entry->Type() == type) return &entry->Sprite();
    }
    return nullptr;
}

UINotificationsSettings UINotificationsSettings::FromJson(const nlohmann::json& json, std::string_view asset) {
    UINotificationsSettings settings;
    if (!json.is_object()) {
        Bad(asset, "the bubbles' settings must be an object");
        return settings;
    }
    settings.enabledTime = Seconds(json, "enabledTime", settings.enabledTime, asset);
    settings.disabledTime = Seconds(json, "disabledTime", settings.disabledTime, asset);
    for (const auto& name : json.value("priorityList", nlohmann::json::array())) {
        // The string test comes first because get<std::string>() throws on any other JSON type.
        const auto type = name.is_string() ? ParseEnum<UINotificationType>(name.get<std::string>()) : std::nullopt;
        if (!type) {
            Bad(asset, "priorityList names an unknown kind " + name.dump());
            continue;
        }
        settings.priorityList.push_back(*type);
    }
    for (const auto& entry : json.value("notificationsData", nlohmann::json::array())) {
        settings.dataset.notificationsData.push_back(Entry(entry, asset));
    }
    return settings;
}

}  // namespace UINotifications
