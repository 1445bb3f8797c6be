/*
 * Plays the teeth-cleaning scene phase by phase: choosing tools, laying the paste, brushing,
 * popping germs, the finale and the end. The tests tap tools, call a phase's step methods directly
 * or let time pass, and then read the phase, the saved data and the scene's objects. Phases can
 * only advance one at a time, so a test that starts later first moves the scene forward. Tests
 * that need a second visit call TearDown and SetUp themselves. The last tests leave the scene
 * aside and check the wiping brush and the erase mask alone.
 */
#include <gtest/gtest.h>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/Prefabs.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "game/activities/teeth/finale/EraseMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tweens.h"
#include "game/activities/teeth/TeethCreature.h"
#include "game/activities/teeth/tools/ToothpasteApplication.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/TempDataManager.h"
#include "tests/game/activities_teeth/TeethFixture.h"

namespace teeth_test {
namespace {

using testing_support::MemoryStore;

// --- phases and choosing tools ------------------------------------------------------------

TEST_F(TeethTest, PhasesMoveForwardOneStepAtATimeAndTheSamePhaseIsAnnouncedAgain) {
    TeethController& game = Play();
    std::vector<States> heard;
    game.OnCleaningStateChanged += [&](States s) { heard.push_back(s); };

    // Paste application lies between choosing and brushing, so this asks for two steps at once and
    // is refused with an error.
    game.ChangeState(States::TeethCleaning);
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Error, "Trying to jump two states"));
    EXPECT_EQ(game.CurrentCleaningState(), States::ToolSelection);
    game.ChangeState(States::ToolSelection);
    // One entry in the list means that the refused jump was not announced, while asking for the
    // current phase was.
    EXPECT_EQ(heard, std::vector<States>{States::ToolSelection});

    Advance(States::MonsterKilling);
    game.ChangeState(States::ToolSelection);
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Error, "Trying to go backwards"));
    EXPECT_EQ(game.CurrentCleaningState(), States::MonsterKilling);
}

