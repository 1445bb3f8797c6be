// The deep-link configuration asset: any text reads as a configuration or is refused
// with a message.
#include "sdk/core/DeepLinkConfigObject.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto config = Wrenfield::DeepLinking::DeepLinkConfigObject::FromJson(std::string(fuzzing::Text(data, size)), &error);
    if (!config) FUZZ_CHECK(!error.empty());
    return 0;
}
