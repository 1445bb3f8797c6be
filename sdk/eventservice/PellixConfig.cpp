/*
 * Turns the configuration answer's JSON text into a PellixConfig and spreads its throttling values
 * over the event rules. FromJson reads the plain members through ReadField and the two rule lists
 * through ReadRules, and lets failures out as exceptions; Parse wraps it and turns them into an
 * empty result. Parsing alone does not hand the window and threshold to the rules: that takes a
 * later call of UpdateEventThrottling.
 */
#include "sdk/eventservice/PellixConfig.h"

#include <nlohmann/json.hpp>

#include "sdk/eventservice/JsonField.h"

namespace Wrenfield::EventService {

namespace {

std::optional<std::vector<EventConfig>> ReadRules(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    // A missing or null list stays nullopt, which is not the same as an empty list: with an
    // endpoint set, IsValid accepts "defaultEvents": [] but not an absent one.
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (!it->is_array()) throw nlohmann::json::type_error::create(302, std::string(key) + " must be a list", &*it);
    std::vector<EventConfig> rules;
    rules.reserve(it->size());
    for (const auto& entry : *it) rules.push_back(EventConfig::FromJson(entry));
    return rules;
}

}  // namespace

PellixConfig PellixConfig::FromJson(std::string_view text) {
    const nlohmann::json document = nlohmann::json::parse(text);
    // The parser accepts any JSON value, such as 5 or [], so this check is needed before members
    // are looked up by key.
    if (!document.is_object()) {
        throw nlohmann::json::type_error::create(302, "the configuration must be an object", &document);
    }
    PellixConfig config;
    ReadField(document, "country", config.country);
    ReadField(document, "trackingEndpoint", config.trackingEndpoint);
    ReadField(document, "defaultEventsEnabled", config.defaultEventsEnabled);
    ReadField(document, "customEventsEnabled", config.customEventsEnabled);
    ReadField(document, "maxSessionLength", config.maxSessionLength);
    ReadField(document, "value_schema", config.value_schema);
    ReadField(document, "platformId", config.platformId);
    ReadField(document, "timestamp", config.timestamp);
    ReadField(document, "eventThrottlingEnabled", config.eventThrottlingEnabled);
    ReadField(document, "eventThrottlingWindow", config.eventThrottlingWindow);
    ReadField(document, "eventThrottlingThreshold", config.eventThrottlingThreshold);
    ReadField(document, "sessionEventCachingEnabled", config.sessionEventCachingEnabled);
    config.defaultEvents = ReadRules(document, "defaultEvents");
    config.customEvents = ReadRules(document, "customEvents");
    return config;
}

std::optional<PellixConfig> PellixConfig::Parse(std::string_view text, std::string* error) {
    try {
        return FromJson(text);
    } catch (const std::exception& failure) {
        // The message is written only on failure; after a success the caller's string still holds
        // its earlier content.
        if (error) *error = failure.what();
        return std::nullopt;
    }
}

void PellixConfig::UpdateEventThrottling() {
    // With throttling off the rules are left as they are; values set by an earlier call are not
    // cleared.
    if (!eventThrottlingEnabled) return;
    for (auto* rules : {&defaultEvents, &customEvents}) {
        if (!*rules) continue;
        for (EventConfig& rule : **rules) rule.SetThrottlingParameters(eventThrottlingWindow, eventThrottlingThreshold);
    }
}

}  // namespace Wrenfield::EventService
