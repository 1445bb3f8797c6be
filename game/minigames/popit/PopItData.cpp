#include "game/minigames/popit/PopItData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "sdk/core/SavedData.h"

PopItData PopItData::Load() { return FromJson(Wrenfield::SavedData::GetJSON(SAVE_KEY)); }

PopItData PopItData::FromJson(std::string_view text) {
    PopItData data;
    if (text.empty()) return data;
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Warning(std::string("PopItData: the saved '") + SAVE_KEY + "' is not a JSON object; read as empty");
        return data;
    }
    const auto list = json.find("m_popItObjectsData");
    if (list == json.end() || !list->is_array()) return data;
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_object()) continue;
        PopItObjectData item;
        if (const auto type = entry.find("popItObjectType"); type != entry.end() && type->is_number_integer()) {
            item.popItObjectType = static_cast<POP_IT_OBJECT_TYPE>(type->get<int>());
        }
        if (const auto unlocked = entry.find("isUnlocked"); unlocked != entry.end() && unlocked->is_boolean()) {
            item.isUnlocked = unlocked->get<bool>();
        }
        if (const auto completed = entry.find("isCompleted"); completed != entry.end() && completed->is_boolean()) {
            item.isCompleted = completed->get<bool>();
        }
        data.m_popItObjectsData.push_back(item);
    }
    return data;
}

std::string PopItData::ToJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PopItObjectData& item : m_popItObjectsData) {
        nlohmann::ordered_json entry;
        entry["popItObjectType"] = static_cast<int>(item.popItObjectType);
        entry["isUnlocked"] = item.isUnlocked;
        entry["isCompleted"] = item.isCompleted;
        list.push_back(std::move(entry));
    }
    nlohmann::ordered_json json;
    json["m_popItObjectsData"] = std::move(list);
    return json.dump();
}

void PopItData::SaveData() const {
    Wrenfield::SavedData::SetJSON(SAVE_KEY, ToJson());
    Wrenfield::SavedData::Save();
}

bool PopItData::IsCompleted(POP_IT_OBJECT_TYPE type) const {
    bool completed = false;
    for (const PopItObjectData& item : m_popItObjectsData) {
        if (item.popItObjectType == type) completed = item.isCompleted;
    }
    return completed;
}
