/*
 * Reads popup animation records from scene JSON, skipping entries it can't use, and regroups them
 * into a map from state to animation names.
 */
#include "game/minigames/PopupAnimation.h"

#include "engine/core/Log.h"

std::vector<PopupAnimation> PopupAnimation::ListFromJson(const nlohmann::json& list, std::string_view owner) {
    std::vector<PopupAnimation> records;
    if (!list.is_array()) return records;
    for (const auto& entry : list) {
        if (!entry.is_object()) continue;
        const std::string name = entry.value("state", std::string());
        auto state = ParseEnum<PopupAnimState>(name);
        if (!state) {
            engine::Log::Error(std::string(owner) + ": unknown popup animation state \"" + name + "\"");
            continue;
        }
        PopupAnimation record;
        record.state = *state;
        // Position matters, since figure i plays name i: a non-string is dropped and later names
        // move down, so ["a", 5, "b"] leaves "b" at index 1.
        for (const auto& animation : entry.value("animations", nlohmann::json::array())) {
            if (animation.is_string()) record.animationReferenceAssets.push_back(animation.get<std::string>());
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::map<PopupAnimState, std::vector<std::string>> PopupAnimation::ByState(const std::vector<PopupAnimation>& list) {
    std::map<PopupAnimState, std::vector<std::string>> byState;
    // emplace does nothing for a key already present, which keeps the first record; assigning
    // through the key would keep the last.
    for (const PopupAnimation& record : list) byState.emplace(record.state, record.animationReferenceAssets);
    return byState;
}
