/*
 * Turns the command asset into a DebugCommandData. Load fetches the JSON and FromJson reads one
 * record per row of the field list; problems are logged and leave empty text behind, so one bad
 * record does not stop the others.
 */
#include "game/debug/commands/DebugCommandData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

void Read(const nlohmann::json& json, const char* field, BibblesDebugCommand& into) {
    const auto it = json.find(field);
    if (it == json.end() || !it->is_object()) {
        engine::Log::Error(std::string("DebugCommandData: no record '") + field + "'");
        return;
    }
    into.description = it->value("description", "");
    into.command = it->value("command", "");
    // The record is kept even so: its empty word makes the controller skip it at registration.
    if (into.command.empty()) engine::Log::Error(std::string("DebugCommandData: '") + field + "' has no command word");
}

}  // namespace

DebugCommandData DebugCommandData::FromJson(const nlohmann::json& json) {
    DebugCommandData data;
    if (!json.is_object()) {
        engine::Log::Error("DebugCommandData: the asset is not an object");
        return data;
    }
// The JSON key is the field's own name turned into text, so renaming a field also renames the key
// it is read from.
#define BIBBLES_DEBUG_COMMAND_READ(field, accessor) Read(json, #field, data.field);
    BIBBLES_DEBUG_COMMAND_FIELDS(BIBBLES_DEBUG_COMMAND_READ)
#undef BIBBLES_DEBUG_COMMAND_READ
    return data;
}

DebugCommandData DebugCommandData::Load() {
    const auto json = engine::Resources::LoadJson(ASSET_PATH);
    if (!json) {
        engine::Log::Error(std::string("DebugCommandData: cannot read ") + ASSET_PATH);
        return {};
    }
    return FromJson(*json);
}
