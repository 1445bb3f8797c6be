#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/Startup.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "tests/app/HeadlessRun.h"
#include "tests/support/TempFolder.h"

namespace {

// A headless run of two seconds writes its last frame: the intro's card, egg and star on
// the background, at the window's size.
TEST(ScreenshotRunTest, LastFrameShowsTheIntrosPlaceholderLooks) {
    testing_support::TempFolder dir;
    app::CommandLine line = app_test::HeadlessLine(dir.Path(), 120, 1.0 / 60.0);
    line.screenshotFile = dir / "shot.png";

    engine::LogCapture capture(engine::LogCapture::Quiet);
    ASSERT_EQ(app::RunGame(line, {}), 0);
    std::ifstream file(dir / "shot.png", std::ios::binary);
    ASSERT_TRUE(file) << "no screenshot";
    const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    engine::Texture2D shot(1, 1);
    ASSERT_TRUE(shot.LoadImage(png));
    ASSERT_EQ(shot.Width(), 540);
    ASSERT_EQ(shot.Height(), 960);

    // Pixels counted from the top of the picture; 96 pixels a world unit around its centre.
    struct Probe {
        const char* what;
        int x;
        int yFromTop;
        engine::Color expected;
    };
    const Probe probes[] = {
        {"background", 20, 20, {0.98f, 0.91f, 0.94f, 1.0f}},
        {"background between the shapes", 270, 634, {0.98f, 0.91f, 0.94f, 1.0f}},
        {"card above its label", 270, 370, {0.36f, 0.62f, 0.92f, 1.0f}},
        {"egg", 155, 634, {1.0f, 0.85f, 0.35f, 1.0f}},
        {"star", 385, 634, {1.0f, 0.55f, 0.7f, 1.0f}},
    };
    for (const Probe& p : probes) {
        const engine::Color got = shot.GetPixel(p.x, shot.Height() - 1 - p.yFromTop);
        EXPECT_NEAR(got.r, p.expected.r, 0.02f) << p.what;
        EXPECT_NEAR(got.g, p.expected.g, 0.02f) << p.what;
        EXPECT_NEAR(got.b, p.expected.b, 0.02f) << p.what;
        EXPECT_NEAR(got.a, 1.0f, 0.01f) << p.what;
    }
    // The white label is drawn on the card.
    int white = 0;
    for (int x = 100; x < 440; ++x) {
        const engine::Color c = shot.GetPixel(x, shot.Height() - 1 - 422);
        if (c.r > 0.95f && c.g > 0.95f && c.b > 0.95f) ++white;
    }
    EXPECT_GT(white, 20);
}

}  // namespace
