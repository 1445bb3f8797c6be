// Analytics event records: texts from anywhere (names, ids, parameters) always make a
// record that is one JSON object, and a kept record read back from the saved data is
// used only when it is one.
//
// Input: lines "event name", "country", "device id", then "key=value" parameter lines ("key" alone: no value);
// a line "--" ends them and the rest is the record kept from an earlier run.
#include <nlohmann/json.hpp>

#include "sdk/core/SavedData.h"
#include "sdk/eventservice/EventCache.h"
#include "sdk/eventservice/PellixEvent.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Wrenfield::EventService;
using Wrenfield::SavedData;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = fuzzing::SavedDataSetUp();
    (void)ready;
    std::string_view text = fuzzing::Text(data, size);
    std::string_view kept;
    if (const auto cut = text.find("\n--\n"); cut != std::string_view::npos) {
        kept = text.substr(cut + 4);
        text = text.substr(0, cut);
    }
    const auto lines = fuzzing::Split(text, '\n', 1000);

    PellixEvent event;
    event.eventName = std::string(lines[0]);
    if (lines.size() > 1) event.country = std::string(lines[1]);
    if (lines.size() > 2) event.deviceID = std::string(lines[2]);
    PellixEvent::Dictionary parameters;
    for (std::size_t i = 3; i < lines.size(); ++i) {
        const auto pair = fuzzing::Split(lines[i], '=', 2);
        parameters.emplace_back(std::string(pair[0]),
                                pair.size() > 1 ? std::optional<std::string>(pair[1]) : std::nullopt);
    }
    event.SetEventParameters(&parameters);
    FUZZ_CHECK(nlohmann::json::accept(event.ToJson()));

    const std::string key = EventCache::Key(event.eventName.value_or(""));
    if (!kept.empty()) SavedData::SetJSON(key, kept);
    const std::string record = EventCache::TryGetCachedEvent(event);
    FUZZ_CHECK(nlohmann::json::accept(record) && record.front() == '{');
    SavedData::DeleteKey(key);
    return 0;
}
