// The analytics service's configuration and event rules: any answer reads as rules or
// is refused with a message, and every rule answers its questions.
#include "sdk/eventservice/PellixConfig.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Wrenfield::EventService;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto config = PellixConfig::Parse(fuzzing::Text(data, size), &error);
    if (!config) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    config->UpdateEventThrottling();
    (void)config->IsValid();
    for (auto* rules : {&config->defaultEvents, &config->customEvents}) {
        if (!*rules) continue;
        for (EventConfig& rule : **rules) {
            SendResult reason;
            (void)rule.CanSend(0.5, reason);
            (void)rule.CheckEventTrackCount();
            if (!rule.pr) continue;
            for (const KeyValue& entry : *rule.pr) {
                (void)rule.GetInt(entry.k, 0);
                (void)rule.GetFloat(entry.k, 0.0f);
                (void)rule.GetBool(entry.k);
            }
        }
    }
    return 0;
}