TEST_F(TeethTest, EitherOrderOfChoosingStartsThePasteAtTheSecondChoice) {
    for (const bool pasteFirst : {true, false}) {
        SCOPED_TRACE(pasteFirst ? "paste first" : "brush first");
        TeethController& game = Play();
        if (pasteFirst) Tap(Tube("Mint"));
        else Tap(Brush("Electro"));
        // One tool alone keeps the scene in the choice, whichever kind it is.
        EXPECT_EQ(game.CurrentCleaningState(), States::ToolSelection);
        if (pasteFirst) Tap(Brush("Electro"));
        else Tap(Tube("Mint"));
        EXPECT_EQ(game.CurrentCleaningState(), States::ToothpasteApplication);
        EXPECT_EQ(game.currentSelectedToothbrush.Get(), &Brush("Electro"));
        EXPECT_EQ(game.currentSelectedToothpaste.Get(), &Tube("Mint"));
        // Taps in later phases reach no handler.
        Tap(Brush("Simple"));
        EXPECT_EQ(game.currentSelectedToothbrush.Get(), &Brush("Electro"));
        // The second order needs an untouched scene. Ending the loop body with SetUp also leaves a
        // live fixture for googletest's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(TeethTest, TappingTheChosenBrushAgainDeselectsItAndBringsEveryBrushBack) {
    TeethController& game = Play();
    Tap(Brush("Simple"));
    // The tools that were not chosen are hidden after they have moved away, so the wait comes
    // before the check.
    Seconds(1);
    EXPECT_EQ(game.currentSelectedToothbrush.Get(), &Brush("Simple"));
    EXPECT_FALSE(Brush("Electro").GetGameObject().ActiveSelf()) << "other brushes leave";
    EXPECT_TRUE(Brush("Simple").GetGameObject().ActiveSelf());

    Tap(Brush("Simple"));
    Seconds(1);
    EXPECT_FALSE(game.currentSelectedToothbrush);
    for (const char* name : {"Electro", "Simple", "Mermaid", "Unicorn"}) {
        EXPECT_TRUE(Brush(name).GetGameObject().ActiveSelf()) << name;
    }
    // Choosing works again after a deselection, and with a different brush.
    Tap(Brush("Electro"));
    EXPECT_EQ(game.currentSelectedToothbrush.Get(), &Brush("Electro"));
}

// --- locks --------------------------------------------------------------------------------

TEST_F(TeethTest, ACoinToolIsBoughtForItsPriceAndChosenOnlyByTheNextTap) {
    // Exactly the price: a balance equal to the cost is enough and ends at 0.
    PlayerDataManager::Instance().SetCoins(30);
    TeethController& game = Play();
    ToothbrushTool& mermaid = Brush("Mermaid");
    ASSERT_EQ(mermaid.price, 30);
    EXPECT_TRUE(mermaid.coinsLock->ActiveSelf());

    Tap(mermaid);
    EXPECT_EQ(MemoryStore::Text("Coins"), "0");
    // The unlock is saved as a list of ids under the brush type.
    EXPECT_EQ(MemoryStore::Json("UnlockedToothbrushes"), R"({"Mermaid":["mermaid_brush"]})");
    EXPECT_TRUE(mermaid.isUnlocked);
    EXPECT_FALSE(mermaid.coinsLock->ActiveSelf());
    EXPECT_FALSE(game.currentSelectedToothbrush) << "a purchase does not choose";
    Tap(mermaid);
    EXPECT_EQ(game.currentSelectedToothbrush.Get(), &mermaid);

    // The next visit finds it unlocked.
    TearDown();
    SetUp();
    // The unlock is entered by hand after the new SetUp, so this half checks that the scene reads
    // a stored unlock when it starts.
    PlayerDataManager::Instance().UnlockToothbrush(ToothbrushType::Mermaid, "mermaid_brush");
    Play();
    EXPECT_TRUE(Brush("Mermaid").isUnlocked);
    EXPECT_FALSE(Brush("Mermaid").coinsLock->ActiveSelf());
}

TEST_F(TeethTest, TooFewCoinsBounceTheLockAndChangeNothing) {
    // One coin less than the price of 30.
    PlayerDataManager::Instance().SetCoins(29);
    TeethController& game = Play();
    ToothbrushTool& mermaid = Brush("Mermaid");
    Tap(mermaid);
    EXPECT_TRUE(engine::Tweens::IsTweening(mermaid.coinsLock->GetTransform()));
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 29);
    EXPECT_FALSE(mermaid.isUnlocked);
    EXPECT_FALSE(game.currentSelectedToothbrush);
    // Either the key was not written or its text does not name the mermaid brush. HasKey comes
    // first, so the text is read only when the key exists.
    EXPECT_FALSE(Wrenfield::SavedData::HasKey("UnlockedToothbrushes") &&
                 MemoryStore::Json("UnlockedToothbrushes").find("mermaid") != std::string::npos);
}

TEST_F(TeethTest, WithoutRewardedAdsAnAdToolShowsItsPriceAndIsSoldForIt) {
    PlayerDataManager::Instance().SetCoins(40);
    Play(false);
    ToothbrushTool& unicorn = Brush("Unicorn");
    EXPECT_TRUE(unicorn.coinsLock->ActiveSelf());
    EXPECT_FALSE(unicorn.adLock->ActiveSelf());
    Tap(unicorn);
    // The balance falls from 40 to 5, so the price charged is 35.
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 5);
    EXPECT_TRUE(PlayerDataManager::Instance().IsToothbrushToolUnlocked(ToothbrushType::Unicorn, "unicorn_brush"));
}

TEST_F(TeethTest, AnAdUnlockNamesTheToolAndAnAdThatDoesNotCompleteLeavesTheLock) {
    PlayerDataManager::Instance().SetCoins(100);
    TeethController& game = Play(true);
    ToothbrushTool& unicorn = Brush("Unicorn");
    EXPECT_TRUE(unicorn.adLock->ActiveSelf());
    EXPECT_FALSE(unicorn.coinsLock->ActiveSelf());
    // The action joins the kind of tool and its object name, which keeps the ads of different
    // tools apart.
    EXPECT_EQ(TeethController::AdAction(Brush("Mermaid")), "TeethCleaningToothbrush_Mermaid");
    EXPECT_EQ(TeethController::AdAction(Tube("Stars")), "TeethCleaningToothpaste_Stars");

    // While an unlock ad runs, another ad tap starts nothing (the overlay stays clear).
    game.isShowingAd = true;
    Tap(Tube("Stars"));
    Seconds(0.5);
    EXPECT_FLOAT_EQ(game.pasteApplicationFade->spriteRenderer->GetColor().a, 0.0f);

    // No network has an ad: the answer comes at once, the lock stays and coins are kept.
    game.isShowingAd = false;
    Tap(unicorn);
    // The failed request has to clear the flag itself, or later ad taps would go on being ignored.
    EXPECT_FALSE(game.isShowingAd);
    EXPECT_FALSE(unicorn.isUnlocked);
    EXPECT_TRUE(unicorn.adLock->ActiveSelf());
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 100);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(game.pasteApplicationFade->spriteRenderer->GetColor().a, 0.0f) << "the overlay fades out again";
}

