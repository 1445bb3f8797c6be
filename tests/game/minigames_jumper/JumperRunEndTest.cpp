/*
 * Follows a run from its last moment to the scene after it: the gift or the fall, the rewards and
 * saved values, the popups, and then retry or the way home. Saved results are read back as text
 * from an in-memory store, where "<absent>" means that a key was not written. Ending a run only
 * starts delays and transitions, so the tests step time for popups and call Cover to let a
 * requested scene change happen. Tests that go through several cases renew the store or the
 * transition between them, because leftovers would count in the next case.
 */
#include "tests/game/minigames_jumper/JumperFixture.h"

#include "game/framework/GiftsDataManager.h"
#include "game/framework/analytics/AnalyticsTrackerPersistentData.h"
#include "game/framework/data/RewardsData.h"
#include "game/framework/sound/MusicController.h"
#include "engine/ui/Canvas.h"
#include "sdk/core/SavedData.h"

namespace jumper_test {
namespace {

using testing_support::MemoryStore;
using Wrenfield::SavedData;

TEST_F(JumperTest, ANormalWinStepsTheLevelGivesAToyGiftAndWithoutAdsTheFinishBonus) {
    JumperControllerV2& game = Play("Jumper", false);
    game.TakeGift();
    // The store starts empty, so "1" is the first step up from level 0, and the same goes for the
    // gift index.
    EXPECT_EQ(MemoryStore::Text("MinigameLevel"), "1");
    EXPECT_EQ(MemoryStore::Text("ToyGiftIndex"), "1");
    EXPECT_NE(MemoryStore::Json("GiftList"), "<absent>");
    // No gift was pending and nothing held: the bonus is parked for the next gift.
    EXPECT_EQ(MemoryStore::Text("CollectedRewardCoins"), std::to_string(game.rewardsData->jumperBonusCoins()));
    // The win state comes about a second after the gift, and the word display has its turn before
    // the win popup.
    Seconds(1.1);
    EXPECT_EQ(game.jumperState, JumperState::WIN);
    EXPECT_TRUE(Shown(game.uiController->wordEndDisplayPopup.Get()));
    Seconds(4.5);
    EXPECT_TRUE(Shown(game.uiController->winPopUp.Get())) << "the win popup follows the word";
}

TEST_F(JumperTest, WithRewardedAdsTheWinHasNoCoinBonus) {
    JumperControllerV2& game = Play("Jumper", true);
    // AddGift is called directly, so the rewards are checked without playing the end of the run.
    game.AddGift();
    EXPECT_EQ(MemoryStore::Text("CollectedRewardCoins"), "<absent>");
    EXPECT_EQ(MemoryStore::Text("MinigameLevel"), "1");
}

TEST_F(JumperTest, TheHighscoreIsTheBestScoreOfWinsAndLossesAndCoinsAreReportedByVariant) {
    PlayerDataManager::Instance().SetJumperHighScore(5);
    JumperControllerV2& game = Play();
    // The score is gridTopIndex less scoreModif, here 3. That is below the saved 5, so the best
    // score has to stay.
    game.gridTopIndex = game.scoreModif + 3;
    EXPECT_EQ(game.CreateRewardData().highscore, 5);
    EXPECT_EQ(MemoryStore::Text("JumperHighscoreV2"), "5");
    // Now the score is 8, which beats 5 and must be both returned and saved.
    game.gridTopIndex = game.scoreModif + 8;
    const RewardData data = game.CreateRewardData();
    EXPECT_EQ(data.score, 8);
    EXPECT_EQ(data.highscore, 8);
    EXPECT_EQ(MemoryStore::Text("JumperHighscoreV2"), "8");
}

TEST_F(JumperTest, AFallOffersAContinueForCoinsThatPutsTheCreatureBackOnThePath) {
    PlayerDataManager::Instance().SetCoins(100);
    JumperControllerV2& game = Play("Jumper", false);
    Seconds(5);
    // The path is in column 2 while the jump goes right from 3 to 4, so the creature misses it.
    game.correctPathX = 2;
    PlaceNext(2, Kind(0));
    Jump(1);
    ASSERT_EQ(game.jumperState, JumperState::FAILED);
    Seconds(1.1);
    SimpleAdPopup* offer = game.uiController->WatchAdPopup();
    ASSERT_TRUE(Shown(offer));
    offer->OnCoinsClick();
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 100 - game.rewardsData->rewindCoins());
    // The click itself puts the run back into play and clears the fall; Land then finishes the hop
    // to the path.
    EXPECT_EQ(game.jumperState, JumperState::GAMEPLAY);
    EXPECT_FALSE(game.fell);
    Land();
    ASSERT_TRUE(game.currentPlatform);
    EXPECT_TRUE(game.currentPlatform->IsCorrectPath);
    EXPECT_EQ(game.jumperState, JumperState::GAMEPLAY);
}

TEST_F(JumperTest, ClosingTheContinueOfferLosesTheRun) {
    JumperControllerV2& game = Play();
    // Failed is called directly, since only the offer after it matters here and no fall is needed.
    game.Failed(true);
    Seconds(1.1);
    ASSERT_TRUE(Shown(game.uiController->WatchAdPopup()));
    game.uiController->AdPopupClose();
    EXPECT_EQ(game.jumperState, JumperState::GAMEOVER);
    EXPECT_TRUE(Shown(game.uiController->losePopUp.Get()));
}

TEST_F(JumperTest, PortalQuestGiftsMoveThePortalAndGiveNoToyNorLevel) {
    struct Case {
        const char* scene;
        PortalStates before;
        const char* portal;
        const char* star;
    };
    // The pending portal state decides the result: an egg moves the portal to 3 without a star, a
    // star moves it to 2 and is counted. The last case shows that the normal scene treats a
    // pending star the same way.
    const Case cases[] = {{"JumperPortal", PortalStates::SpawnEgg, "3", "<absent>"},
                          {"JumperPortal", PortalStates::SpawnStar, "2", "1"},
                          {"Jumper", PortalStates::SpawnStar, "2", "1"}};
    for (const Case& c : cases) {
        // Each case needs an empty store, because a star saved by one case would break the
        // "<absent>" expected by another.
        store_.reset();
        store_.emplace();
        PlayerDataManager::Instance().SetPortalState(c.before);
        PlayerDataManager::Instance().SetPortalMinigameLevel(1);
        transition_.reset();
        JumperControllerV2& game = Play(c.scene);
        game.AddGift();
        EXPECT_EQ(MemoryStore::Text("Portal"), c.portal) << c.scene << " " << static_cast<int>(c.before);
        EXPECT_EQ(MemoryStore::Text("CollectedJumperPortalStar"), c.star) << c.scene;
        EXPECT_EQ(MemoryStore::Text("ToyGiftIndex"), "<absent>") << c.scene;
        EXPECT_EQ(PlayerDataManager::Instance().MinigameLevel(), 0) << c.scene;
    }
}

TEST_F(JumperTest, APortalQuestFallEndsWithoutAContinueAfterItsDelay) {
    PlayerDataManager::Instance().SetPortalState(PortalStates::SpawnEgg);
    JumperControllerV2& game = Play("JumperPortal");
    EXPECT_EQ(game.jumperWordController.Get(), nullptr) << "no words in the portal run";
    EXPECT_FALSE(Shown(game.uiController->retryBtn.Get()));
    game.Failed(true);
    // The checks at 1.4 s and 1.6 s enclose the delay, so the run may end neither much earlier nor
    // much later.
    Seconds(1.4);
    EXPECT_EQ(game.jumperState, JumperState::FAILED);
    Seconds(0.2);
    EXPECT_EQ(game.jumperState, JumperState::GAMEOVER);
    EXPECT_FALSE(Shown(game.uiController->WatchAdPopup()));
}

TEST_F(JumperTest, LeavingAPortalRunStepsItsLevelByTheOutcomeAndTellsTheRoom) {
    struct Case {
        bool gift;
        int level;
        const char* after;
        bool won;
    };
    // A win steps the level up, 3 to 4, and a loss steps it down, 3 to 2, but level 1 is the floor
    // and stays 1.
    for (const Case& c : {Case{true, 3, "4", true}, Case{false, 3, "2", false}, Case{false, 1, "1", false}}) {
        store_.reset();
        store_.emplace();
        // Play sets up a new transition after this, so the list of loads holds just the one from
        // this case.
        transition_.reset();
        PlayerDataManager::Instance().SetPortalState(PortalStates::SpawnEgg);
        PlayerDataManager::Instance().SetPortalMinigameLevel(c.level);
        // Cleared first, so that a true value afterwards can only come from this run.
        TempDataManager::instance().ClosePortal = false;
        JumperControllerV2& game = Play("JumperPortal");
        if (c.gift) game.TakeGift();
        else game.Failed(true);
        // Two seconds outlast the delay after a portal fall, so the run is over before it is left.
        Seconds(2);
        game.OnLevelExit();
        transition_->Cover();
        EXPECT_EQ(MemoryStore::Text("PortalMinigameLevel"), c.after) << c.level << (c.gift ? " won" : " lost");
        EXPECT_EQ(TempDataManager::instance().WonPortal, c.won);
        EXPECT_TRUE(TempDataManager::instance().ClosePortal) << "the portal closes unless it gives coins";
        EXPECT_EQ(transition_->loads, std::vector<Scenes>{c.gift ? Scenes::MainRoom : Scenes::MainRoom});
    }
}

// Retry loads the variant itself at once under the cover, not through the loading screen.
TEST_F(JumperTest, RetryAndBackInOneFrameActOnceAndRetryReloadsTheVariantDirectly) {
    JumperControllerV2& game = Play("JumperPortal");
    game.OnLevelRestart();
    // The restart came first and has claimed the transition, so this exit must neither start a
    // second cover nor request the main room.
    game.OnLevelExit();
    EXPECT_TRUE(game.retry);
    EXPECT_EQ(game.jumperState, JumperState::EXIT);
    transition_->Cover();
    EXPECT_EQ(transition_->covers, 1);
    EXPECT_TRUE(transition_->loads.empty());
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "JumperPortal");
    // The reload creates a new controller, so the fresh run is looked up instead of being read
    // through the old reference.
    JumperControllerV2* again = engine::FindObjectOfType<JumperControllerV2>();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->retry) << "a fresh run";
}

