// Animator controller files (content): any text reads as a controller or is refused
// with a message.
#include "engine/animator/AnimatorController.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    if (!engine::AnimatorController::Parse(fuzzing::Text(data, size), &error)) FUZZ_CHECK(!error.empty());
    return 0;
}