// --- paste, brushing and germs --------------------------------------------------------------

TEST_F(TeethTest, ThePasteStripIsFullOnThe51stStepAndItsEndsAreNeverPassed) {
    TeethController& game = Play();
    Tap(Brush("Electro"));
    Tap(Tube("Blossom"));  // coin-locked: bought, not chosen
    Tap(Tube("Mint"));
    // The strip controller is disabled until the tube has moved into its pose.
    Seconds(1);
    ToothpasteApplicationController& paste = *Brush("Electro").toothpasteApplicationController;
    ASSERT_TRUE(paste.Enabled()) << "the strip starts once the tube is in its pose";
    // Fifty steps of 0.02 make 1 on paper, yet the lerp is still just below 1 after them, so the
    // phase holds until one more step.
    for (int i = 0; i < 50; ++i) paste.MoveMask(0.02f);
    EXPECT_LT(paste.currentMaskLerp, 1.0f);
    EXPECT_EQ(game.CurrentCleaningState(), States::ToothpasteApplication);
    paste.MoveMask(0.02f);
    EXPECT_EQ(game.CurrentCleaningState(), States::TeethCleaning);
    EXPECT_FALSE(paste.Enabled());
    // The last step asks for more than the remaining distance; the mask still stops at the end
    // point.
    EXPECT_LT((paste.maskTransform->Position() - paste.endingMaskTransform->Position()).Magnitude(), 1e-5f);
}

TEST_F(TeethTest, APasteTypeWithoutAStripIsNamedAndTheStripStaysAsItWas) {
    Play();
    ToothpasteApplicationController& paste = *Brush("Electro").toothpasteApplicationController;
    auto data = std::make_shared<ToothpasteData>();
    // The data holds no strip for any paste type, so the request for Stars finds nothing and is
    // logged by name.
    paste.toothpasteData = data;
    paste.Initialize(ToothpasteType::Stars);
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Error, "the paste type Stars has no strip"));
    // A strip of a fully transparent picture gives opaque black over the pixel count.
    auto clear = std::make_shared<engine::Texture2D>(2, 2);
    clear->SetPixels(std::vector<engine::Color>(4, engine::Color::Clear()));
    const engine::Color mean = ToothpasteApplicationController::CalculateAverageColor(clear.get(), engine::Color::White());
    // The 2 x 2 picture has four pixels, so opaque black over the count gives an alpha of 1 / 4 =
    // 0.25.
    EXPECT_FLOAT_EQ(mean.a, 0.25f);
    EXPECT_FLOAT_EQ(mean.r, 0.0f);
}

TEST_F(TeethTest, APatchIsDoneOnItsFortyFirstSingleStepAndTheLastOneEndsBrushing) {
    TeethController& game = Play();
    Advance(States::TeethCleaning);
    TeethCleaningController& cleaning = *engine::FindObjectOfType<TeethCleaningController>();
    ASSERT_EQ(cleaning.uncompletedAreas, 4);
    ToothCleanArea& first = *cleaning.toothCleanAreas[0];
    // Forty steps of 0.02 take off 0.8. Rounding leaves 0.2000004, a trace above the threshold, so
    // the patch stays until the next step.
    for (int i = 0; i < 40; ++i) first.CleanTeeth(0.02f);
    EXPECT_FLOAT_EQ(first.currentFillAmount, 0.2000004f);
    EXPECT_GT(first.currentFillAmount, first.completedThresholdAmount);
    EXPECT_TRUE(first.GetGameObject().ActiveSelf());
    first.CleanTeeth(0.02f);
    EXPECT_FALSE(first.GetGameObject().ActiveSelf());
    EXPECT_EQ(cleaning.uncompletedAreas, 3);
    // The first patch is done, so the other three get their 41 steps here, and the last of them
    // moves the game on.
    for (std::size_t i = 1; i < cleaning.toothCleanAreas.size(); ++i) {
        for (int step = 0; step < 41; ++step) cleaning.toothCleanAreas[i]->CleanTeeth(0.02f);
    }
    EXPECT_EQ(game.CurrentCleaningState(), States::MonsterKilling);
}

