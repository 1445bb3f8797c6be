/*
 * Converts the pop-it record to and from JSON and keeps one shared instance of it for the scene.
 * Init fills that instance from the saved text, copies its flags onto the boards and adds the
 * boards it lacks; UpdatePopItObject then replaces one board's entry and saves. Load and FromJson
 * return separate values and leave the shared instance alone. Lookups walk the whole list so that
 * the last entry of a type decides.
 */
#include "game/minigames/popit/PopItData.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/minigames/popit/PopItGame.h"
#include "sdk/core/SavedData.h"

PopItData PopItData::Load() { return FromJson(Wrenfield::SavedData::GetJSON(SAVE_KEY)); }

PopItData PopItData::FromJson(std::string_view text) {
    PopItData data;
    if (text.empty()) return data;
    // With exceptions switched off, malformed text gives a discarded value, which the next test
    // catches.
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
        // The kind is tested before get, which would throw on a string, for example; a member of
        // the wrong kind is treated like a missing one.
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
    // ordered_json keeps insertion order; the plain json type would sort the keys and put
    // isCompleted first.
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
        // There is no early exit, so with entries false and then true for one type the result is
        // true. A type without an entry gives false.
        if (item.popItObjectType == type) completed = item.isCompleted;
    }
    return completed;
}

namespace {
std::unique_ptr<PopItData>& Loaded() {
    static std::unique_ptr<PopItData> instance;
    return instance;
}
}  // namespace

// The static in Loaded() owns the record. Init replaces it, so a pointer taken earlier must not be
// kept across that call.
PopItData* PopItData::Instance() { return Loaded().get(); }

void PopItData::TransferDataToPopitObjects(const std::vector<PopItObject*>& boards) const {
    for (PopItObject* board : boards) {
        if (!board) continue;
        for (const PopItObjectData& entry : m_popItObjectsData) {
            // Later entries overwrite earlier ones, in agreement with IsCompleted; a board without
            // an entry keeps its own flags.
            if (entry.popItObjectType != board->popObjectType) continue;
            board->isCompleted = entry.isCompleted;
            board->isUnlocked = entry.isUnlocked;
        }
    }
}

void PopItData::Init(const std::vector<PopItObject*>& boards) {
    const std::string text = Wrenfield::SavedData::GetJSON(SAVE_KEY);
    auto& instance = Loaded();
    if (!text.empty()) {
        instance = std::make_unique<PopItData>(FromJson(text));
        instance->TransferDataToPopitObjects(boards);
    } else {
        instance = std::make_unique<PopItData>();
    }
    // Boards the record does not know yet (all of them on a first play) join it with their
    // scene defaults, so that their unlocks and completions are stored.
    bool added = false;
    for (PopItObject* board : boards) {
        if (!board) continue;
        const auto& list = instance->m_popItObjectsData;
        const bool known = std::any_of(list.begin(), list.end(),
                                       [&](const PopItObjectData& e) { return e.popItObjectType == board->popObjectType; });
        if (known) continue;
        // The values are positional: type, unlocked, completed. Swapping the two flags would still
        // compile.
        instance->m_popItObjectsData.push_back({board->popObjectType, board->isUnlocked, board->isCompleted});
        added = true;
    }
    // Running Init again on a record that already knows all boards writes nothing.
    if (added) instance->SaveData();
}

void PopItData::UpdatePopItObject(const PopItObject& board) {
    auto& instance = Loaded();
    // Without an earlier Init the stored record is read first; starting from an empty one would
    // drop the other boards' entries at the save below.
    if (!instance) instance = std::make_unique<PopItData>(Load());
    auto& list = instance->m_popItObjectsData;
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const PopItObjectData& e) { return e.popItObjectType == board.popObjectType; });
    // Only the first match is removed. Should a duplicate remain, the entry appended next still
    // comes last and therefore counts.
    if (it != list.end()) list.erase(it);
    list.push_back({board.popObjectType, board.isUnlocked, board.isCompleted});
    instance->SaveData();
}
