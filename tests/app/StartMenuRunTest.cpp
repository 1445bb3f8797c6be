#include <gtest/gtest.h>

#include <filesystem>

#include "app/Startup.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "tests/app/HeadlessRun.h"
#include "tests/support/TempFolder.h"

namespace {

// The road from the maker's intro: the loader, then the start menu's scene, uncovered.
TEST(StartMenuRunTest, HeadlessRunReachesTheStartMenuWithTheScreenOpen) {
    testing_support::TempFolder dir;
    app::CommandLine line = app_test::HeadlessLine(dir.Path(), 150, 1.0 / 30.0);  // 5 s: the intro, a second of loading bar, the uncover
    line.screenshotFile = dir / "last.png";

    engine::LogCapture capture(engine::LogCapture::Quiet);
    ASSERT_EQ(app::RunGame(line, {}), 0);
    EXPECT_TRUE(capture.Contains("Start menu scene: IntroScene"));
    ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "IntroScene");

    SceneTransitionController* transition = SceneTransitionController::Instance();
    ASSERT_NE(transition, nullptr);
    EXPECT_FLOAT_EQ(transition->mask, 0.0f);
    EXPECT_FALSE(transition->FadeActive);
    EXPECT_FALSE(transition->screenParent->ActiveSelf());
    EXPECT_EQ(SceneTransitionController::CurrentScene, Scenes::IntroScene);

    EXPECT_TRUE(std::filesystem::exists(dir / "last.png"));
    const engine::Texture* frame = engine::RenderSystem::LastFrame();
    ASSERT_NE(frame, nullptr);
    // The start menu's background at the left edge above the play button (the bottom
    // corners are its meadow), the green play button in the middle: nothing covers them.
    const engine::Color32 corner = frame->Sample(0.03f, 0.6f);
    const engine::Color32 middle = frame->Sample(0.5f, 0.5f);
    EXPECT_NEAR(corner.g, 245, 3);
    EXPECT_NEAR(middle.r, 46, 3);
    EXPECT_NEAR(middle.g, 125, 3);
}

}  // namespace
