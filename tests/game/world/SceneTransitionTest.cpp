/*
 * Drives the screen transition through its cover, paw trail, uncover and full scene changes,
 * counting frames to pin down the timing. Most of the tests open the start menu first, which
 * creates the transition and leaves the screen open, then call it directly and step frames of 0.1
 * s. A cover grows the mask from 0 to MASK_SCALE and raises onScreenShown; an uncover shrinks it
 * back and raises onScreenHidden. The scene load test also listens to the scene manager's events
 * and to the recorded page views.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/framework/loading/LoadingSceneController.h"
#include "game/framework/sound/SoundController.h"
#include "sdk/core/SavedData.h"
#include "tests/game/world/SceneFlowFixture.h"

namespace {

using engine::Color;

class SceneTransitionTest : public scene_flow_test::SceneFlowTest {};

TEST_F(SceneTransitionTest, CoverTweensTheMaskInQuartAndRaisesShownOnce) {
    SceneTransitionController* transition = OpenStartMenu();
    ASSERT_NE(transition, nullptr);
    EXPECT_FALSE(transition->screenParent->ActiveSelf());
    int shown = 0;
    transition->onScreenShown += [&] { ++shown; };

    transition->ShowLoadingScreen(/*showProgress=*/false, 0.0f);
    // All of this holds before a frame has run: input is blocked and the effects begin to fade as
    // soon as the cover is asked for, not when the mask starts to grow.
    EXPECT_TRUE(transition->FadeActive);
    EXPECT_TRUE(transition->RaycastBlock()->RaycastTarget());
    EXPECT_TRUE(transition->screenParent->ActiveSelf());
    EXPECT_TRUE(SoundController::Instance()->IsFadingOut());

    Frames(5);  // half of transitionTime: in-quart gives 1/16 of the way
    // In-quart is t to the fourth power: 0.5^4 = 1/16, so the mask is 12500 / 16 = 781.25, well
    // short of the 6250 at which the text appears.
    EXPECT_NEAR(transition->mask, 12500.0f / 16.0f, 1.0f);
    EXPECT_FALSE(transition->loadingTextState);
    // 0.9^4 x 12500 is about 8201, so the text is on although the cover still has a frame to go
    // and onScreenShown has not fired.
    Frames(4);  // 0.9 of the time: 0.6561 of the way, past 6250
    EXPECT_TRUE(transition->loadingTextState);
    EXPECT_EQ(shown, 0);
    Frame();
    EXPECT_FLOAT_EQ(transition->mask, SceneTransitionController::MASK_SCALE);
    EXPECT_EQ(transition->maskRect->SizeDelta(), engine::Vector2(12500.0f, 12500.0f));
    EXPECT_EQ(shown, 1);
    // Another second with the screen covered must not raise the event again.
    Frames(10);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(transition->pawsShowing);  // no progress asked for
    EXPECT_FLOAT_EQ(transition->loadingText->GetColor().a, 1.0f);
    for (LoadingScreenStep* step : transition->pawPrints) EXPECT_FLOAT_EQ(step->stepImage->GetColor().a, 0.0f);
}

