/*
 * Builds one image out of many: pictures are scaled to a common width, laid out in a grid row by
 * row and given a centred label underneath. MakeContactSheet takes the cell height from the
 * tallest thumbnail, then pastes each picture and label, clipping at the sheet's edges.
 * MeasureContactSheet repeats the same arithmetic in 64 bits without creating pixels, so the two
 * must be changed together. Images store their bottom row first, while layout positions count from
 * the top.
 */
#include "tools/contact_sheet/ContactSheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/render/TextRaster.h"

namespace tools {
namespace {

constexpr engine::Color32 GROUND{32, 36, 40, 255};
constexpr engine::Color32 LABEL_INK{236, 238, 240, 255};

engine::Color32 Blend(engine::Color32 under, engine::Color32 over, int coverage) {
    // Adding 127 rounds to the nearest value. Coverage 0 keeps a and 255 gives b exactly; for a =
    // 32, b = 236 and coverage 128 the result is 34399 / 255 = 134.
    auto mix = [coverage](int a, int b) { return static_cast<std::uint8_t>((a * (255 - coverage) + b * coverage + 127) / 255); };
    return {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b), 255};
}

// Rows are bottom first: `top` counts from the sheet's top edge.
void Paste(engine::DecodedImage& sheet, const engine::DecodedImage& picture, int left, int top) {
    for (int y = 0; y < picture.height; ++y) {
        // Turns a distance from the top into a bottom-first row. With a sheet 100 high, a picture
        // 10 high and top 5, picture row 0 lands on row 85 and row 9 on row 94.
        const int sheetRow = sheet.height - 1 - (top + (picture.height - 1 - y));
        if (sheetRow < 0 || sheetRow >= sheet.height) continue;
        for (int x = 0; x < picture.width; ++x) {
            const int sheetX = left + x;
            if (sheetX < 0 || sheetX >= sheet.width) continue;
            const engine::Color32 p = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
            engine::Color32& out = sheet.pixels[static_cast<std::size_t>(sheetRow) * sheet.width + sheetX];
            out = Blend(out, p, p.a);
        }
    }
}

void DrawLabel(engine::DecodedImage& sheet, const std::string& text, int size, int centreX, int top, int maxWidth) {
    auto label = engine::TextRaster::Label(text, size, true, maxWidth, engine::TextAlign::Center);
    if (!label) return;
    const int left = centreX - label->width / 2;
    for (int y = 0; y < label->height; ++y) {
        const int sheetRow = sheet.height - 1 - (top + y);  // the bitmap is top row first
        if (sheetRow < 0 || sheetRow >= sheet.height) continue;
        for (int x = 0; x < label->width; ++x) {
            const int sheetX = left + x;
            if (sheetX < 0 || sheetX >= sheet.width) continue;
            const int coverage = label->alpha[static_cast<std::size_t>(y) * label->width + x];
            engine::Color32& out = sheet.pixels[static_cast<std::size_t>(sheetRow) * sheet.width + sheetX];
            out = Blend(out, LABEL_INK, coverage);
        }
    }
}

}  // namespace

engine::DecodedImage ScaleToWidth(const engine::DecodedImage& image, int width) {
    engine::DecodedImage out;
    // Without a usable size there is nothing to sample, and the ratios below would divide by zero.
    if (image.width <= 0 || image.height <= 0 || width <= 0) return out;
    out.width = width;
    // Keeps the proportions, so 300 by 200 at width 120 becomes 80 high. The minimum of 1 keeps a
    // very wide picture from vanishing.
    out.height = std::max(1, static_cast<int>(std::lround(static_cast<double>(image.height) * width / image.width)));
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    const double sx = static_cast<double>(image.width) / out.width;
    const double sy = static_cast<double>(image.height) / out.height;
    for (int y = 0; y < out.height; ++y) {
        const int y0 = static_cast<int>(y * sy);
        const int y1 = std::max(y0 + 1, std::min(image.height, static_cast<int>(std::ceil((y + 1) * sy))));
        for (int x = 0; x < out.width; ++x) {
            // Each output pixel averages the source pixels it touches, even partly. Going from 5
            // wide to 2, the step is 2.5: pixel 0 takes columns 0 to 2 and pixel 1 takes 2 to 4,
            // so column 2 counts in both. When enlarging, the range still holds one column, which
            // keeps n above zero.
            const int x0 = static_cast<int>(x * sx);
            const int x1 = std::max(x0 + 1, std::min(image.width, static_cast<int>(std::ceil((x + 1) * sx))));
            unsigned r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int yy = y0; yy < y1; ++yy) {
                for (int xx = x0; xx < x1; ++xx) {
                    const engine::Color32 p = image.pixels[static_cast<std::size_t>(yy) * image.width + xx];
                    r += p.r, g += p.g, b += p.b, a += p.a, ++n;
                }
            }
            // Adding n / 2 rounds to the nearest value: a sum of 7 over 4 pixels gives 9 / 4 = 2,
            // not 1.
            out.pixels[static_cast<std::size_t>(y) * out.width + x] = {
                static_cast<std::uint8_t>((r + n / 2) / n), static_cast<std::uint8_t>((g + n / 2) / n),
                static_cast<std::uint8_t>((b + n / 2) / n), static_cast<std::uint8_t>((a + n / 2) / n)};
        }
    }
    return out;
}

