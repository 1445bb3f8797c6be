// The install referrer (a store's text and the records kept of it): any text reads or is
// refused, and what reads writes back to JSON that reads the same.
#include "sdk/core/InstallRefererData.h"
#include "sdk/core/InstallTrackerData.h"
#include "tests/fuzz/FuzzSupport.h"


using Wrenfield::InstallTrackerData;

// The same text is tried three ways: as a raw referrer string, as the JSON of a kept referrer, and
// as install tracker data, built from its lines or read as a list.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzzing::Text(data, size));

    const InstallRefererData fromReferrer{std::optional<std::string>(text)};
    (void)fromReferrer.ToString();
    if (const auto referrer = InstallRefererData::FromJson(text)) {
        const auto again = InstallRefererData::FromJson(referrer->ToJson());
        FUZZ_CHECK(again && again->name == referrer->name && again->medium == referrer->medium &&
                   again->source == referrer->source);
    }

    // The limit of 3 leaves later newlines in the last piece: "a\nb\nc\nd" gives "a", "b" and
    // "c\nd". The first piece is read unchecked, so Split must return one even for empty input.
    const auto pieces = fuzzing::Split(text, '\n', 3);
    const InstallTrackerData made(std::string(pieces[0]), pieces.size() > 1 ? std::string(pieces[1]) : "",
                                  pieces.size() > 2 ? std::string(pieces[2]) : "");
    // parse throws on malformed text, so a ToJson that escapes badly ends the run before FromJson
    // is asked.
    FUZZ_CHECK(InstallTrackerData::FromJson(nlohmann::json::parse(made.ToJson())));

    if (const auto list = InstallTrackerData::ListFromJson(text)) {
        for (const InstallTrackerData& record : *list) {
            (void)record.SourceBundleId();
            (void)record.SourceVersion();
            (void)record.SourceABTestVariantId();
            const auto again = InstallTrackerData::FromJson(nlohmann::json::parse(record.ToJson()));
            FUZZ_CHECK(again && again->ToJson() == record.ToJson());
        }
    }
    return 0;
}
