/*
 * Follows whole runs of the runner from the choice of rider and level to the result, the continue
 * and the way home. Each test first stores adults, shakers or coins, because opening the scene
 * settles rider and level from them, and then either plays frames or sets the manager's fields
 * directly to reach a state quickly. Results are read from the stored text, the recorded events
 * and the scenes asked of the fake transition.
 */
#include "tests/game/minigames_runner/RunnerFixture.h"

#include "game/framework/AnimalDataManager.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/framework/popups/PopupController.h"
#include "engine/ui/Canvas.h"
#include "sdk/core/SavedData.h"

namespace runner_test {
namespace {

using testing_support::MemoryStore;

// --- choosing the rider and the level -----------------------------------------------------------

// Opened without a rider (a launch link): the dragon when it has grown, else the first
// grown creature; with none the runner goes home without a ride.
TEST_F(RunnerTest, WithoutAChosenKindAGrownCreatureRidesOrTheRunnerGoesHome) {
    RunnerManager& empty = Open(BabyTypes::None);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "No baby selected for runner!"));
    EXPECT_TRUE(log_.Contains("Runner: no creature has grown up yet; going home"));
    // Cover() moves the recording transition on; the scenes asked for are read only after it.
    transition_->Cover();
    EXPECT_EQ(transition_->loads, std::vector<Scenes>{Scenes::MainRoom});
    (void)empty;

    struct Case {
        std::vector<BabyTypes> adults;
        BabyTypes rider;
    };
    // In the first case the scientist wins by coming before the fox; in the second the dragon wins
    // although it was added last.
    const Case cases[] = {{{BabyTypes::scientist, BabyTypes::fox}, BabyTypes::scientist},
                          {{BabyTypes::scientist, BabyTypes::dragon}, BabyTypes::dragon}};
    for (const Case& c : cases) {
        Reset(1.0 / 60.0, 0.02f);
        store_.emplace();
        for (BabyTypes kind : c.adults) AnimalDataManager::Instance().AddNewAnimalData(kind, AnimalData(1, kind, BabyLifeTypes::Adult));
        RunnerManager& run = Open(BabyTypes::None);
        EXPECT_EQ(run.kind, c.rider);
        // The choice is written back, so that a restart, which reads the rider from there, keeps
        // it.
        EXPECT_EQ(TempDataManager::instance().SelectedAnimalForRunner, c.rider);
        // No shakers are owned in either case, so the rider lacks its own and the easier level is
        // chosen.
        EXPECT_EQ(run.selectedLevel, run.easierLevel.get());
    }
}

TEST_F(RunnerTest, TheLevelFollowsTheShakersOwned) {
    struct Case {
        const char* name;
        std::vector<BabyTypes> shakers;
        const char* level;
    };
    // The dragon rides each time. The fox's shaker does not help it (easier); with only its own,
    // the fox still lacks one (harder); with both, no adult lacks one (endless).
    const std::vector<Case> cases = {
        {"the rider lacks its shaker", {BabyTypes::fox}, "EasierLevel"},
        {"another adult lacks one", {BabyTypes::dragon}, "HarderLevel"},
        {"every adult owns one", {BabyTypes::dragon, BabyTypes::fox}, "EndlessLevel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset(1.0 / 60.0, 0.02f);
        store_.emplace();
        Adult(BabyTypes::dragon);
        Adult(BabyTypes::fox);
        for (BabyTypes kind : c.shakers) PlayerDataManager::Instance().GiveShaker(kind);
        RunnerManager& run = Open(BabyTypes::dragon);
        ASSERT_NE(run.selectedLevel, nullptr);
        EXPECT_NE(run.selectedLevel->path.find(c.level), std::string::npos) << run.selectedLevel->path;
    }
}

TEST_F(RunnerTest, AnEndlessLevelHidesTheProgressPlacesNoFinishAndKeepsTheDifficultyAtZero) {
    Adult(BabyTypes::dragon);
    PlayerDataManager::Instance().GiveShaker(BabyTypes::dragon);
    RunnerManager& run = Open(BabyTypes::dragon);
    ASSERT_TRUE(run.selectedLevel && run.selectedLevel->Endless());
    EXPECT_FALSE(run.uiController->progressSlider->GetGameObject().ActiveSelf());
    // Past the endless level's own time; crashes only slow the run down.
    run.currentVehicle->SetGracePeriod(1000.0f);
    Seconds(run.selectedLevel->LevelTime() + 5.0);
    EXPECT_FALSE(run.isFinishing);
    EXPECT_FALSE(run.chunkManager->finishWasSpawned);
    EXPECT_EQ(run.currentDifficulty, 0.0f);
}

// The progress slider follows the ride and its fill spans that share of the bar; a value
// past either end is held at it.
TEST_F(RunnerTest, TheProgressSliderFollowsTheRideAndStaysWithinItsEnds) {
    Adult(BabyTypes::dragon);
    RunnerManager& run = Open(BabyTypes::dragon);
    ASSERT_TRUE(run.selectedLevel && !run.selectedLevel->Endless());
    engine::ui::Slider* slider = run.uiController->progressSlider.Get();
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->GetGameObject().ActiveSelf());
    EXPECT_FALSE(slider->IsInteractable());
    // The long grace period keeps a crash from disturbing the two seconds measured.
    run.currentVehicle->SetGracePeriod(1000.0f);
    Seconds(2.0);
    EXPECT_GT(slider->Value(), 0.0f);
    EXPECT_NEAR(slider->Value(), run.levelTimer / run.selectedLevel->LevelTime(), 0.02f);
    // 1.7 is held at 1 and -0.2 at 0, while 0.25 passes unchanged; the fill's right anchor must
    // match the slider's value each time.
    for (const auto [asked, shown] : {std::pair{1.7f, 1.0f}, std::pair{-0.2f, 0.0f}, std::pair{0.25f, 0.25f}}) {
        run.uiController->UpdateProgress(asked);
        EXPECT_FLOAT_EQ(slider->Value(), shown);
        const auto* fill = slider->GetGameObject().GetTransform().GetChild(0);
        ASSERT_TRUE(fill && fill->GetGameObject().Name() == "ProgressFill");
        EXPECT_FLOAT_EQ(engine::ui::RectOf(fill->GetGameObject()).AnchorMax().x, shown);
    }
}

