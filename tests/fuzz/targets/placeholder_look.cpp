// Placeholder looks (content files): any text reads as a look or is refused with a message.
#include <nlohmann/json.hpp>

#include "engine/render/PlaceholderLook.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = nlohmann::json::parse(fuzzing::Text(data, size), nullptr, false);
    if (json.is_discarded()) return 0;
    std::string error;
    if (!engine::PlaceholderLook::FromJson(json, &error)) FUZZ_CHECK(!error.empty());
    return 0;
}
