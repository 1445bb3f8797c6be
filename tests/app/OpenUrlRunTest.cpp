// Every scene the game registers, opened by a launch link (`--open-url`) from a fresh
// folder: the run ends normally, the scene is loaded, and the last frame shows it rather
// than the start menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Files.h"
#include "engine/render/ImageConversion.h"
#include "tests/app/ProcessRun.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using app_test::ProcessRun;
using app_test::StartBibbles;

constexpr int AT_ONCE = 6;
constexpr const char* START_MENU_SCENE = "IntroScene";

std::vector<std::string> RunArgs(const fs::path& dir, const std::string& frames) {
    return {"--headless", "--fixed-dt", "0.016667", "--now", "2026-12-20T09:00:00Z", "--seed", "1",
            "--frames", frames, "--data-dir", (dir / "data").string(), "--prefs", (dir / "prefs.json").string(),
            "--screenshot", (dir / "shot.png").string()};
}

engine::DecodedImage Picture(const fs::path& file) {
    engine::DecodedImage image;
    const auto bytes = engine::Files::ReadBytes(file);
    if (bytes) engine::ImageConversion::DecodePNG(*bytes, image);
    return image;
}

// The share of pixels that differ by more than a little in some channel.
double ShareDiffering(const engine::DecodedImage& a, const engine::DecodedImage& b) {
    if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 1.0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const auto& p = a.pixels[i];
        const auto& q = b.pixels[i];
        if (std::abs(p.r - q.r) > 8 || std::abs(p.g - q.g) > 8 || std::abs(p.b - q.b) > 8) ++differing;
    }
    return static_cast<double>(differing) / static_cast<double>(a.pixels.size());
}

TEST(OpenUrlRunTest, EveryRegisteredSceneOpensByALaunchLinkFromAFreshFolder) {
    app::RegisterScenes();
    std::vector<std::string> scenes = engine::SceneManager::RegisteredScenes();
    // The loading screen opens only inside a scene change: its link is refused by design.
    scenes.erase(std::remove(scenes.begin(), scenes.end(), "LoadingScene"), scenes.end());
    ASSERT_GE(scenes.size(), 10u);

    testing_support::TempFolder dir;
    // The start menu as a plain start shows it, once the intro has played.
    fs::create_directories(dir.Path() / "plain");
    ProcessRun plain = StartBibbles(RunArgs(dir.Path() / "plain", "240"), dir.Path() / "plain" / "out.txt");
    ASSERT_EQ(plain.Wait(120.0), 0) << plain.Output();
    const engine::DecodedImage startMenu = Picture(dir.Path() / "plain" / "shot.png");
    ASSERT_FALSE(startMenu.pixels.empty());

    for (std::size_t first = 0; first < scenes.size(); first += AT_ONCE) {
        std::vector<std::pair<std::string, ProcessRun>> runs;
        for (std::size_t i = first; i < std::min(scenes.size(), first + AT_ONCE); ++i) {
            const fs::path folder = dir.Path() / scenes[i];
            fs::create_directories(folder);
            auto args = RunArgs(folder, "60");
            args.insert(args.end(), {"--open-url", "babies://deeplink/open?sceneName=" + scenes[i]});
            runs.emplace_back(scenes[i], StartBibbles(args, folder / "out.txt"));
        }
        for (auto& [scene, run] : runs) {
            SCOPED_TRACE(scene);
            // A crash shows as a signal's code, a hang as -1.
            ASSERT_EQ(run.Wait(120.0), 0) << run.Output();
            const std::string output = run.Output();
            EXPECT_NE(output.find("Scene loaded: " + scene), std::string::npos) << output;
            const engine::DecodedImage shot = Picture(dir.Path() / scene / "shot.png");
            ASSERT_FALSE(shot.pixels.empty()) << "no screenshot";
            if (scene != START_MENU_SCENE) {
                EXPECT_GT(ShareDiffering(shot, startMenu), 0.1) << "the last frame shows the start menu";
            }
        }
    }
}

}  // namespace