// --- the result ---------------------------------------------------------------------------------

TEST_F(RunnerTest, AFirstWinGivesTheShakerOnceAndPaysACoinForEveryFive) {
    Adult(BabyTypes::dragon);
    RunnerManager& run = Open(BabyTypes::dragon);
    // 14 coins pay 14 / 5 = 2, the remaining 4 are dropped, and the score 42.7 is stored as 42.
    run.coinsCollected = 14;
    run.score = 42.7f;
    run.GameWon();
    EXPECT_TRUE(Shown(run.uiController->winPopup.Get()));
    EXPECT_EQ(MemoryStore::Text("HasShaker_dragon"), "1");
    EXPECT_EQ(MemoryStore::Text("ShowRunnerShaker"), "10");
    EXPECT_EQ(MemoryStore::Text("tracked_RunnerFirstTimeFinish"), "1");
    EXPECT_EQ(MemoryStore::Text("RunnerScore"), "42");
    EXPECT_EQ(MemoryStore::Text("Coins"), "2");
    EXPECT_EQ(RunnerEvents(), (std::vector<std::string>{"First Time Finish", "Win"}));

    // A second result in the same run: 4 coins are too few to pay one, and since the shaker and
    // the first finish are stored already, only Win is sent.
    recorder->Clear();
    run.coinsCollected = 4;
    run.score = 10.0f;
    const RewardData second = run.GetRewardData(true);
    EXPECT_EQ(second.coinsCollected, 0);
    EXPECT_EQ(second.highscore, 42) << "a lower score keeps the saved best";
    EXPECT_EQ(MemoryStore::Text("RunnerScore"), "42");
    EXPECT_EQ(RunnerEvents(), (std::vector<std::string>{"Win"}));
}

TEST_F(RunnerTest, ALossSendsLoseAndARefusedContinueLeavesWithoutAResult) {
    Adult(BabyTypes::dragon);
    RunnerManager& run = Open(BabyTypes::dragon);
    // Building the reward data has effects: it sends the result event and may store a score, which
    // is why both are cleared before the second half.
    run.GetRewardData(false);
    EXPECT_EQ(RunnerEvents(), (std::vector<std::string>{"Lose"}));

    recorder->Clear();
    Wrenfield::SavedData::DeleteKey("RunnerScore");
    run.coinsCollected = 25;
    run.score = 30.0f;
    run.GameLost();
    SimpleAdPopup* offer = run.uiController->adPopup.Get();
    ASSERT_TRUE(Shown(offer)) << "without rewarded ads the continue is offered for coins";
    // The fresh store holds no coins, and the 25 gathered in the ride are not paid out yet, so the
    // price cannot be met.
    offer->OnCoinsClick();  // too few coins: refused
    transition_->Cover();
    EXPECT_EQ(transition_->loads, std::vector<Scenes>{Scenes::MainRoom});
    EXPECT_TRUE(RunnerEvents().empty());
    EXPECT_EQ(MemoryStore::Text("RunnerScore"), "<absent>");
    // Had a result been made, 25 coins would have paid 5 and 30 would be the best score; neither
    // key was even written.
    EXPECT_EQ(MemoryStore::Text("Coins"), "<absent>");
}

