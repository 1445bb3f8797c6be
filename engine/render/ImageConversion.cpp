#include "engine/render/ImageConversion.h"

#include <png.h>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {

std::vector<std::uint8_t> ImageConversion::EncodeToPNG(const Color32* pixels, int width, int height) {
    if (!pixels || width <= 0 || height <= 0) return {};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // Speed over size: no row filters and light compression, about ten times faster
    // than the default on a screen-sized picture for files a little larger.
    image.flags = PNG_IMAGE_FLAG_FAST;
    // A negative row stride makes libpng read our bottom-first rows top-first.
    const png_int_32 stride = -static_cast<png_int_32>(width * 4);
    // Room for the largest file this picture can make, so it is compressed once.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, stride, nullptr)) {
        Log::Error(std::string("PNG encoding failed: ") + image.message);
        return {};
    }
    bytes.resize(size);
    return bytes;
}

bool ImageConversion::DecodePNG(std::span<const std::uint8_t> bytes, DecodedImage& out, std::string* error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot decode PNG: " + why;
        png_image_free(&image);
        return false;
    };
    if (bytes.empty()) return fail("no data");
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return fail(image.message);
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
        return fail("unsupported size " + std::to_string(image.width) + "x" + std::to_string(image.height));
    }
    image.format = PNG_FORMAT_RGBA;
    DecodedImage decoded;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    decoded.pixels.resize(static_cast<std::size_t>(decoded.width) * decoded.height);
    const png_int_32 stride = -static_cast<png_int_32>(decoded.width * 4);
    if (!png_image_finish_read(&image, nullptr, decoded.pixels.data(), stride, nullptr)) {
        return fail(image.message);
    }
    out = std::move(decoded);
    return true;
}

bool ImageConversion::WritePNG(const std::string& path, const Color32* pixels, int width, int height,
                               std::string* error) {
    const std::vector<std::uint8_t> bytes = EncodeToPNG(pixels, width, height);
    if (bytes.empty()) {
        if (error) *error = "nothing to write to '" + path + "'";
        return false;
    }
    return Files::WriteBytes(path, bytes, error);
}

}  // namespace engine
