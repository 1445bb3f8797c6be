/*
 * Checks how textures store, encode, filter and copy pixels. A Texture2D keeps two sets of pixels:
 * edits go to the raw set, which GetPixel() and EncodeToPNG() read, and Apply() carries them over
 * to the drawn set, which Sample() reads. Pixel arrays run left to right from the bottom row up. A
 * failed load or resize returns false and leaves the texture as it was.
 */
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderFixture.h"

namespace render_test {
namespace {

TEST(TextureTest, FloodFillSizedTextureRoundTripsThroughPngUnchanged) {
    // A drawing canvas: every channel value in use, translucent and fully clear texels.
    Texture2D canvas(1024, 768);
    auto& pixels = canvas.MutableRawPixels();
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Multiplying by an odd number and keeping 32 bits gives a different value for each index;
        // its four bytes become r, g, b and a.
        const auto v = static_cast<std::uint32_t>(i * 2654435761u);
        pixels[i] = Color32(static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24));
    }
    // The loop left index 0 all zero. A colour with zero alpha goes there instead, to show that
    // the round trip keeps colour even where a texel is fully clear.
    pixels[0] = Color32(10, 20, 30, 0);
    canvas.Apply();
    const std::vector<std::uint8_t> png = canvas.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    // Starts at another size to show that LoadImage() takes the size from the image.
    Texture2D loaded(2, 2);
    ASSERT_TRUE(loaded.LoadImage(png));
    EXPECT_EQ(loaded.Width(), 1024);
    EXPECT_EQ(loaded.Height(), 768);
    EXPECT_TRUE(loaded.RawPixels() == canvas.RawPixels());
    // Apply() was not called on this texture: LoadImage() fills the drawn pixels as well.
    EXPECT_TRUE(loaded.DrawnPixels() == canvas.RawPixels());
}

TEST(TextureTest, PngRowsAreTopFirstInTheFile) {
    Texture2D t(1, 2);
    t.SetPixel(0, 0, Color::Red());   // bottom
    t.SetPixel(0, 1, Color::Blue());  // top
    // Encoding reads the raw pixels, so no Apply() is needed before it.
    const auto png = t.EncodeToPNG();
    DecodedImage image;
    ASSERT_TRUE(ImageConversion::DecodePNG(png, image));
    EXPECT_EQ(image.pixels[0], Color32(Color::Red()));  // decoding flips back to bottom first
}

TEST(TextureTest, BadPngLeavesTheTextureAsItWas) {
    LogCapture log(LogCapture::Quiet);
    Texture2D t(3, 3);
    t.SetPixel(1, 1, Color::Green());
    t.Apply();
    // No bytes at all, too few bytes, and a PNG start that breaks off after ten bytes.
    const std::vector<std::uint8_t> cases[] = {{}, {1, 2, 3}, {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0}};
    for (const auto& bytes : cases) {
        EXPECT_FALSE(t.LoadImage(bytes));
        EXPECT_EQ(t.Width(), 3);
        EXPECT_EQ(t.GetPixel(1, 1), Color::Green());
    }
}

TEST(TextureTest, PixelsChangeDrawingOnlyAfterApply) {
    Texture2D t(2, 2);
    // Point filtering returns one texel unblended, so sampling at (0.1, 0.1) gives exactly texel
    // (0, 0).
    t.SetFilterMode(FilterMode::Point);
    t.SetPixel(0, 0, Color::Red());
    EXPECT_EQ(t.GetPixel(0, 0), Color::Red());
    EXPECT_NE(t.Sample(0.1f, 0.1f), Color32(Color::Red()));
    t.Apply();
    EXPECT_EQ(t.Sample(0.1f, 0.1f), Color32(Color::Red()));
    EXPECT_FALSE(t.SetPixels(std::vector<Color>(3)));  // wrong count is refused
}

TEST(TextureTest, BilinearSampleBlendsNeighbours) {
    Texture2D t(2, 1);
    t.SetPixel(0, 0, Color::Black());
    t.SetPixel(1, 0, Color::White());
    // In a texture two texels wide the centres lie at u = 0.25 and 0.75, so 0.5 is an even mix of
    // black and white.
    const Color mid = t.GetPixelBilinear(0.5f, 0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 0.01f);
    EXPECT_EQ(t.GetPixelBilinear(0.25f, 0.5f), Color::Black());  // on a texel centre, clamped
}

TEST(TextureTest, ResizeClearsAndRefusesBadSizes) {
    LogCapture log(LogCapture::Quiet);
    Texture2D t(2, 2);
    t.SetPixel(0, 0, Color::Red());
    ASSERT_TRUE(t.Reinitialize(4, 3));
    EXPECT_EQ(t.GetPixels().size(), 12u);
    EXPECT_EQ(t.GetPixel(0, 0), Color::Clear());
    EXPECT_FALSE(t.Reinitialize(0, 5));
    EXPECT_FALSE(t.Reinitialize(-1, 5));
    // The two refused sizes must leave the 4 x 3 texture in place.
    EXPECT_EQ(t.Width(), 4);
}

TEST(GraphicsTest, BlitResamplesWithTheSourcesFilter) {
    Texture2D source(2, 2);
    source.SetPixel(0, 0, Color::Red());
    source.SetPixel(1, 0, Color::Green());
    source.SetPixel(0, 1, Color::Blue());
    source.SetPixel(1, 1, Color(1, 1, 1, 0.5f));
    source.Apply();
    source.SetFilterMode(FilterMode::Point);
    RenderTexture target(4, 4);
    target.Clear(Color::Clear());
    // Each source texel fills a 2 x 2 block of the target. With four pixels to a row, the corners
    // checked below are indexes 0, 3, 12 and 15.
    Graphics::Blit(source, target);
    const auto& px = target.DrawnPixels();
    EXPECT_EQ(px[0], Color32(Color::Red()));            // bottom-left quarter
    EXPECT_EQ(px[3], Color32(Color::Green()));          // bottom-right
    EXPECT_EQ(px[12], Color32(Color::Blue()));          // top-left
    EXPECT_EQ(px[15], Color32(255, 255, 255, 128));     // translucent texels stay as they are
    // Bilinear: between red and green the colours blend.
    source.SetFilterMode(FilterMode::Bilinear);
    target.Clear(Color::Clear());
    // Pixel 1 has its centre at u = 1.5 / 4 = 0.375, a quarter of the way from red's centre at
    // 0.25 to green's at 0.75, so it holds some of both.
    Graphics::Blit(source, target);
    const Color32 mid = target.DrawnPixels()[1];
    EXPECT_GT(mid.r, 0);
    EXPECT_GT(mid.g, 0);
    // Into a pixel rectangle only.
    target.Clear(Color::Clear());
    // The rectangle is x, y, width and height from the bottom left. It covers columns and rows 2
    // and 3, so index 0 stays clear and index 15 is drawn.
    Graphics::DrawTexture(target, {2, 2, 2, 2}, source);
    EXPECT_EQ(target.DrawnPixels()[0].a, 0);
    EXPECT_GT(target.DrawnPixels()[15].a, 0);
}

}  // namespace
}  // namespace render_test
