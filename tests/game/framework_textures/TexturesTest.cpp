/*
 * Checks the flood fills and the two rescalers on textures that are mostly drawn as text. Picture
 * turns rows of characters into a texture, a fill or scale call works on it, and Rows turns the
 * pixels back into text, so an expected result reads like the picture it came from. Text runs from
 * the top row down while y counts up from the bottom, so the coordinates given to a fill are
 * counted from the last row of the picture upwards. Refused calls are judged by what they log,
 * return or leave unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "game/framework/textures/TextureExtension.h"
#include "game/framework/textures/TextureScaler.h"
#include "tests/support/EngineFixture.h"

using engine::Color;
using engine::Texture2D;
using TextureExtension::Point;

namespace {

// A texture drawn from rows of characters, top row first: '.' white, '#' black, 'r' red,
// 'g' mid grey.
std::shared_ptr<Texture2D> Picture(std::initializer_list<std::string> rows) {
    // The width comes from the first row, so there must be at least one row and the others must be
    // as long as it. A character without a colour of its own is drawn white.
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows.begin()->size());
    auto texture = std::make_shared<Texture2D>(w, h);
    int y = h - 1;
    for (const std::string& row : rows) {
        for (int x = 0; x < w; ++x) {
            const char c = row[x];
            texture->SetPixel(x, y, c == '#' ? Color::Black() : c == 'r' ? Color::Red()
                                             : c == 'g' ? Color(0.5f, 0.5f, 0.5f, 1) : Color::White());
        }
        --y;
    }
    return texture;
}

// The picture back as rows of characters: '.' white, '#' black, 'r' red, 'b' blue.
std::string Rows(const Texture2D& texture) {
    std::string out;
    for (int y = texture.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < texture.Width(); ++x) {
            const engine::Color32 c = texture.RawPixels()[x + y * texture.Width()];
            // The order matters: white also has blue and red at 255, so it must be ruled out
            // before the single-channel tests. A red value between 0 and 255 prints as 'g', which
            // is how mid grey comes back.
            out += c.r == 255 && c.g == 255 ? '.' : c.b == 255 ? 'b' : c.r == 255 ? 'r' : c.r == 0 ? '#' : 'g';
        }
        out += '\n';
    }
    return out;
}

// Picture has no character for blue, so a 'b' in these results can only come from a fill.
const Color BLUE = Color::Blue();

class TexturesTest : public testing_support::EngineTest {};

TEST_F(TexturesTest, AreaFillStaysInsideItsRegion) {
    auto texture = Picture({"..#..",
                            "..#..",
                            "###..",
                            "....."});
    TextureExtension::FloodFillArea(*texture, 0, 3, BLUE);  // top-left corner
    EXPECT_EQ(Rows(*texture), "bb#..\nbb#..\n###..\n.....\n");
    TextureExtension::FloodFillArea(*texture, 4, 0, BLUE);  // the region wrapping around
    EXPECT_EQ(Rows(*texture), "bb#bb\nbb#bb\n###bb\nbbbbb\n");
}

TEST_F(TexturesTest, AreaFillOfOneColourFillsAllAndTheSameColourChangesNothing) {
    auto texture = Picture({"....", "....", "...."});
    TextureExtension::FloodFillArea(*texture, 1, 1, BLUE);
    EXPECT_EQ(Rows(*texture), "bbbb\nbbbb\nbbbb\n");
    auto same = Picture({"..#", "#.."});
    // (0, 0) is the '#' at the left of the bottom row, so the new colour equals the one it would
    // replace.
    TextureExtension::FloodFillArea(*same, 0, 0, Color::Black());
    EXPECT_EQ(Rows(*same), "..#\n#..\n");
}

// Unlike the area fill, this one does not compare with the colour it started on: the red pixels
// turn blue along with the white one, and black alone holds it back.
TEST_F(TexturesTest, BorderFillStopsOnlyAtTheBorderColour) {
    auto texture = Picture({".r#..",
                            "rr#..",
                            "###.."});
    TextureExtension::FloodFillBorder(*texture, 0, 2, BLUE, Color::Black());
    EXPECT_EQ(Rows(*texture), "bb#..\nbb#..\n###..\n");
    TextureExtension::FloodFillBorder(*texture, 2, 2, BLUE, Color::Black());  // starts on the border
    EXPECT_EQ(Rows(*texture), "bb#..\nbb#..\n###..\n");
}

TEST_F(TexturesTest, GreyFillMasksAndBoundsWhatItFilled) {
    auto texture = Picture({"#g#..",
                            "#.#..",
                            "#...#"});
    std::array<Point, 2> box;
    // The threshold is the grey pixel's own value: never queued from the row below it.
    const Color grey = texture->GetPixel(1, 2);
    const float threshold = 0.299f * grey.r + 0.587f * grey.g + 0.114f * grey.b;
    // The fill climbs from (1, 0) to (1, 1) and stops below the grey pixel, whose brightness
    // equals the threshold. The single-row picture further down gives the opposite result at the
    // same threshold, because there the grey pixel is reached sideways. The two cases together pin
    // down how equality is treated in both directions.
    auto mask = TextureExtension::FloodFillBorderGrayScale(*texture, 1, 0, BLUE, threshold, box);
    EXPECT_EQ(Rows(*texture), "#g#bb\n#b#bb\n#bbb#\n");
    // The mask has one entry per pixel, 5 * 3 = 15, stored at x + y * width.
    ASSERT_EQ(mask.size(), 15u);
    EXPECT_EQ(mask[1 + 1 * 5], Color(1, 1, 1, 1));
    EXPECT_EQ(mask[1 + 2 * 5], Color(0, 0, 0, 0));  // the grey pixel
    EXPECT_EQ(mask[0], Color(0, 0, 0, 0));
    // box[0] is the lowest x and y filled and box[1] the highest, both inclusive: columns 1 to 4,
    // rows 0 to 2.
    EXPECT_EQ(box[0].x, 1);
    EXPECT_EQ(box[0].y, 0);
    EXPECT_EQ(box[1].x, 4);
    EXPECT_EQ(box[1].y, 2);

    auto row = Picture({".g.#"});
    TextureExtension::FloodFillBorderGrayScale(*row, 0, 0, BLUE, threshold, box);
    EXPECT_EQ(Rows(*row), "bbb#\n");  // reached along its row: filled

    // The box still holds the corners of the previous fill, so 10000 and -10000 show that the call
    // resets it. With nothing filled, the low corner stays above the high one, which marks the box
    // as empty.
    mask = TextureExtension::FloodFillBorderGrayScale(*texture, 0, 0, BLUE, 0.5f, box);  // on a dark pixel
    EXPECT_EQ(box[0].x, 10000);
    EXPECT_EQ(box[1].y, -10000);
    for (const Color& c : mask) EXPECT_EQ(c, Color(0, 0, 0, 0));
}

TEST_F(TexturesTest, FillsRefuseBadStartsAndTexturesWithALoggedError) {
    auto texture = Picture({"...", "..."});
    const std::string before = Rows(*texture);
    auto locked = Picture({".."});
    locked->Apply(false, true);  // no longer readable

    engine::LogCapture capture(engine::LogCapture::Quiet);
    std::array<Point, 2> box;
    // The picture is 3 by 2, so x = 3 is just past the right edge and y = -1 just below the
    // bottom. Three bad starts and one unreadable texture make the four errors. The refused grey
    // fill returns an empty mask, yet it still sets the box to its empty values.
    TextureExtension::FloodFillArea(*texture, 3, 0, BLUE);
    TextureExtension::FloodFillBorder(*texture, 0, -1, BLUE, Color::Black());
    EXPECT_TRUE(TextureExtension::FloodFillBorderGrayScale(*texture, -5, 40000, BLUE, 0.5f, box).empty());
    TextureExtension::FloodFillArea(*locked, 0, 0, BLUE);
    EXPECT_EQ(capture.Count(engine::LogType::Error), 4u);
    EXPECT_TRUE(capture.Mentions("outside the texture"));
    EXPECT_EQ(Rows(*texture), before);
    EXPECT_EQ(box[0].x, 10000);
}

TEST_F(TexturesTest, ScalerRoundsDownToMultiplesOfFour) {
    auto texture = std::make_shared<Texture2D>(2002, 1406);
    for (auto& pixel : texture->MutableRawPixels()) pixel = {200, 40, 40, 255};
    // 1001 falls to 1000 and 703 to 700. The source is one flat colour, so filtering must give 200
    // again at the centre pixel.
    ASSERT_TRUE(TextureScaler::Scale(*texture, 1001, 703, engine::FilterMode::Bilinear));
    EXPECT_EQ(texture->Width(), 1000);
    EXPECT_EQ(texture->Height(), 700);
    EXPECT_EQ(texture->GetFilterMode(), engine::FilterMode::Bilinear);
    EXPECT_EQ(texture->RawPixels()[500 + 350 * 1000].r, 200);

    engine::LogCapture capture(engine::LogCapture::Quiet);
    // A width of 3 rounds down to 0, so the call is refused and the texture keeps its size.
    EXPECT_FALSE(TextureScaler::Scale(*texture, 3, 100, engine::FilterMode::Point));
    EXPECT_EQ(texture->Width(), 1000);
}

TEST_F(TexturesTest, CpuRescaleSamplesTheSource) {
    auto source = Picture({"##..",
                           "##.."});
    // Going from 4 by 2 to 2 by 1, one pixel stands for two black columns and the other for two
    // white ones. The bound on the light pixel is loose, so a sampler that blends in some black
    // still passes.
    auto scaled = TextureExtension::ScaleTexture(*source, 2, 1);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->Width(), 2);
    EXPECT_EQ(scaled->RawPixels()[0].r, 0);      // left half black
    EXPECT_GT(scaled->RawPixels()[1].r, 100);    // right half light
    engine::LogCapture capture(engine::LogCapture::Quiet);
    EXPECT_EQ(TextureExtension::ScaleTexture(*source, 0, 5), nullptr);
}

}  // namespace
