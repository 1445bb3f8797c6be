#include "sdk/eventservice/EventCache.h"

#include <nlohmann/json.hpp>

#include "sdk/core/SavedData.h"
#include "sdk/eventservice/PellixEvent.h"

namespace Wrenfield::EventService {

std::string EventCache::Key(std::string_view eventName) { return std::string(KEY_PREFIX).append(eventName); }

std::string EventCache::TryGetCachedEvent(PellixEvent& event) {
    const std::string key = Key(event.eventName.value_or(""));
    event.AddResultAction([key](SendResult result) {
        if (result == SendResult::Success) SavedData::DeleteKey(key);
    });
    std::string cached = SavedData::GetJSON(key);
    // A kept record that is no JSON object (written by a client that did not escape its
    // texts) would break every batch it joins: it is replaced by a fresh one.
    if (!cached.empty() && nlohmann::json::accept(cached) && cached.front() == '{') return cached;
    std::string record = event.ToJson();
    SavedData::SetJSON(key, record);
    return record;
}

}  // namespace Wrenfield::EventService
