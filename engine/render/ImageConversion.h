// ImageConversion: PNG encoding and decoding of RGBA8 pixels, through libpng.
//
//   std::vector<std::uint8_t> png = ImageConversion::EncodeToPNG(pixels, width, height);
//   DecodedImage image;
//   std::string error;
//   if (!ImageConversion::DecodePNG(bytes, image, &error)) Log::Error(error);
//
// Pixels are bottom row first (the engine's texture order); the PNG file is top row
// first, as every viewer expects, so both functions flip rows. Encoding keeps all four
// channels exactly, so pixels survive a round trip unchanged.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // bottom row first
};

class ImageConversion {
public:
    // An empty vector when there is nothing to encode or libpng fails (logged).
    static std::vector<std::uint8_t> EncodeToPNG(const Color32* pixels, int width, int height);
    static bool DecodePNG(std::span<const std::uint8_t> bytes, DecodedImage& out, std::string* error = nullptr);
    // Encodes and writes the whole file at once (replacing an earlier one).
    static bool WritePNG(const std::string& path, const Color32* pixels, int width, int height,
                         std::string* error = nullptr);
};

}  // namespace engine