TEST_F(TeethTest, BrushingThatNeverFinishesMovesToTheGermsAfter15SecondsAndHidesThePatches) {
    TeethController& game = Play();
    Advance(States::TeethCleaning);
    // 14.9 s and then 15.1 s bracket the time limit from both sides.
    Seconds(14.9);
    EXPECT_EQ(game.CurrentCleaningState(), States::TeethCleaning);
    Seconds(0.2);
    EXPECT_EQ(game.CurrentCleaningState(), States::MonsterKilling);
    // No patch was cleaned, so the time limit itself has to hide all four.
    for (const auto& area : engine::FindObjectOfType<TeethCleaningController>()->toothCleanAreas) {
        EXPECT_FALSE(area->GetGameObject().ActiveSelf());
    }
}

TEST_F(TeethTest, TheNextGermComesAfterThePreviousFinishedDyingAndADyingGermCountsOnce) {
    TeethController& game = Play();
    Advance(States::MonsterKilling);
    auto& germs = *engine::FindObjectOfType<TeethMonsterKillingController>();
    ASSERT_EQ(germs.maxNumberOfEnemiesOnScreen, 1);
    // A moment for the first germ to appear; it is then the holder's first child.
    Seconds(0.1);
    ASSERT_EQ(germs.spawnedCount, 1);
    TeethMonster* germ = germs.monsterHolder->GetChild(0)->GetGameObject().GetComponent<TeethMonster>();
    EXPECT_FALSE(SavedDataHelper::GetBool(TeethTutorialController::FIRST_TIME_TEETH_KEY, false));
    germ->Pop();
    // The second pop must neither count twice nor bring the next germ forward.
    germ->Pop();  // a dying germ tapped again
    EXPECT_TRUE(SavedDataHelper::GetBool(TeethTutorialController::FIRST_TIME_TEETH_KEY, false)) << "the first pop ends the hints";
    // The death animation ends between 0.45 s and 0.55 s after the pop, and the kill is counted at
    // that point.
    Seconds(0.45);
    EXPECT_EQ(germs.totalKilledEnemies, 0) << "it counts when its death animation has finished";
    Seconds(0.1);
    EXPECT_EQ(germs.totalKilledEnemies, 1);
    EXPECT_EQ(germs.spawnedCount, 1);
    // Now 0.9 s after the pop, which is less than half a second after the death was counted. The
    // following 0.2 s pass that mark and the second germ appears.
    Seconds(0.35);
    EXPECT_EQ(germs.spawnedCount, 1) << "not yet half a second since it died";
    Seconds(0.2);
    EXPECT_EQ(germs.spawnedCount, 2);

    for (int i = 0; i < 2; ++i) {
        Seconds(0.1);
        // The newest germ is the holder's last child, so it is the one to pop.
        germs.monsterHolder->GetChild(germs.monsterHolder->ChildCount() - 1)->GetGameObject().GetComponent<TeethMonster>()->Pop();
        // 1.2 s cover both the dying, about half a second, and the half-second pause before the
        // next germ.
        Seconds(1.2);
    }
    EXPECT_EQ(germs.totalKilledEnemies, 3);
    EXPECT_EQ(germs.spawnedCount, 3);
    // Time for a fourth germ to appear if the total of three did not hold.
    Seconds(2);
    EXPECT_EQ(germs.spawnedCount, 3) << "never more than the total";
    EXPECT_EQ(game.CurrentCleaningState(), States::FinalizingAnimation);
}

// --- the end ------------------------------------------------------------------------------

