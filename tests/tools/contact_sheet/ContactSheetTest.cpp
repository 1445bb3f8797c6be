/*
 * Checks the contact sheet tool on small pictures made in memory, so that the expected sizes and
 * colours can be worked out by hand. Solid makes the pictures, the tool scales them, measures a
 * sheet or puts one together, and At and Same read single pixels back. Pixel rows are stored from
 * the bottom up, while the tests count from the top as a viewer does.
 */
#include <gtest/gtest.h>

#include "engine/render/Fonts.h"
#include "tools/contact_sheet/ContactSheet.h"

namespace {

using engine::Color32;
using engine::DecodedImage;

DecodedImage Solid(int width, int height, Color32 colour) {
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * height, colour);
    return image;
}

// Pixel at (x, y) counted from the top-left corner, as a viewer shows it.
Color32 At(const DecodedImage& image, int x, int yFromTop) {
    // With a height of 288, yFromTop 0 reads row 287, the last one stored. The cast comes first so
    // that the product is not worked out in int.
    return image.pixels[static_cast<std::size_t>(image.height - 1 - yFromTop) * image.width + x];
}

// Alpha is left out: the tests judge the visible colour alone.
bool Same(Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST(ContactSheet, ScalingAveragesAndKeepsTheAspect) {
    DecodedImage stripes = Solid(4, 8, {0, 0, 0, 255});
    // Columns 1 and 3 are coloured and 0 and 2 black, so each 2 by 2 block averages to half the
    // colour: (0 + 200) / 2 = 100, then 50 and 25.
    for (int y = 0; y < 8; ++y) stripes.pixels[y * 4 + 1] = stripes.pixels[y * 4 + 3] = {200, 100, 50, 255};
    const DecodedImage half = tools::ScaleToWidth(stripes, 2);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 4);
    EXPECT_TRUE(Same(half.pixels[0], {100, 50, 25, 255}));
    // An empty picture has no aspect to keep, so it has to come back empty instead of being scaled
    // up to 10.
    EXPECT_EQ(tools::ScaleToWidth(Solid(0, 0, {}), 10).width, 0);
}

// The size is known before the sheet is made, so a sheet too large to write is refused
// without first asking for gigabytes.
TEST(ContactSheet, TheSheetsSizeIsMeasuredBeforeItIsMade) {
    const tools::SheetLayout layout{.columns = 2, .thumbWidth = 60, .margin = 10, .labelSize = 12};
    const std::vector<tools::SheetEntry> shots = {{"a", Solid(120, 200, {})}, {"b", Solid(120, 200, {})}, {"c", Solid(120, 200, {})}};
    const tools::SheetSize size = tools::MeasureContactSheet(shots, layout);
    const DecodedImage sheet = tools::MakeContactSheet(shots, layout);
    EXPECT_EQ(size.width, sheet.width);
    EXPECT_EQ(size.height, sheet.height);
    // Three columns of 60000 pixels need at least 180000 across. This layout is measured and never
    // made.
    const tools::SheetSize huge = tools::MeasureContactSheet(shots, {.columns = 3, .thumbWidth = 60000});
    EXPECT_GT(huge.width, tools::MAX_SHEET_SIDE);
}

TEST(ContactSheet, PicturesSitInAGridWithTheirLabelsUnder) {
    const Color32 red{220, 30, 30, 255}, blue{30, 30, 220, 255}, green{30, 200, 60, 255};
    const tools::SheetLayout layout{.columns = 2, .thumbWidth = 60, .margin = 10, .labelSize = 12};
    const DecodedImage sheet = tools::MakeContactSheet(
        {{"Red", Solid(120, 200, red)}, {"Blue", Solid(120, 200, blue)}, {"Green", Solid(120, 200, green)}}, layout);

    // Two columns, two rows of 100-pixel thumbnails under which the labels sit.
    const int cellHeight = 100 + (12 * 2 + 5) + 10;
    // A column is 60 + 10 = 70 wide and a cell 100 + 29 + 10 = 139 high; one closing margin makes
    // the sheet 150 by 288.
    EXPECT_EQ(sheet.width, 2 * 70 + 10);
    EXPECT_EQ(sheet.height, 2 * cellHeight + 10);
    // The offsets 30 and 50 hit the middle of a 60 by 100 thumbnail; the second column starts at
    // 10 + 70 = 80.
    EXPECT_TRUE(Same(At(sheet, 10 + 30, 10 + 50), red));
    EXPECT_TRUE(Same(At(sheet, 80 + 30, 10 + 50), blue));
    EXPECT_TRUE(Same(At(sheet, 10 + 30, 10 + cellHeight + 50), green));
    EXPECT_TRUE(Same(At(sheet, 80 + 30, 10 + cellHeight + 50), {32, 36, 40, 255}));  // no fourth picture

    // The grid checks above need no font, so they still count on a machine without one.
    if (!engine::Fonts::Available()) GTEST_SKIP() << "no font: the labels are not drawn";
    int inked = 0;
    // Rows 110 to 138 are the band under the first picture. The background's red is 32, so a value
    // over 150 there is lettering.
    for (int y = 10 + 100; y < cellHeight; ++y) {
        for (int x = 10; x < 70; ++x) inked += At(sheet, x, y).r > 150 ? 1 : 0;
    }
    EXPECT_GT(inked, 10) << "the first label's text is drawn under its picture";
}

}  // namespace