// The music plays on under the cover and stops when the way home's load starts.
TEST_F(JumperTest, GoingHomeStopsTheMusicWhenTheLoadStartsNotWhenTheCoverDoes) {
    JumperControllerV2& game = Play();
    // The component has to exist before Instance is asked for it on the next line.
    engine::GameObject::Create("Music")->AddComponent<MusicController>();
    MusicController& music = *MusicController::Instance();
    music.PlayMusic(Track::Jumper);
    game.OnLevelExit();
    Frames(2);
    EXPECT_EQ(music.CurrentTrack(), Track::Jumper) << "still playing while the cover comes down";
    transition_->Cover();
    EXPECT_EQ(transition_->loads, std::vector<Scenes>{Scenes::MainRoom});
    EXPECT_EQ(music.CurrentTrack(), Track::None);
}

// A continue over rows with no safe platform hops up from where the creature last stood:
// the skipped rows do not raise its start.
TEST_F(JumperTest, AContinuePastEmptyRowsStartsItsHopFromTheLastJumpsEnd) {
    JumperControllerV2& game = Play();
    Seconds(1);
    // This is a copy, because the continue starts a new jump and may overwrite jumpEnd.
    const engine::Vector3 stood = game.jumpEnd;
    for (int above = 0; above < 2; ++above) {
        for (auto& slot : game.gridPlatforms[static_cast<std::size_t>(Ring(above))]) {
            // The platforms go at once and their slots are cleared, because PartialRestart
            // searches the grid in this same frame.
            if (slot) engine::Object::DestroyImmediate(&slot->GetGameObject());
            slot = nullptr;
        }
    }
    const int row = game.animalY;
    game.PartialRestart();
    // With two rows emptied, the creature must come down at least two rows up; a higher row passes
    // too.
    EXPECT_GE(game.animalY, row + 2);
    // The hop starts 3 units below the last jump's end, however many rows were skipped.
    EXPECT_NEAR(game.jumpStart.y, stood.y - 3.0f, 0.001f);
    EXPECT_EQ(game.jumperState, JumperState::GAMEPLAY);
}