// --- continue and leaving -----------------------------------------------------------------------

TEST_F(RunnerTest, AContinueKeepsCoinsAndDistanceAndBringsTheSpeedBackInHalfASecond) {
    Adult(BabyTypes::dragon);
    PlayerDataManager::Instance().SetCoins(100);
    RunnerManager& run = Open(BabyTypes::dragon);
    Seconds(1.0);
    run.coinsCollected = 7;
    run.StartDieSequence();
    // Waits out the slowing down, then 1.2 s more for the offer to appear.
    Seconds(run.slowDownTime + 1.2);
    ASSERT_TRUE(Shown(run.uiController->adPopup.Get()));
    EXPECT_EQ(run.moveSpeed, 0.0f);
    const float distance = run.score;
    run.uiController->adPopup->OnCoinsClick();
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 100 - run.continueCost);
    Seconds(1.0);  // the respawn movement
    EXPECT_TRUE(run.isMoving);
    EXPECT_GE(run.currentVehicle->graceTimer, 1.0f);
    // The ride has already begun moving at this point, so 0.6 s outlasts the half second in which
    // the speed returns.
    Seconds(0.6);
    EXPECT_FLOAT_EQ(run.moveSpeed, run.initialMoveSpeed);
    EXPECT_EQ(run.coinsCollected, 7);
    EXPECT_GT(run.score, distance);
}

TEST_F(RunnerTest, TheLosePopupsRestartReloadsTheRunnerAtOnceAndHomeGoesThroughTheInterstitial) {
    Adult(BabyTypes::dragon);
    RunnerManager& run = Open(BabyTypes::dragon);
    // An engine::Ref turns false once its object is destroyed, which a plain pointer could not
    // show.
    const engine::Ref<RunnerManager> first = &run;
    run.uiController->ShowLoosePopup([&] { run.Quit(); }, [&] { run.FullRestart(); }, run.GetRewardData(false));
    // Runs the second callback, FullRestart(); both capture run, so they are of use only until the
    // scene is replaced.
    run.uiController->loosePopup->ButtonPress();
    Frames(2);
    RunnerManager* again = engine::FindObjectOfType<RunnerManager>();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(first) << "the scene was loaded anew";
    EXPECT_TRUE(transition_->loads.empty()) << "no transition, no interstitial";
    EXPECT_EQ(again->kind, BabyTypes::dragon);

    again->Quit();
    transition_->Cover();
    EXPECT_EQ(transition_->loads, std::vector<Scenes>{Scenes::MainRoom});
}

// --- stages -------------------------------------------------------------------------------------

TEST_F(RunnerTest, NoStageSwitchStartsOnceTheFinishIsPlaced) {
    Adult(BabyTypes::dragon);
    RunnerManager& run = Open(BabyTypes::dragon);
    run.currentVehicle->SetGracePeriod(1000.0f);
    run.levelTimer = run.selectedLevel->LevelTime();
    Frame();
    ASSERT_TRUE(run.isFinishing);
    const int stage = run.stageIndex;
    // Puts the distance past the switching point, so only the finishing state can hold the stage.
    run.currentDistance = run.selectedLevel->StageSwitchThreshold() + 1.0f;
    Frames(10);
    EXPECT_EQ(run.stageIndex, stage);
}

TEST_F(RunnerTest, AStageThatBreaksTheChunkRulesIsLeftOutAndWithNoneLeftTheRunLeaves) {
    Adult(BabyTypes::dragon);
    // Repeats the steps of Open() by hand, because the stage has to be swapped after the scene
    // loads and before the first frame, when the stages are checked.
    ads_.emplace(false);
    transition_.emplace();
    RegisterRunnerScene();
    TempDataManager::instance().SelectedAnimalForRunner = BabyTypes::dragon;
    engine::SceneManager::LoadScene("Runner");
    game = engine::FindObjectOfType<RunnerManager>();
    ASSERT_NE(game, nullptr);
    // A copy, so removing its End chunks leaves the stage that the scene loaded unchanged; being
    // the only one in the list, its refusal leaves none to play.
    auto broken = std::make_shared<RunnerStage>(*game->stages.front());
    broken->name = "NoEnd";
    std::erase_if(broken->backgroundChunks, [](const auto& chunk) { return chunk->Has(ChunkType::End); });
    game->stages = {broken};
    Frame();
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Error, "the stage \"NoEnd\" is left out: it has no End background chunk"));
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Error, "no stage can be played"));
    transition_->Cover();
    EXPECT_EQ(transition_->loads, std::vector<Scenes>{Scenes::MainRoom});
}

}  // namespace
}  // namespace runner_test