SheetSize MeasureContactSheet(const std::vector<SheetEntry>& entries, const SheetLayout& layout) {
    if (entries.empty() || layout.thumbWidth <= 0) return {};
    // At least one column, and no more than there are entries: 3 entries with 8 columns asked for
    // make a sheet 3 wide.
    const long long columns = std::clamp(layout.columns, 1, static_cast<int>(entries.size()));
    // Rounds up so that a part-filled last row counts: 7 entries in 3 columns need 3 rows.
    const long long rows = (static_cast<long long>(entries.size()) + columns - 1) / columns;
    long long thumbHeight = 1;
    for (const SheetEntry& e : entries) {
        // An image without a size leaves the height at its minimum, as the empty result of
        // ScaleToWidth does in MakeContactSheet.
        if (e.image.width <= 0 || e.image.height <= 0) continue;
        thumbHeight = std::max(thumbHeight, std::max(1LL, std::llround(static_cast<double>(e.image.height) * layout.thumbWidth / e.image.width)));
    }
    const long long labelHeight = layout.labelSize * 2LL + layout.margin / 2;
    // There is one margin more than there are columns or rows: 3 columns of 100 with margin 10
    // give 3 * 110 + 10 = 340.
    return {columns * (layout.thumbWidth + static_cast<long long>(layout.margin)) + layout.margin,
            rows * (thumbHeight + labelHeight + layout.margin) + layout.margin};
}

engine::DecodedImage MakeContactSheet(const std::vector<SheetEntry>& entries, const SheetLayout& layout) {
    engine::DecodedImage sheet;
    if (entries.empty()) return sheet;
    const int columns = std::clamp(layout.columns, 1, static_cast<int>(entries.size()));
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;

    std::vector<engine::DecodedImage> thumbs;
    int thumbHeight = 1;
    for (const SheetEntry& e : entries) {
        thumbs.push_back(ScaleToWidth(e.image, layout.thumbWidth));
        thumbHeight = std::max(thumbHeight, thumbs.back().height);
    }
    const int labelHeight = layout.labelSize * 2 + layout.margin / 2;
    const int cellWidth = layout.thumbWidth + layout.margin;
    const int cellHeight = thumbHeight + labelHeight + layout.margin;
    sheet.width = columns * cellWidth + layout.margin;
    sheet.height = rows * cellHeight + layout.margin;
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height, GROUND);

    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Fills from left to right, then downwards: with 3 columns, entry 4 goes to column 1 of
        // row 1.
        const int left = layout.margin + static_cast<int>(i % columns) * cellWidth;
        const int top = layout.margin + static_cast<int>(i / columns) * cellHeight;
        Paste(sheet, thumbs[i], left, top);
        // Placed below the tallest thumbnail and not below this one, so the labels of a row line
        // up.
        DrawLabel(sheet, entries[i].label, layout.labelSize, left + layout.thumbWidth / 2,
                  top + thumbHeight + layout.margin / 2, layout.thumbWidth);
    }
    return sheet;
}

// The whole text must be a number above zero. "12x" fails because characters are left over, an
// empty or overflowing text fails in from_chars, and "0" and "-3" fail the last test. A false
// result can still have changed out, as "12x" stores 12.
bool ParsePositiveCount(const char* text, int& out) {
    const std::string s(text);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out > 0;
}

}  // namespace tools