// However often the popups are dressed in the portal's egg state, the first gift picture is
// 1.3 times its own size.
TEST_F(JumperTest, ThePortalEggsPopupPictureIsEnlargedOnceHoweverOftenThePopupsAreDressed) {
    PlayerDataManager::Instance().SetPortalState(PortalStates::SpawnEgg);
    JumperControllerV2& game = Open("JumperPortal");
    engine::ui::RectTransform& rect = engine::ui::RectOf(game.uiController->popupGiftImages.at(0)->GetGameObject());
    // The size is taken before the first frame, while the picture has not been enlarged yet.
    const engine::Vector2 own = rect.SizeDelta();
    Frame();
    // If each call enlarged the picture again, these three alone would give 1.3 x 1.3 x 1.3, about
    // 2.2 times its size.
    for (int i = 0; i < 3; ++i) game.UpdatePopups(JumperPresetTypes::Portal);
    EXPECT_NEAR(rect.SizeDelta().x, own.x * 1.3f, 0.01f);
    EXPECT_NEAR(rect.SizeDelta().y, own.y * 1.3f, 0.01f);
}

TEST_F(JumperTest, LeavingGoesToTheMainRoomAfterATakenGiftElseBackToTheRoomItCameFrom) {
    TempDataManager::instance().RecentlyVisitedRoom = RoomID::Second;
    JumperControllerV2& game = Play();
    game.OnLevelExit();
    transition_->Cover();
    EXPECT_EQ(transition_->loads, std::vector<Scenes>{Scenes::SecondRoom});

    transition_.reset();
    JumperControllerV2& won = Play();
    // The last visited room is still set to Second, so this shows that a taken gift outranks it.
    won.TakeGift();
    won.OnLevelExit();
    transition_->Cover();
    EXPECT_EQ(transition_->loads, std::vector<Scenes>{Scenes::MainRoom});
}

