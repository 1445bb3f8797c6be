// ContactSheet: screenshots scaled down side by side in a grid, each with its label
// under it, on a dark ground: one picture that shows a whole play session.
//
//   std::vector<SheetEntry> shots = {{"Start menu", startImage}, {"Main room", roomImage}};
//   engine::DecodedImage sheet = MakeContactSheet(shots, {.columns = 2});
//   engine::ImageConversion::WritePNG("sheet.png", sheet.pixels.data(), sheet.width, sheet.height);
#pragma once

#include <string>
#include <vector>

#include "engine/render/ImageConversion.h"

namespace tools {

struct SheetEntry {
    std::string label;
    engine::DecodedImage image;
};

struct SheetLayout {
    int columns = 3;
    int thumbWidth = 270;  // pixels; each picture keeps its aspect
    int margin = 16;
    int labelSize = 20;    // pixel size of the label text
};

// An empty image (0 x 0) for no entries; pictures without pixels leave a blank cell.
engine::DecodedImage MakeContactSheet(const std::vector<SheetEntry>& entries, const SheetLayout& layout);

// The width and height MakeContactSheet would give, without making it.
struct SheetSize {
    long long width = 0;
    long long height = 0;
};
SheetSize MeasureContactSheet(const std::vector<SheetEntry>& entries, const SheetLayout& layout);
// The largest sheet a PNG is written for, per side and in all (a bigger one would need
// gigabytes and most viewers refuse it).
inline constexpr long long MAX_SHEET_SIDE = 32000;
inline constexpr long long MAX_SHEET_PIXELS = 200'000'000;

// The picture scaled to `width` pixels across by averaging the source pixels under
// each target pixel (box filter); the height follows the aspect, at least 1.
engine::DecodedImage ScaleToWidth(const engine::DecodedImage& image, int width);

// A command-line count: the whole text is a decimal number above zero.
bool ParsePositiveCount(const char* text, int& out);

}  // namespace tools
