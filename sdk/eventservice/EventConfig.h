// EventConfig: the service's rule for one event name: whether it may be sent, by which
// players (sampling), how often in a run, with how many parameters, and the throttling
// that switches a too-frequent event off for the rest of the run. KeyValue is one of
// the rule's custom parameters, read by the built-in events.
//
//   SendResult reason;
//   if (rule.CanSend(PellixWrapper::UserPercentage(), reason)) { rule.UpdateStats(event); send(); }
//   int minClicks = rule.GetInt("minClicks", 3);
//
// Rules come from the configuration answer (ev, en, mts, mp, p, pr); the rest is run-time
// state, fresh in every run.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "sdk/eventservice/SendResult.h"

namespace Wrenfield::EventService {

class PellixEvent;

struct KeyValue {
    std::string k;
    std::string v;
};

class EventConfig {
public:
    std::string ev;
    bool en = false;
    std::int32_t mts = 0;  // sends per run; below 0 unlimited
    std::int32_t mp = 0;   // parameters per event; below 0 unlimited
    double p = 0.0;        // players whose sampling value is at most p send the event
    std::optional<std::vector<KeyValue>> pr;

    std::int32_t leftEvents = -1;  // -1: not counted yet
    bool eventThrottlingEnabled = false;
    bool eventThrottlingReached = false;
    double eventThrottlingWindow = 0.0;
    std::int32_t eventThrottlingThreshold = 0;
    std::deque<float> lastEvents;

    // Members missing from the object keep their defaults; a mistyped one throws.
    static EventConfig FromJson(const nlohmann::json& value);

    bool CanSend(double userPercentage, SendResult& reason);
    bool CheckPercentage(double userPercentage) const { return userPercentage <= p; }
    bool CheckEventTrackCount();
    void UpdateStats(const PellixEvent& event);
    void UpdateThrottling(const PellixEvent& event);
    void SetThrottlingParameters(double window, std::int32_t threshold);

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    bool GetBool(std::string_view key) const;

private:
    const KeyValue* Find(std::string_view key) const;
};

}  // namespace Wrenfield::EventService
