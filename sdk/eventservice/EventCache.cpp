#include "sdk/eventservice/EventCache.h"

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
    if (!cached.empty()) return cached;
    std::string record = event.ToJson();
    SavedData::SetJSON(key, record);
    return record;
}

}  // namespace Wrenfield::EventService
