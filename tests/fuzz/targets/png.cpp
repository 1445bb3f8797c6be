// PNG images (textures read from files): any bytes decode to an image of the size they
// claim or fail with a message.
#include "engine/render/ImageConversion.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::DecodedImage image;
    std::string error;
    if (engine::ImageConversion::DecodePNG({data, size}, image, &error)) {
        FUZZ_CHECK(image.width > 0 && image.height > 0);
        FUZZ_CHECK(image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    } else {
        FUZZ_CHECK(!error.empty());
    }
    return 0;
}
