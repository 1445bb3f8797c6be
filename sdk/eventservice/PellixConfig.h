// PellixConfig: the analytics service's answer to the configuration request: where to
// post events, which kinds of events may be sent, the session limit, the throttling
// for every rule and the rules of the built-in and the custom events.
//
//   std::string error;
//   auto config = PellixConfig::Parse(body, &error);     // nullopt and a message on bad JSON
//   config->UpdateEventThrottling();                      // when the client accepts it
//
// A member missing from the answer keeps its default (empty, false, 0), except
// sessionEventCachingEnabled, which is true unless the answer turns it off.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/eventservice/EventConfig.h"

namespace Wrenfield::EventService {

class PellixConfig {
public:
    std::string country;
    std::string trackingEndpoint;
    bool defaultEventsEnabled = false;
    bool customEventsEnabled = false;
    double maxSessionLength = 0.0;  // seconds
    std::string value_schema;
    std::int32_t platformId = 0;
    std::int64_t timestamp = 0;  // milliseconds
    bool eventThrottlingEnabled = false;
    std::int32_t eventThrottlingWindow = 0;  // seconds
    std::int32_t eventThrottlingThreshold = 0;
    bool sessionEventCachingEnabled = true;
    std::optional<std::vector<EventConfig>> defaultEvents;
    std::optional<std::vector<EventConfig>> customEvents;

    // Throws nlohmann's exceptions when the text is no JSON or a member has a wrong type.
    static PellixConfig FromJson(std::string_view text);
    // FromJson without exceptions.
    static std::optional<PellixConfig> Parse(std::string_view text, std::string* error = nullptr);

    // With throttling on, every rule gets the configuration's window and threshold.
    void UpdateEventThrottling();
    // A rules list and an endpoint: what a configuration needs to be used.
    bool IsValid() const { return defaultEvents.has_value() && !trackingEndpoint.empty(); }
};

}  // namespace Wrenfield::EventService