TEST_F(JumperTest, TwoPresetsOfOneTypeKeepTheFirstAndLogTheSecond) {
    JumperPresetController controller;
    auto first = JumperPresetData::FromJson({{"gridWidth", 7}}, "first");
    auto second = JumperPresetData::FromJson({{"gridWidth", 9}}, "second");
    controller.presets = {{first, JumperPresetTypes::Normal}, {second, JumperPresetTypes::Normal}};
    controller.BuildMap();
    controller.Init();
    // Comparing addresses proves that the first preset itself is in use, not an equal one.
    EXPECT_EQ(&controller.CurrentPreset(), first.get());
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Error, "second"));
    controller.SwitchPresetWithoutSky(JumperPresetTypes::Portal);
    EXPECT_EQ(controller.PresetType(), JumperPresetTypes::Normal) << "a missing type leaves the preset unchanged";
}

}  // namespace
}  // namespace jumper_test

namespace jumper_test {
namespace {

TEST_F(JumperTest, TheEndPopupsShowTheVariantsRewardOrThePendingStar) {
    JumperControllerV2& normal = Play("Jumper");
    ASSERT_FALSE(normal.uiController->popupGiftImages.empty());
    engine::ui::Image* picture = normal.uiController->popupGiftImages.front().Get();
    EXPECT_TRUE(picture->GetGameObject().ActiveSelf());
    EXPECT_EQ(picture->Label().text, normal.Preset().popupGiftImages.front().label.text);

    PlayerDataManager::Instance().SetPortalState(PortalStates::SpawnStar);
    // The normal variant is asked for, but the pending star takes precedence and its picture comes
    // from the portal preset.
    normal.UpdatePopups(JumperPresetTypes::Normal);
    const JumperPresetData* portal = normal.presetController.Find(JumperPresetTypes::Portal);
    EXPECT_EQ(picture->GetShape(), portal->popupGiftImages[1].shape) << "the star of the portal preset";
}

}  // namespace
}  // namespace jumper_test

namespace jumper_test {
namespace {

TEST_F(JumperTest, RunCoinsAreReportedUnderTheVariantsName) {
    for (const auto& [scene, label] : {std::pair{"Jumper", "Jumper"}, std::pair{"JumperPortal", "PortalJumper"}}) {
        transition_.reset();
        JumperControllerV2& game = Play(scene);
        game.CoinsCollected = 4;
        // Called for its side effect of reporting the run's coins; the returned data is not
        // needed.
        game.CreateRewardData();
        auto& earned = AnalyticsTrackerPersistentData::LoadedData().GetCoinsEarned();
        EXPECT_EQ(earned[label], 4) << scene;
        // This is a reference to the tracker's own data, so clearing it lets the next variant
        // start from zero.
        earned.clear();
    }
}

TEST_F(JumperTest, TheDebugEndOfLevelPaysTheLevelsCoinsAndWins) {
    JumperControllerV2& game = Play("Jumper", true);
    const int coins = PlayerDataManager::Instance().Coins();
    game.DebugEndLevel();
    // The cast drops the fraction: a chance of 0.3 over 21 rows would give 6.3 and pay 6 coins.
    EXPECT_EQ(game.CoinsCollected, static_cast<int>(game.CoinSpawnChance() * static_cast<float>(game.levelTopRow)));
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), coins + game.CoinsCollected);
    EXPECT_TRUE(game.isGiftCollected);
    Seconds(1.1);
    EXPECT_EQ(game.jumperState, JumperState::WIN);
}

}  // namespace
}  // namespace jumper_test
