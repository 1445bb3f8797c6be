// Content files (every JSON file under assets/ is replayed through this target, beside its
// seeds): any text at a resource path reads as a document or is refused with a message,
// and a document that reads can be copied, printed and read back, which recurses as deep
// as the document is nested.
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/io/Files.h"
#include "engine/resources/Resources.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        fuzzing::QuietSetUp();
        engine::Resources::SetRoot(fuzzing::Scratch());
        return true;
    }();
    (void)ready;
    const std::string_view text = fuzzing::Text(data, size);
    engine::Resources::Release("data/fuzzed");
    FUZZ_CHECK(engine::Files::WriteText(fuzzing::Scratch() / "data" / "fuzzed.json", text));
    const auto document = engine::Resources::LoadJson("data/fuzzed");
    if (document) {
        const nlohmann::json copy = *document;
        FUZZ_CHECK(nlohmann::json::parse(copy.dump()) == *document);
    }
    engine::AudioClip::LoadList("data/fuzzed");
    return 0;
}