TEST_F(TeethTest, WithoutTouchesTheVisitEndsAbout11SecondsIntoTheFinaleAndLoadsTheMainRoom) {
    TeethController& game = Play();
    // The scene turns multi-touch off while it runs and has to hand it back when it leaves.
    EXPECT_FALSE(engine::Input::MultiTouchEnabled());
    Advance(States::FinalizingAnimation);
    // 10.9 s and then 11.05 s bracket the end of the finale.
    Seconds(10.9);
    EXPECT_EQ(game.CurrentCleaningState(), States::FinalizingAnimation);
    Seconds(0.15);
    EXPECT_EQ(game.CurrentCleaningState(), States::End);
    // The End phase is reached first; the load is read once the transition has covered the screen.
    transition_->Cover();
    EXPECT_EQ(transition_->loads, std::vector<Scenes>{Scenes::MainRoom});
    EXPECT_TRUE(engine::Input::MultiTouchEnabled());
}

TEST_F(TeethTest, HomeDuringTheFinaleLeavesOnceThoughTheFinaleEndsAfterwards) {
    TeethController& game = Play();
    Advance(States::FinalizingAnimation);
    Seconds(1);
    game.homeButton->onClick.Invoke();
    transition_->Cover();
    // Twelve seconds outlast the finale's 11, so its own ending also fires after Home has already
    // begun to leave.
    Seconds(12);
    EXPECT_EQ(game.CurrentCleaningState(), States::End);
    // One cover and one load show that the second request to leave was dropped.
    EXPECT_EQ(transition_->covers, 1);
    EXPECT_EQ(transition_->loads, std::vector<Scenes>{Scenes::MainRoom});
}

// --- the creature and the hints -------------------------------------------------------------

TEST_F(TeethTest, WithoutAChosenCreatureTheSceneShowsTheStrawberry) {
    Play();
    // The default is written back to the shared data, so the selection names the creature that is
    // shown.
    EXPECT_EQ(TempDataManager::instance().SelectedAnimalForTeeth, BabyTypes::strawberry);
    TearDown();
    SetUp();
    // The choice must be made before Play, because the scene reads it while starting.
    TempDataManager::instance().SelectedAnimalForTeeth = BabyTypes::fox;
    Play();
    EXPECT_EQ(TempDataManager::instance().SelectedAnimalForTeeth, BabyTypes::fox);
}

TEST_F(TeethTest, AMissingCreatureAnimationIsNamedAndTheCreatureKeepsItsPose) {
    Open();
    auto* creature = engine::FindObjectOfType<TeethAnimalAnimationController>();
    // The name is swapped right after Open, before the scene looks the animation up; the error
    // appears within the next half second.
    creature->mouthCloseAnim = "noSuchAnimation";
    Seconds(0.5);
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Error, "mouthCloseAnim is missing"));
    // The germs' end still reaches the finale without the closing animation.
    Advance(States::MonsterKilling);
    // Complete ends the germ phase without any pops. It normally leads through the closing mouth,
    // and the finale must be reached though that animation can't play.
    engine::FindObjectOfType<TeethMonsterKillingController>()->Complete();
    EXPECT_EQ(teeth->CurrentCleaningState(), States::FinalizingAnimation);
}

// The creature's mouth has animations of its own: it opens (the open mouth shows), stays
// open, closes and gargles, and the creature skeleton holds each of them.
TEST_F(TeethTest, TheMouthOpensStaysOpenClosesAndGarglesWithItsOwnAnimations) {
    Play();
    auto* creature = engine::FindObjectOfType<TeethAnimalAnimationController>();
    ASSERT_NE(creature, nullptr);
    engine::SkeletonAnimation& figure = *creature->teethAnimal.Get();
    // Gives the name of the animation on track 0. With no entry or no animation the name is empty,
    // so a comparison fails without a null being followed.
    const auto current = [&] {
        auto entry = figure.GetAnimationState()->GetCurrent(0);
        return entry && entry->GetAnimation() ? entry->GetAnimation()->Name() : std::string();
    };
    // The mouth slot's attachment is what is drawn, so it shows whether the animation really
    // changed the picture.
    const auto mouth = [&] {
        const engine::Slot* slot = figure.GetSkeleton()->FindSlot("mouth");
        return slot && slot->GetAttachment() ? slot->GetAttachment()->Name() : std::string();
    };
    creature->OpenMouth();
    // At 0.3 s the opening is still playing; at 0.7 s it has handed over to the idle that keeps
    // the mouth open.
    Seconds(0.3);
    EXPECT_EQ(current(), "teethMouthOpen");
    EXPECT_EQ(mouth(), "mouth_open");
    Seconds(0.4);
    EXPECT_EQ(current(), "teethMouthOpenIdle");
    creature->CloseMouth();
    // Late enough in the closing for the attachment to have changed back to the shut mouth.
    Seconds(0.45);
    EXPECT_EQ(current(), "teethMouthClose");
    EXPECT_EQ(mouth(), "mouth");
    creature->PlayRinseMouthAnim();
    Seconds(0.1);
    EXPECT_EQ(current(), "teethRinse");
    // An animation the skeleton does not hold would have been logged as missing.
    EXPECT_FALSE(log_.ContainsFragment(engine::LogType::Error, "is missing"));
}

