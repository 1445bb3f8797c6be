/*
 * Reads the garden's tools from JSON into a list that is built on the first call of Default and
 * shared from then on. Each entry is read on its own, so a bad one is logged and dropped without
 * losing the rest. Only the tool kind is required by the checks here; the trail and the other look
 * settings have defaults.
 */
#include "game/gardening/tools/GardeningToolData.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/gardening/plants/PlantData.h"

namespace Gardening::Tools {

bool GardeningToolData::ReadJson(const nlohmann::json& json, int index) {
    const std::string where = "tool entry " + std::to_string(index);
    if (!json.is_object()) {
        engine::Log::Error("Garden: the " + where + " is not an object");
        return false;
    }
    auto kind = json.find("toolType");
    std::optional<ToolType> parsed;
    if (kind != json.end() && kind->is_string()) parsed = ParseEnum<ToolType>(kind->get<std::string>());
    if (kind != json.end() && kind->is_number_integer()) {
        const int value = kind->get<int>();
        // The range is checked before the cast, so a toolType of 2 leaves parsed empty and the
        // entry is rejected below.
        if (value == 0 || value == 1) parsed = static_cast<ToolType>(value);
    }
    if (!parsed) {
        engine::Log::Error("Garden: the " + where + " names no tool kind");
        return false;
    }
    toolType = *parsed;
    // Taken from the parsed kind, not from the JSON text, so an entry gets the same name whether
    // its kind was written as a word or a number.
    const std::string name(EnumName(toolType));
    BuyableScriptableObject::ReadJson(json, name);
    toolSprite = Plants::LookOrPlain(json, "toolSprite", name + " tool");
    if (auto it = json.find("skeleton"); it != json.end() && it->is_string()) skeleton = it->get<std::string>();
    if (auto it = json.find("anim"); it != json.end() && it->is_string()) anim = it->get<std::string>();
    // The default covers an absent key; a key that is present must hold a matching type.
    flipVisuals = json.value("flipVisuals", false);
    draggingTilt = json.value("draggingTilt", 0.0f);
    if (auto it = json.find("moveParticlesTemplate"); it != json.end() && it->is_object()) {
        MoveParticles trail;
        trail.look = Plants::LookOrPlain(*it, "look", name + " trail");
        // Each absent key keeps the struct's default: a trail giving just a rate of 20 still gets
        // lifetime 0.6, speed 0.5 and size 0.3.
        trail.rate = it->value("rate", trail.rate);
        trail.lifetime = it->value("lifetime", trail.lifetime);
        trail.speed = it->value("speed", trail.speed);
        trail.size = it->value("size", trail.size);
        moveParticlesTemplate = trail;
    }
    if (auto it = json.find("particlesOffset");
        it != json.end() && it->is_array() && it->size() >= 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        // Just the first two numbers count: [0.5, -0.2, 9] gives (0.5, -0.2, 0).
        particlesOffset = {(*it)[0].get<float>(), (*it)[1].get<float>(), 0.0f};
    }
    return true;
}

std::vector<GardeningToolData> GardeningToolData::ListFromJson(const nlohmann::json& json) {
    std::vector<GardeningToolData> tools;
    auto it = json.is_object() ? json.find("tools") : json.end();
    if (it == json.end() || !it->is_array()) {
        engine::Log::Error("Garden: the tools file has no 'tools' list");
        return tools;
    }
    int index = 0;
    for (const nlohmann::json& entry : *it) {
        GardeningToolData tool;
        // The index advances for rejected entries too, so a logged number is the entry's place in
        // the file, counted from 0.
        if (tool.ReadJson(entry, index++)) tools.push_back(tool);
    }
    return tools;
}

const std::vector<GardeningToolData>& GardeningToolData::Default() {
    static const std::vector<GardeningToolData> tools = [] {
        auto json = engine::Resources::LoadJson(RESOURCE_PATH);
        if (!json) engine::Log::Error(std::string("Garden: the tools file '") + RESOURCE_PATH + "' is missing");
        // A missing file is read as an empty object, so ListFromJson logs its own error as well
        // and the list stays empty for the rest of the run.
        return ListFromJson(json.value_or(nlohmann::json::object()));
    }();
    return tools;
}

}  // namespace Gardening::Tools
