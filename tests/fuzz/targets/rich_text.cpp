// Rich-text tags in shown texts: any text (any bytes, any tags) gives styled characters,
// each pointing into the text.
#include "engine/text/RichText.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzing::Text(data, size);
    std::vector<engine::StyledChar> out;
    for (const bool rich : {true, false}) {
        engine::ParseRichText(text, engine::RichTextBase{}, rich, out);
        FUZZ_CHECK(out.size() <= text.size());
        for (const auto& ch : out) FUZZ_CHECK(ch.sourceIndex >= 0 && static_cast<std::size_t>(ch.sourceIndex) < text.size());
    }
    return 0;
}
