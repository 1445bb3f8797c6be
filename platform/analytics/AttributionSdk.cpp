/*
 * Keeps one process-wide attribution record in memory: global properties by key, and events in the
 * order they were reported. Instance gives null while the SDK is marked unavailable, so callers
 * must check it.
 */
#include "platform/analytics/AttributionSdk.h"

namespace platform::analytics {
namespace {

struct Holder {
    AttributionSdk sdk;
    bool available = true;
};

Holder& State() {
    static Holder holder;
    return holder;
}

}  // namespace

AttributionSdk* AttributionSdk::Instance() { return State().available ? &State().sdk : nullptr; }
void AttributionSdk::SetAvailable(bool available) { State().available = available; }
// Assigns over the holder in place: earlier Instance pointers stay valid but see fresh contents,
// and availability returns to true.
void AttributionSdk::Reset() { State() = Holder{}; }

bool AttributionSdk::SetGlobalProperty(const std::string& key, const std::string& value, bool overrideExisting) {
    auto [it, fresh] = globalProperties_.try_emplace(key, value);
    // An existing key keeps its value and the call returns false unless overriding is allowed.
    if (!fresh && !overrideExisting) return false;
    it->second = value;
    return true;
}

void AttributionSdk::Event(const std::string& name, std::map<std::string, std::string> attributes) {
    if (stopped_) return;
    events_.push_back({name, std::move(attributes)});
}

std::optional<std::string> AttributionSdk::GlobalProperty(std::string_view key) const {
    auto it = globalProperties_.find(key);
    return it == globalProperties_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::vector<AttributionEvent> AttributionSdk::EventsNamed(std::string_view name) const {
    std::vector<AttributionEvent> named;
    for (const auto& event : events_) {
        if (event.name == name) named.push_back(event);
    }
    return named;
}

}  // namespace platform::analytics
