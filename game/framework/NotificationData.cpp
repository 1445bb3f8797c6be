/*
 * Builds the record of newly announced content from a JSON asset. FromJson reads one member at a
 * time through typed list helpers, which share one lookup for finding the list. Faulty members and
 * entries are logged with the asset's name and passed over, so one bad entry does not cost the
 * rest. Game() runs this once and hands out the same record from then on.
 */
#include "game/framework/NotificationData.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/framework/EnumNames.h"

namespace {

// The result points into the caller's document and lives no longer than it. An absent member is
// ordinary and not logged; null covers that case and the wrong type, and the callers turn both
// into an empty list.
const nlohmann::json* ListMember(const nlohmann::json& json, const char* member, std::string_view asset) {
    auto it = json.find(member);
    if (it == json.end()) return nullptr;
    if (!it->is_array()) {
        engine::Log::Error(std::string(asset) + ": '" + member + "' is not a list; left empty");
        return nullptr;
    }
    return &*it;
}

// Numbers are cast as they stand, while texts must match a declared name. For GamesList, [4,
// "PopIt", "Chess"] gives Postcard and PopIt and logs "Chess".
template <typename E>
std::vector<E> Enums(const nlohmann::json& json, const char* member, std::string_view asset) {
    std::vector<E> values;
    const nlohmann::json* list = ListMember(json, member, asset);
    if (list == nullptr) return values;
    for (const auto& entry : *list) {
        if (entry.is_number_integer()) {
            values.push_back(static_cast<E>(entry.get<int>()));
        } else if (auto named = entry.is_string() ? ParseEnum<E>(entry.get<std::string>()) : std::nullopt) {
            values.push_back(*named);
        } else {
            engine::Log::Error(std::string(asset) + ": '" + member + "' holds " + entry.dump() + ", no value of its list");
        }
    }
    return values;
}

std::vector<int> Ints(const nlohmann::json& json, const char* member, std::string_view asset) {
    std::vector<int> values;
    const nlohmann::json* list = ListMember(json, member, asset);
    if (list == nullptr) return values;
    for (const auto& entry : *list) {
        // The test goes by how the number is written: 3 is taken, 3.0 is logged and skipped.
        if (entry.is_number_integer()) {
            values.push_back(entry.get<int>());
        } else {
            engine::Log::Error(std::string(asset) + ": '" + member + "' holds " + entry.dump() + ", not a whole number");
        }
    }
    return values;
}

std::vector<std::string> Texts(const nlohmann::json& json, const char* member, std::string_view asset) {
    std::vector<std::string> values;
    const nlohmann::json* list = ListMember(json, member, asset);
    if (list == nullptr) return values;
    for (const auto& entry : *list) {
        if (entry.is_string()) {
            values.push_back(entry.get<std::string>());
        } else {
            engine::Log::Error(std::string(asset) + ": '" + member + "' holds " + entry.dump() + ", not a text");
        }
    }
    return values;
}

}  // namespace

NotificationData NotificationData::FromJson(const nlohmann::json& json, std::string_view asset) {
    NotificationData data;
    // Leaving early gives a wrong document one message and a default record; otherwise every
    // member would just look absent.
    if (!json.is_object()) {
        engine::Log::Error(std::string(asset) + ": not an object; nothing is announced");
        return data;
    }
    if (auto it = json.find("newBibblesAdded"); it != json.end()) {
        if (it->is_boolean()) {
            data.newBibblesAdded = it->get<bool>();
        } else {
            engine::Log::Error(std::string(asset) + ": 'newBibblesAdded' is not true or false");
        }
    }
    data.shopAnimalNotifications = Enums<BabyTypes>(json, "shopAnimalNotifications", asset);
    data.gamesPanelNotifications = Enums<GamesList>(json, "gamesPanelNotifications", asset);
    data.maskNotifications = Ints(json, "maskNotifications", asset);
    data.maskStickerNotifications = Ints(json, "maskStickerNotifications", asset);
    data.dressupCategoryNotifications = Texts(json, "dressupCategoryNotifications", asset);
    data.dressupNotifications = Texts(json, "dressupNotifications", asset);
    data.dressupSetNotifications = Texts(json, "dressupSetNotifications", asset);
    return data;
}

const NotificationData& NotificationData::Game() {
    // The static is set up on the first call only, so a missing asset leaves the default record in
    // place until the program ends, with no second try.
    static const NotificationData data = [] {
        auto json = engine::Resources::LoadJson(ASSET);
        if (!json) {
            engine::Log::Error(std::string("NotificationData: no asset at '") + ASSET + "'");
            return NotificationData{};
        }
        // The record holds its own copies of the values, so the loaded document may go when the
        // lambda returns.
        return FromJson(*json, ASSET);
    }();
    return data;
}