TEST_F(TeethTest, OnceAGermHasBeenPoppedNoHintShows) {
    // The flag that the first popped germ normally saves is set before the scene starts, so the
    // tutorial finds it at once.
    SavedDataHelper::SetBool(TeethTutorialController::FIRST_TIME_TEETH_KEY, true);
    Play();
    Tap(Brush("Electro"));
    Tap(Tube("Mint"));
    Seconds(2);
    TeethTutorialController& hints = *TeethTutorialController::Instance();
    EXPECT_FALSE(hints.tutorialActive);
    EXPECT_FALSE(hints.hintSpriteRenderer->GetGameObject().ActiveSelf());

    // The new SetUp starts without the saved flag, so the same two taps now bring up the hint.
    TearDown();
    SetUp();
    Play();
    Tap(Brush("Electro"));
    Tap(Tube("Mint"));
    Seconds(2);
    EXPECT_TRUE(TeethTutorialController::Instance()->hintSpriteRenderer->GetGameObject().ActiveSelf())
        << "a first visit shows the paste hint";
}

// --- fingers on the tools ------------------------------------------------------------------

TEST_F(TeethTest, ADragBegunInTheChoiceSelectsWithoutMovingAndLaterOnlyTheRightPhaseMovesATool) {
    TeethController& game = Play();
    ToothpasteTool& mint = Tube("Mint");
    const engine::Vector3 before = mint.GetTransform().Position();
    engine::ui::PointerEventData finger;
    finger.position = {10.0f, 10.0f};
    // Beginning a drag counts as a choice in this phase, but OnDrag moves nothing yet.
    mint.OnBeginDrag(finger);
    mint.OnDrag(finger);
    EXPECT_EQ(game.currentSelectedToothpaste.Get(), &mint);
    EXPECT_EQ(mint.GetTransform().Position(), before) << "a drag in the choice only selects";

    // The brush is the second choice, which takes the game to the paste phase.
    Tap(Brush("Electro"));
    Seconds(1);
    ToothbrushTool& brush = Brush("Electro");
    ASSERT_EQ(game.CurrentCleaningState(), States::ToothpasteApplication);
    // The brush is not brushing yet: dragging it does nothing.
    const engine::Vector3 brushAt = brush.GetTransform().Position();
    brush.OnBeginDrag(finger);
    brush.OnDrag(finger);
    EXPECT_EQ(brush.GetTransform().Position(), brushAt);

    // Brushing: a second brush drag is refused while the chosen one is dragged.
    game.ChangeState(States::TeethCleaning);
    Seconds(1);
    ASSERT_TRUE(brush.cleaningStarted);
    brush.OnBeginDrag(finger);
    EXPECT_TRUE(brush.isCurrentlyDragging);
    ToothbrushTool& other = Brush("Simple");
    // Set by hand so that a missing start flag can't be the reason why the second brush is
    // refused.
    other.cleaningStarted = true;
    other.OnBeginDrag(finger);
    EXPECT_FALSE(other.isCurrentlyDragging);
    // The tube no longer follows the finger.
    const engine::Vector3 tubeAt = mint.GetTransform().Position();
    mint.OnDrag(finger);
    EXPECT_EQ(mint.GetTransform().Position(), tubeAt);
    // Released, the brush glides back to its place at the mouth in 0.73 s.
    brush.OnDrag(finger);
    brush.OnEndDrag(finger);
    // Just longer than the glide. The brush floats around its resting place, which is why the
    // check allows 0.25 units.
    Seconds(0.75);
    EXPECT_LT((brush.GetTransform().Position() - tools->GetRequiredEndDragPosition(true)).Magnitude(), 0.25f)
        << "near its rest, give or take its float";
}

// --- the wipe -------------------------------------------------------------------------------

class WipeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The two prefabs draw nothing; their builders count how often the brush stamps a dot or a
        // bar, which is what the wipe tests read.
        engine::Prefabs::Register("TestDot", [this](engine::GameObject&) { ++dots; });
        engine::Prefabs::Register("TestBar", [this](engine::GameObject& root) {
            ++bars;
            // Keeps the newest bar so that its placement can be checked after the stamp.
            lastBar = &root.GetTransform();
        });
        brush = engine::GameObject::Create("Brush")->AddComponent<RevealTextureCollider>();
        // The templates are given by prefab name, so the brush creates the counting prefabs
        // registered above.
        brush->drawCircleTemplate = "TestDot";
        brush->drawRectTemplate = "TestBar";
    }
    RevealTextureCollider* brush = nullptr;
    int dots = 0;
    int bars = 0;
    // Null until the first bar has been stamped.
    engine::Transform* lastBar = nullptr;
};

TEST_F(WipeTest, APressStartsWithADotAndEveryLaterStampAddsABarFromThePreviousPoint) {
    brush->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    // The first stamp of a press has no previous point, so there is nothing for a bar to join.
    brush->PaintUpdate();
    EXPECT_EQ(dots, 1);
    EXPECT_EQ(bars, 0);
    brush->PaintUpdate();  // held still: nothing more
    EXPECT_EQ(dots, 1);
    brush->GetTransform().SetPosition({1.005f, 0.0f, 0.0f});
    brush->PaintUpdate();  // 0.005 units: below the step
    EXPECT_EQ(dots, 1);
    // The small move before was skipped and did not become the previous point, so the distance
    // counts from 1.0: 2.28 - 1.0 = 1.28. Counted from 1.005 it would be 1.275 and the bar's scale
    // about 0.996.
    brush->GetTransform().SetPosition({2.28f, 0.0f, 0.0f});
    brush->PaintUpdate();
    EXPECT_EQ(dots, 2);
    ASSERT_EQ(bars, 1);
    EXPECT_NEAR(lastBar->LocalScale().x, 1.0f, 1e-4f) << "1.28 units at 100 pixels per unit over 128";
    EXPECT_NEAR(lastBar->LocalScale().y, 0.375f, 1e-6f);
    EXPECT_NEAR(lastBar->Position().x, 1.0f, 1e-6f) << "the bar starts at the previous point";
    // A new press starts again with a dot only.
    brush->wasDrawing = false;
    brush->GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
    brush->PaintUpdate();
    EXPECT_EQ(dots, 3);
    EXPECT_EQ(bars, 1);
}

TEST_F(WipeTest, AnErasableSpriteStartsUnwipedAndItsMaskFollowsItsMirroring) {
    for (const bool mirrored : {false, true}) {
        engine::GameObject* go = engine::GameObject::Create("Splash");
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        engine::PlaceholderLook look;
        look.size = {1.5f, 2.0f};
        sprite->SetLook(look);
        sprite->SetFlipX(mirrored);
        // The object is switched off while the component is added, so that `spriteToErase` can be
        // set before activation builds the mask from it.
        go->SetActive(false);
        auto* erase = go->AddComponent<EraseTextureInitialization>();
        erase->spriteToErase = sprite;
        go->SetActive(true);
        const auto& mask = erase->GetRenderTexture();
        ASSERT_TRUE(mask);
        // The mask has 100 pixels to a unit, so a look of 1.5 x 2.0 units gives 150 x 200.
        EXPECT_EQ(mask->Width(), 150);
        EXPECT_EQ(mask->Height(), 200);
        // The material is named after the sprite's object.
        EXPECT_EQ(erase->temporaryMaterial->Name(), "Splash_Material");
        // The flag is written for both directions here, with 0 for a sprite that is not mirrored.
        EXPECT_FLOAT_EQ(erase->temporaryMaterial->GetFloat("_IsFlipped"), mirrored ? 1.0f : 0.0f);
        EXPECT_EQ(erase->temporaryMaterial->GetTexture("_MaskTex"), mask);
        // One texel with alpha above 0 is enough to turn this false; alpha 0 is the unwiped state.
        bool clear = true;
        for (const engine::Color32& texel : mask->BeginDrawing()) clear = clear && texel.a == 0;
        EXPECT_TRUE(clear) << "a new mask hides nothing";
    }
}

}  // namespace
}  // namespace teeth_test
