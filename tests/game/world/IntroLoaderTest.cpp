/*
 * Steps the intro scene frame by frame and checks its loader: when the progress bar appears, when
 * the sound starts, and how long the bar fills before the start menu takes over. SetUp registers
 * the intro with a builder that hands the loader to the test, then loads it, so a test begins
 * before the scene's first frame. The captured pointer belongs to the intro scene, which is why
 * the frame loops end once the active scene changes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animator/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/framework/loading/Loader.h"
#include "game/framework/view/PlatformBehaviours.h"
#include "tests/game/world/SceneFlowFixture.h"

namespace {

class IntroLoaderTest : public scene_flow_test::SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        engine::SceneManager::RegisterScene(EnumName(Scenes::WrenfieldIntro), [this](engine::Scene&) {
            loader = AddIntroLoader()->GetComponent<Loader>();
        });
        engine::SceneManager::LoadScene(EnumName(Scenes::WrenfieldIntro));
    }

    bool InMainState() const { return loader->animator->GetCurrentStateInfo(0).IsName(loader->animName); }
    bool BarShown() const { return loader->progressBarHolder->ActiveSelf(); }

    Loader* loader = nullptr;
};

TEST_F(IntroLoaderTest, BarAppearsOnceOnTheFirstFrameOutsideTheIntroAnimation) {
    ASSERT_NE(loader, nullptr);
    EXPECT_FALSE(BarShown());
    EXPECT_EQ(loader->progressBar->Value(), 0.0f);
    EXPECT_EQ(loader->sceneToLoad, Scenes::IntroScene);

    int appearances = 0;
    bool mainStateBefore = true;
    for (int frame = 0; frame < 60 && ActiveScene() == "WrenfieldIntro"; ++frame) {
        const bool wasShown = BarShown();
        // Sampled before Frame(), so it is the state the frame starts from. A false sample right
        // after a true one marks the first frame outside the animation; if the bar came one frame
        // late, mainStateBefore would already be false.
        const bool mainNow = InMainState();
        Frame();
        if (!wasShown && BarShown() && ActiveScene() == "WrenfieldIntro") {
            ++appearances;
            EXPECT_FALSE(mainNow) << "frame " << frame;        // the state the loader saw
            EXPECT_TRUE(mainStateBefore) << "frame " << frame;  // and the one a frame earlier
        }
        mainStateBefore = mainNow;
    }
    // Catches both failures: 0 if the bar never came, 2 if it was hidden and shown again.
    EXPECT_EQ(appearances, 1);
    EXPECT_EQ(ActiveScene(), "IntroScene");
}

TEST_F(IntroLoaderTest, TheIntroSoundPlaysAsTheIntroAnimationStarts) {
    auto* sound = loader->GetGameObject().GetComponent<IntroSoundController>();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->intro, nullptr) << "the clip list holds " << INTRO_SOUND;
    EXPECT_EQ(sound->intro->Name(), INTRO_SOUND);
    EXPECT_FALSE(sound->audioPlayer->IsPlaying());
    // One frame starts both the animation and the source; before it the clip is chosen but silent.
    Frame();
    EXPECT_TRUE(InMainState());
    EXPECT_TRUE(sound->audioPlayer->IsPlaying());
    EXPECT_EQ(sound->audioPlayer->Clip(), sound->intro);
}

TEST_F(IntroLoaderTest, QuickLoadStillFillsTheBarForAboutASecond) {
    for (int i = 0; i < 100 && !BarShown(); ++i) Frame();
    ASSERT_TRUE(BarShown());
    const auto shownAt = engine::Time::FrameCount();
    float lastValue = 0.0f;
    bool rising = true;
    while (ActiveScene() == "WrenfieldIntro" && engine::Time::FrameCount() - shownAt < 40) {
        Frame();
        // The scene can change inside Frame(), so leave before touching the loader again.
        // lastValue then keeps the bar's value from the last frame spent in the intro.
        if (ActiveScene() != "WrenfieldIntro") break;
        rising = rising && loader->progressBar->Value() >= lastValue;
        lastValue = loader->progressBar->Value();
        // The load is held at 90 % while the bar fills.
        ASSERT_TRUE(loader->asyncOperation == nullptr || !loader->asyncOperation->IsDone());
    }
    const auto frames = engine::Time::FrameCount() - shownAt;
    EXPECT_TRUE(rising);
    EXPECT_FLOAT_EQ(lastValue, 1.0f);
    EXPECT_GE(frames, 11);  // one second of filling, then the done frame and the activation
    EXPECT_LE(frames, 15);
    EXPECT_EQ(ActiveScene(), "IntroScene");
    EXPECT_NE(SceneTransitionController::Instance(), nullptr);
    EXPECT_EQ(PageViewTracker::trackedPageView.value_or("<none>"), "Start");
}

}  // namespace
