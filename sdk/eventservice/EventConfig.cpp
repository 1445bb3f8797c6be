/*
 * Turns a service rule into an object that decides whether an event may go out and answers lookups
 * of its custom parameters. CanSend is asked first, then UpdateStats is called for the event being
 * sent; it spends the quota and feeds the throttling, whose verdict CanSend sees next time through
 * en.
 */
#include "sdk/eventservice/EventConfig.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/text/Invariant.h"
#include "sdk/core/MathUtils.h"
#include "sdk/core/SDKDebug.h"
#include "sdk/eventservice/JsonField.h"
#include "sdk/eventservice/PellixEvent.h"
#include "sdk/eventservice/PellixWrapper.h"

namespace Wrenfield::EventService {

// Missing members keep defaults that block sending: en false and mts 0. An absent pr stays unset,
// and an entry that is no object still adds an empty pair.
EventConfig EventConfig::FromJson(const nlohmann::json& value) {
    EventConfig rule;
    if (!value.is_object()) throw nlohmann::json::type_error::create(302, "an event rule must be an object", &value);
    ReadField(value, "ev", rule.ev);
    ReadField(value, "en", rule.en);
    ReadField(value, "mts", rule.mts);
    ReadField(value, "mp", rule.mp);
    ReadField(value, "p", rule.p);
    auto pr = value.find("pr");
    if (pr != value.end() && pr->is_array()) {
        rule.pr.emplace();
        for (const auto& entry : *pr) {
            KeyValue pair;
            if (entry.is_object()) {
                ReadField(entry, "k", pair.k);
                ReadField(entry, "v", pair.v);
            }
            rule.pr->push_back(std::move(pair));
        }
    }
    return rule;
}

// The checks run from disabled to sampling to quota, and reason names the first that fails.
bool EventConfig::CanSend(double userPercentage, SendResult& reason) {
    reason = SendResult::Success;
    if (!en) {
        reason = eventThrottlingReached ? SendResult::FailedThrottleLimitsReached : SendResult::FailedEventDisabled;
        return false;
    }
    if (!CheckPercentage(userPercentage)) {
        reason = SendResult::FailedEventPercentage;
        return false;
    }
    if (CheckEventTrackCount()) return true;
    reason = SendResult::FailedEventTrackLimitsReached;
    return false;
}

bool EventConfig::CheckEventTrackCount() {
    if (mts < 0) return true;
    // The quota starts on first use: mts 3 sets 3 left, three sends bring it to 0, and the fourth
    // is refused.
    if (leftEvents == -1) leftEvents = mts;
    return leftEvents > 0;
}

// Call only after CanSend allowed the event: a decrement at 0 would give -1, which reads as not
// counted and restarts the quota.
void EventConfig::UpdateStats(const PellixEvent& event) {
    if (mts >= 0) {
        if (leftEvents == -1) leftEvents = mts;
        --leftEvents;
    }
    if (eventThrottlingEnabled) UpdateThrottling(event);
}

// Old entries leave before the count, which includes the new event. With window 10 and threshold
// 3, events at 1, 8 and 12 leave only 8 and 12 at time 12; one more at 13 makes three and switches
// the event off.
void EventConfig::UpdateThrottling(const PellixEvent& event) {
    lastEvents.push_back(event.realtimeSinceStartup);
    const double now = PellixWrapper::RealtimeSinceStartup();
    while (!lastEvents.empty() && lastEvents.front() + eventThrottlingWindow < now) lastEvents.pop_front();
    if (static_cast<std::int64_t>(lastEvents.size()) >= eventThrottlingThreshold) {
        en = false;
        eventThrottlingReached = true;
        SDKDebug::Log(SDKDebug::ServiceName::Pellix,
                      "EventConfig::UpdateThrottling(PellixEvent) - " + ev + " is banned for this session!");
    }
}

void EventConfig::SetThrottlingParameters(double window, std::int32_t threshold) {
    eventThrottlingWindow = window;
    eventThrottlingThreshold = threshold;
    eventThrottlingEnabled = true;
}

// With duplicate keys the first entry wins. The pointer refers into pr and holds only while pr is
// unchanged.
const KeyValue* EventConfig::Find(std::string_view key) const {
    if (!pr) return nullptr;
    auto it = std::find_if(pr->begin(), pr->end(), [key](const KeyValue& entry) { return entry.k == key; });
    return it == pr->end() ? nullptr : &*it;
}

std::string EventConfig::GetString(std::string_view key, std::string_view defaultValue) const {
    const KeyValue* entry = Find(key);
    return entry ? entry->v : std::string(defaultValue);
}

int EventConfig::GetInt(std::string_view key, int defaultValue) const {
    const KeyValue* entry = Find(key);
    int value = 0;
    if (entry && engine::text::TryParseInt(entry->v, value)) return value;
    return defaultValue;
}

float EventConfig::GetFloat(std::string_view key, float defaultValue) const {
    const KeyValue* entry = Find(key);
    return entry ? MathUtils::ParseFloat(entry->v, defaultValue) : defaultValue;
}

bool EventConfig::GetBool(std::string_view key) const {
    const KeyValue* entry = Find(key);
    if (!entry) return false;
    const std::string lower = engine::text::ToLowerInvariant(entry->v);
    return lower == "true" || lower == "t" || lower == "1";
}

}  // namespace Wrenfield::EventService
