// EventCache: keeps the record of a mandatory event in the saved-data store until the
// service accepts it, so that every later attempt (in this run or the next) sends the
// record of the first attempt, first time stamp included.
//
//   std::string record = EventCache::TryGetCachedEvent(event);   // for mandatory events
//
// The key is "pellix_cached_event_" + the event name; a Success deletes it (a
// SuccessTrimmed keeps it).
#pragma once

#include <string>
#include <string_view>

namespace Wrenfield::EventService {

class PellixEvent;

class EventCache {
public:
    static constexpr const char* KEY_PREFIX = "pellix_cached_event_";

    static std::string Key(std::string_view eventName);
    static std::string TryGetCachedEvent(PellixEvent& event);
};

}  // namespace Wrenfield::EventService
