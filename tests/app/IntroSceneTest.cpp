/*
 * Loads the game's first scene inside the test process and checks what exists right after the
 * load: the SDK root with its cover inactive, the intro controller, the file wrapper and the
 * developer console below the root. The scenes are registered before the load. Three frames later
 * the root must still be the same object.
 */
#include <gtest/gtest.h>

#include "app/IntroScene.h"
#include "app/Startup.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "sdk/console/core/DebugConsole.h"
#include "sdk/core/FileWrapper.h"
#include "sdk/core/IntroSceneController.h"
#include "tests/sdk/core_config/SdkCoreFixture.h"
#include "tests/sdk/root/RootFixture.h"

namespace {

class IntroSceneTest : public testing_support::RootTestBase<testing_support::SdkCoreTest> {};

TEST_F(IntroSceneTest, TheFirstSceneStartsTheSdkRootWithAHiddenCover) {
    app::RegisterScenes();
    engine::SceneManager::LoadScene(app::FirstScene());

    Wrenfield::Wrenfield* root = Wrenfield::Wrenfield::instance();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetGameObject().Name(), app::SDK_ROOT_NAME);
    ASSERT_NE(Wrenfield::Wrenfield::adOverlay(), nullptr);
    EXPECT_FALSE(Wrenfield::Wrenfield::adOverlay()->ActiveSelf());
    EXPECT_NE(engine::FindObjectOfType<Wrenfield::IntroSceneController>(), nullptr);
    EXPECT_NE(Wrenfield::FileWrapper::Instance(), nullptr) << "the configuration cache is written through it";
    // The startup message must be the very first log entry, so a line logged earlier in the load
    // fails here.
    EXPECT_EQ(log.Entries().front().text, Wrenfield::Wrenfield::StartupMessage());
    auto* console = Wrenfield::Utils::Debug::Console::DebugConsole::instance();
    ASSERT_NE(console, nullptr) << "the developer console is a child of the root";
    EXPECT_TRUE(console->GetTransform().IsChildOf(root->GetTransform()));
    Frames(3);
    EXPECT_EQ(Wrenfield::Wrenfield::instance(), root);
}

}  // namespace