TEST_F(SceneTransitionTest, DelayedCoverStartsFromTheMaskWhenItStarts) {
    SceneTransitionController* transition = OpenStartMenu();
    transition->ShowLoadingScreen(false, 0.5f);
    // Had the tween stored its start value when it was requested, it would run from 0 and lose
    // this 5000. The five waiting frames use up the 0.5 s delay, and the next ten are the cover
    // itself.
    transition->mask = 5000.0f;  // moved while the tween waits
    Frames(5);
    EXPECT_NEAR(transition->mask, 5000.0f, 1.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(transition->mask, SceneTransitionController::MASK_SCALE);
}

TEST_F(SceneTransitionTest, PawTrailWalksTheRingOneStepPerIntervalAndWraps) {
    engine::Application::SetTargetFrameRate(10);  // 0.6 s of frames = 6 frames
    SceneTransitionController* transition = OpenStartMenu();
    const auto& paws = transition->pawPrints;
    const int count = static_cast<int>(paws.size());
    // With four steps or more, the lit step, its two neighbours and the ring's end are different
    // steps, so the expected alphas below don't overlap.
    ASSERT_GE(count, 4);
    transition->ShowLoadingScreen(/*showProgress=*/true, 0.0f);
    // The trail starts only once the cover is complete, so the six-frame intervals are counted
    // from here.
    Frames(10);
    ASSERT_TRUE(transition->pawsShowing);

    auto alphas = [&] {
        std::vector<float> a;
        for (LoadingScreenStep* step : paws) a.push_back(step->stepImage->GetColor().a);
        return a;
    };
    Frames(5);
    // pawId names the step that lights next, so it is still 0 after five frames and moves to 1 in
    // the frame that lights step 0.
    EXPECT_EQ(transition->pawId, 0);
    Frame();  // the sixth frame: step 0 lights, its next is half, the ring's end is empty
    EXPECT_EQ(transition->pawId, 1);
    std::vector<float> expected(static_cast<std::size_t>(count), 0.0f);
    expected[0] = 1.0f;
    expected[1] = 0.5f;
    EXPECT_EQ(alphas(), expected);

    Frames(6);  // step 1: full, its last half, its next half
    expected = std::vector<float>(static_cast<std::size_t>(count), 0.0f);
    expected[0] = 0.5f;
    expected[1] = 1.0f;
    expected[2] = 0.5f;
    EXPECT_EQ(alphas(), expected);

    // Two steps are done, so count - 2 intervals light the rest. With 4 steps that is 12 frames,
    // lighting steps 2 and 3, after which pawId wraps to 0 and pawIteration counts one full round.
    Frames(6 * (count - 2));  // the last step: its next (step 0) is emptied
    EXPECT_EQ(transition->pawId, 0);
    EXPECT_EQ(transition->pawIteration, 1);
    EXPECT_FLOAT_EQ(paws[static_cast<std::size_t>(count - 1)]->stepImage->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(paws[0]->stepImage->GetColor().a, 0.0f);
    EXPECT_FLOAT_EQ(paws[static_cast<std::size_t>(count - 2)]->stepImage->GetColor().a, 0.5f);
}

TEST_F(SceneTransitionTest, UncoverHidesTheTextFirstStopsThePawsAndOpensTheScreen) {
    engine::Application::SetTargetFrameRate(10);
    SceneTransitionController* transition = OpenStartMenu();
    int hidden = 0;
    transition->onScreenHidden += [&] { ++hidden; };
    transition->ShowLoadingScreen(true, 0.0f);
    // 10 frames of cover plus two intervals of 6 frames.
    Frames(22);  // covered and two paw steps lit
    ASSERT_GT(transition->pawPrints[0]->stepImage->GetColor().a, 0.0f);

    transition->HideLoadingScreen(0.0f, /*fadeInSFX=*/true);
    // The sound fade turns round inside the call itself, ahead of the first tween frame.
    EXPECT_FALSE(SoundController::Instance()->IsFadingOut());
    Frame();  // the tween starts: the text hides
    EXPECT_FALSE(transition->loadingTextState);
    EXPECT_TRUE(transition->pawsShowing);
    Frame();  // the trail notices and fades every step out
    EXPECT_FALSE(transition->pawsShowing);
    EXPECT_EQ(transition->pawId, 0);
    EXPECT_EQ(transition->pawIteration, 0);
    Frames(4);  // half a second later every step is gone
    for (LoadingScreenStep* step : transition->pawPrints) EXPECT_FLOAT_EQ(step->stepImage->GetColor().a, 0.0f);
    // Six frames into the uncover the paws are gone but the mask is still closing, so the screen
    // must stay blocked and onScreenHidden must wait.
    EXPECT_TRUE(transition->FadeActive);
    EXPECT_EQ(hidden, 0);
    Frames(5);
    // The end state is the mirror of a cover: mask at 0, one event, and both the raycast block and
    // the screen's parent object off again.
    EXPECT_FLOAT_EQ(transition->mask, 0.0f);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(transition->FadeActive);
    EXPECT_FALSE(transition->RaycastBlock()->RaycastTarget());
    EXPECT_FALSE(transition->screenParent->ActiveSelf());
}

TEST_F(SceneTransitionTest, CoverAskedForDuringAnUncoverEndsCovered) {
    SceneTransitionController* transition = OpenStartMenu();
    int shown = 0;
    int hidden = 0;
    transition->onScreenShown += [&] { ++shown; };
    transition->onScreenHidden += [&] { ++hidden; };
    transition->ShowLoadingScreen(false, 0.0f);
    Frames(10);
    transition->HideLoadingScreen(0.0f, false);
    // Half a second in, the uncover is still running when the new cover replaces it.
    Frames(5);
    transition->ShowLoadingScreen(false, 0.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(transition->mask, SceneTransitionController::MASK_SCALE);
    EXPECT_TRUE(transition->FadeActive);
    EXPECT_TRUE(transition->screenParent->ActiveSelf());
    // Once for each completed cover. The mask had left full size in between, so reaching it again
    // counts as a new arrival.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(hidden, 0);  // the uncover was cut short
}

TEST_F(SceneTransitionTest, SceneLoadGoesThroughTheLoadingSceneAndTracksTheScenes) {
    SceneTransitionController* transition = OpenStartMenu();
    EXPECT_EQ(SceneTransitionController::CurrentScene, Scenes::IntroScene);
    std::vector<std::string> road;
    // Subscribed after the start menu is open, so its own load stays out of the list. The fixture
    // serves as the key under which the handlers are removed.
    engine::SceneManager::SceneLoaded().Subscribe(this, [&](engine::Scene& scene, engine::LoadSceneMode mode) {
        road.push_back(std::string(mode == engine::LoadSceneMode::Additive ? "add " : "load ") + scene.Name());
    });
    engine::SceneManager::SceneUnloaded().Subscribe(this, [&](engine::Scene& scene) {
        road.push_back("unload " + scene.Name());
    });
    engine::SceneManager::ReleasingUnusedAssets().Subscribe(this, [&] { road.push_back("release"); });

    Frames(21);  // 3.2 s on the start menu, its 1.1 s of uncover included
    transition->StartSceneLoad(Scenes::SecondRoom);
    EXPECT_TRUE(transition->SceneLoadInProgress());
    EXPECT_EQ(SceneTransitionController::SceneToUnload, Scenes::IntroScene);
    // The target's load waits at 90 % with its activation held, then activates.
    bool heldBelowActivation = false;
    bool activatedBeforeNinety = false;
    for (int i = 0; i < 12; ++i) {
        Frame();
        // The controller is looked up anew in each frame because it lives in the loading scene and
        // goes away with it; a pointer kept from an earlier frame could dangle.
        if (auto* loading = engine::FindObjectOfType<LoadingSceneController>(); loading && loading->sceneLoadOperation) {
            const auto& op = *loading->sceneLoadOperation;
            // Both flags collect over all frames: the load must be seen held at least once, and
            // must not be seen released below 90 %.
            heldBelowActivation = heldBelowActivation || !op.AllowSceneActivation();
            activatedBeforeNinety = activatedBeforeNinety || (op.AllowSceneActivation() && op.Progress() < 0.9f);
        }
    }
    EXPECT_TRUE(heldBelowActivation);
    EXPECT_FALSE(activatedBeforeNinety);
    EXPECT_EQ(ActiveScene(), "SecondRoom");
    EXPECT_EQ(engine::SceneManager::SceneCount(), 1);
    EXPECT_FALSE(transition->SceneLoadInProgress());
    EXPECT_EQ(SceneTransitionController::Instance(), transition);  // survived both loads
    // The single load of the target also removes the loading scene.
    EXPECT_EQ(road, (std::vector<std::string>{"add LoadingScene", "unload IntroScene", "release",
                                              "unload LoadingScene", "load SecondRoom"}));
    // The handlers capture locals of this test by reference, so they must be gone before the next
    // load and before the test returns.
    engine::SceneManager::SceneLoaded().UnsubscribeAll(this);
    engine::SceneManager::SceneUnloaded().UnsubscribeAll(this);
    engine::SceneManager::ReleasingUnusedAssets().UnsubscribeAll(this);

    EXPECT_EQ(SceneTransitionController::CurrentScene, Scenes::SecondRoom);
    // The default of -1 tells a missing entry from a stored 0. 11 + 21 frames make 3.2 s, saved as
    // 3 whole seconds.
    EXPECT_EQ(Wrenfield::SavedData::GetInt("SecondsPlayed_IntroScene", -1), 3);
    EXPECT_EQ(PageViewTracker::trackedPageView.value_or("<none>"), "UnknownSecondRoom");
    // A page view is sent when its scene is left, so only the start menu's is recorded while the
    // second room is merely being tracked.
    EXPECT_EQ(PageViews(), std::vector<std::string>{"Start:3"});

    transition->StartSceneLoad(Scenes::MainRoom);
    Frames(12);
    EXPECT_EQ(ActiveScene(), "MainRoom");
    EXPECT_EQ(PageViewTracker::trackedPageView.value_or("<none>"), "Room");
    EXPECT_EQ(PageViews().size(), 2u);
    // rfind with position 0 is a starts-with test; the seconds after the label are left open.
    EXPECT_EQ(PageViews()[1].rfind("UnknownSecondRoom:", 0), 0u);
}

TEST_F(SceneTransitionTest, TrackingLabels) {
    const std::vector<std::pair<Scenes, std::string>> cases = {
        {Scenes::MainRoom, "Room"},         {Scenes::IntroScene, "Start"},     {Scenes::Drawing, "Coloring"},
        {Scenes::JumperPortal, "Jumper Portal"}, {Scenes::SecondRoom, "UnknownSecondRoom"},
        {Scenes::Basketball, "UnknownBasketball"},
    };
    // Scenes with a label of their own use it; the others get "Unknown" followed by the enum name,
    // so they can still be told apart.
    for (const auto& [scene, label] : cases) EXPECT_EQ(SceneTransitionController::TrackingLabel(scene), label);
}

TEST_F(SceneTransitionTest, ReloadWithoutTransitionLoadsTheSceneDirectly) {
    // The room's builder is empty and SetUp cleared the instance, so no transition exists and the
    // reload has to go straight to the scene manager.
    engine::SceneManager::LoadScene(EnumName(Scenes::MainRoom));
    ASSERT_EQ(SceneTransitionController::Instance(), nullptr);
    engine::Scene* before = engine::SceneManager::GetActiveScene();
    // Copied out before the reload, since the old scene object may not outlive it. The name stays
    // the same, so only a new handle proves the scene was really loaded again.
    const int handle = before->Handle();
    SceneTransitionController::ReloadCurrentScene();
    Frame();
    ASSERT_EQ(ActiveScene(), "MainRoom");
    EXPECT_NE(engine::SceneManager::GetActiveScene()->Handle(), handle);
}

TEST_F(SceneTransitionTest, SecondTransitionWithANewSceneRemovesItself) {
    SceneTransitionController* transition = OpenStartMenu();
    engine::SceneManager::RegisterScene("WithCopy", [](engine::Scene&) { AddSceneTransition(); });
    engine::SceneManager::LoadScene("WithCopy");
    // Checked with no frame in between: the copy must already have given way while the scene was
    // loading, leaving the first instance in charge.
    EXPECT_EQ(SceneTransitionController::Instance(), transition);
    EXPECT_EQ(engine::FindObjectsOfType<SceneTransitionController>(true).size(), 1u);
}

}  // namespace
