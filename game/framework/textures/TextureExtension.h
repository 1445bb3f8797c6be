// TextureExtension: scan-line flood fills on a texture's CPU pixels and a CPU rescale.
// The fills change the CPU copy only; call Apply() on the texture to show the change.
//
//   TextureExtension::FloodFillArea(*page, x, y, Color::Red());           // one colour's region
//   TextureExtension::FloodFillBorder(*page, x, y, fill, Color::Black());  // up to a border colour
//   std::array<TextureExtension::Point, 2> box;
//   auto mask = TextureExtension::FloodFillBorderGrayScale(*page, x, y, fill, 0.3f, box);
//   page->Apply();
//
// A fill refuses, with a logged error and nothing changed, a start point outside the
// texture, a texture wider or taller than 32767 pixels (points are 16-bit) and a texture
// that is not readable on the CPU.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"

namespace engine {
class Texture2D;
}

namespace TextureExtension {

struct Point {
    std::int16_t x = 0;
    std::int16_t y = 0;
    Point() = default;
    Point(int px, int py) : x(static_cast<std::int16_t>(px)), y(static_cast<std::int16_t>(py)) {}
};

inline constexpr int MAX_SIDE = 32767;

void FloodFillArea(engine::Texture2D& texture, int x, int y, const engine::Color& fill);
void FloodFillBorder(engine::Texture2D& texture, int x, int y, const engine::Color& fill,
                     const engine::Color& border);
// Fills up to pixels darker than `threshold` (grey 0.299 r + 0.587 g + 0.114 b) and returns
// the mask of filled pixels (opaque white, else transparent black); `points` gets the
// bounding box of the filled pixels, (10000, 10000) and (-10000, -10000) when none was.
// A refused fill returns an empty mask.
std::vector<engine::Color> FloodFillBorderGrayScale(engine::Texture2D& texture, int x, int y,
                                                    const engine::Color& fill, float threshold,
                                                    std::array<Point, 2>& points);

// A new texture of the given size sampled bilinearly from `source`; nullptr (logged) for
// a size below 1 or a source that is not readable.
std::shared_ptr<engine::Texture2D> ScaleTexture(const engine::Texture2D& source, int width, int height);

}  // namespace TextureExtension
