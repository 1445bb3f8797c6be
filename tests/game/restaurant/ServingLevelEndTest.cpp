/*
 * Checks how a serving level is settled: the win rule, the counter of failed levels, the coins
 * paid or charged, the failed orders kept for a rewind, and the scene that loads next. The tests
 * set the manager's fields and call its operations directly, then read the results from saved
 * data, from the shared player data and from the names of the loaded scenes. The failed order list
 * is optional and has three meanings: no value is a fresh level, a filled list is a rewind of
 * those orders, and an empty list is a rewind with nothing to replay.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/restaurant/orders/HungerTimer.h"
#include "game/restaurant/popups/FoodFailPanel.h"
#include "game/restaurant/popups/FoodWatchAdPopup.h"
#include "game/restaurant/serving/ServerGameManager.h"
#include "game/world/creatures/AnimalAnimationsList.h"
#include "game/framework/data/RewardsData.h"
#include "sdk/ads/AdServices.h"
#include "tests/game/framework/DataLayerFixture.h"
#include "tests/support/MinigameFakes.h"

namespace {

using data_layer_test::DataLayerTest;
using engine::GameObject;
namespace ui = engine::ui;

// A serving scene's manager without its scene: fields set by hand, operations called
// directly; scene loads land in two recording scenes.
class ServingLevelEndTest : public DataLayerTest {
protected:
    // The base set-up runs first, before anything here touches scenes or data. The two scene
    // builders do nothing but note their name, so a test can tell which scene was asked for
    // without building it.
    void SetUp() override {
        DataLayerTest::SetUp();
        for (const char* name : {"FoodGameMap", "TestServing"}) {
            engine::SceneManager::RegisterScene(name, [this, name](engine::Scene&) { loaded.push_back(name); });
        }
        level = std::make_shared<FoodLevelData>();
        level->name = "test level";
        level->food = std::make_shared<FoodData>();
        // Five orders with a threshold of 0.6 make three served orders the least that wins. The
        // tests below count on both numbers.
        level->orders.resize(5);
        level->successOrdersThreshold = 0.6f;
        rewards = RewardsData::FromJson(nlohmann::json::parse(R"({"rewindCost": 20, "foodCoinsMultiplier": 1,
                                                                    "foodNoAdsCoinsMultiplier": 0.5})"), "test");
        game = GameObject::Create("Manager")->AddComponent<ServerGameManager>();
        // The level has to be set before the first frame runs, because a manager that starts
        // without one logs an error and goes back to the map.
        game->level = level;
        game->rewards = rewards;
        game->timer = GameObject::Create("Timer")->AddComponent<HungerTimer>();
    }

    std::shared_ptr<FoodLevelData> level;
    std::shared_ptr<const RewardsData> rewards;
    // Not owned by the fixture: a scene load can destroy the manager, so this pointer must not be
    // used once a load has run.
    ServerGameManager* game = nullptr;
    std::vector<std::string> loaded;
};

// A win moves the counter one down and a loss one up, held between -3 and 3. A loss at -1 gives 0
// and not 1: the counter steps back through zero and does not restart when the result turns.
TEST_F(ServingLevelEndTest, TheFailedLevelsCounterMovesOneStepWithinItsBounds) {
    struct Case { int before; bool won; const char* saved; } cases[] = {
        {-3, true, "-3"}, {-1, false, "0"}, {2, false, "3"}, {3, false, "3"}, {0, true, "-1"}, {0, false, "1"},
    };
    for (const Case& c : cases) {
        // One manager serves all the cases, so the flag and both inputs are set anew for each.
        // Serving 5 or 0 of 5 orders keeps every case well clear of the win threshold.
        game->finished = false;
        game->failedLevels = c.before;
        game->successfullyServed = c.won ? 5 : 0;
        game->FinishGame();
        EXPECT_EQ(Stored("FailedFoodLevels"), c.saved) << c.before << (c.won ? " won" : " lost");
    }
}

TEST_F(ServingLevelEndTest, ARewoundLevelIsJudgedOnItsFailedOrdersWithoutTruncation) {
    game->successfullyServed = 3;
    EXPECT_TRUE(game->IsWon()) << "3 of 5 with 0.6";
    game->successfullyServed = 2;
    EXPECT_FALSE(game->IsWon());
    // With a list present, the threshold is taken from the orders being replayed and not from the
    // level's five. The same two served orders that just lost now win.
    PlayerDataManager::Instance().FailedOrderList() = std::vector<int>{2, 4};
    EXPECT_TRUE(game->IsWon()) << "0.6 x 2 = 1.2 <= 2";
    // One served order is less than 1.2 and loses. If the product were cut down to 1, it would
    // win, so this is the check that catches a truncation.
    game->successfullyServed = 1;
    EXPECT_FALSE(game->IsWon());
    // The vector type must be spelled out: assigning plain {} to an optional would clear it and
    // mean a fresh level. An empty list needs 0.6 x 0 = 0 served orders, so zero is enough, while
    // a fresh level would need three.
    PlayerDataManager::Instance().FailedOrderList() = std::vector<int>{};
    game->successfullyServed = 0;
    EXPECT_TRUE(game->IsWon()) << "a rewind of nothing is not a fresh level";
}

TEST_F(ServingLevelEndTest, AFailedLastOrderEndsTheLevelAtOnceWithoutAFailMark) {
    GameObject* panelObject = ui::CreateUiObject("FailPanel");
    game->failPanel = panelObject->AddComponent<FoodFailPanel>();
    game->failPanel->panel = &ui::RectOf(*panelObject);
    // The panel is ready to count failures, so the zero checked at the end shows that the last
    // failure was not passed on to it.
    game->failPanel->Init(1);
    game->currentOrder = std::make_unique<Order>(*level, std::deque<IngredientRef>{std::make_shared<IngredientData>()},
                                                 IngredientList{}, OrderLevelData{}, false, 1.0f, 0);
    // Index 4 is the last of the five orders. The current order still holds one ingredient, so it
    // is recorded as failed, under its number 5, one more than the index.
    game->orderIndex = 4;
    game->OnComplete();
    EXPECT_TRUE(game->finished);
    EXPECT_EQ(game->failedOrders, std::deque<int>{5});
    EXPECT_EQ(game->failPanel->failCount, 0);
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Log, "Serving level lost: 0 served"));
    EXPECT_EQ(Stored("FailedFoodLevels"), "1");
}

TEST_F(ServingLevelEndTest, HomeAddsTheTipsAndForgetsTheRewindWhileReplayDropsThem) {
    PlayerDataManager& player = PlayerDataManager::Instance();
    player.SetCoins(100);
    // A list from an earlier rewind is put in place first, so that the check for no value proves
    // it was cleared.
    player.FailedOrderList() = std::vector<int>{1};
    game->totalCoins = 12;
    game->OnGameFinish();
    Frames(2);
    EXPECT_EQ(Stored("Coins"), "112");
    EXPECT_FALSE(player.FailedOrderList().has_value());
    EXPECT_EQ(loaded, std::vector<std::string>{"FoodGameMap"});

    // Without a transition the load above ran at once and took the manager with it; with one
    // the load waits for the cover, so a manager is still there to say that it leaves
    // through an interstitial, after Home and after a replay alike.
    testing_support::RecordingTransition transition;
    ServerGameManager* home = GameObject::Create("Home")->AddComponent<ServerGameManager>();
    home->level = level;
    home->OnGameFinish();
    EXPECT_TRUE(home->showAdOnSceneEnd);

    // Replay from the end popup: the scene again, tips dropped, no failed orders kept.
    ServerGameManager* again = GameObject::Create("Again")->AddComponent<ServerGameManager>();
    again->level = level;
    // 30 coins of tips and a failed order are at stake here. The balance stays at the 112 saved
    // above, where paying the tips out would have given 142.
    again->totalCoins = 30;
    again->failedOrders = {2};
    player.FailedOrderList() = std::vector<int>{2};
    again->RestartLevel();
    EXPECT_EQ(Stored("Coins"), "112");
    EXPECT_FALSE(player.FailedOrderList().has_value());
    EXPECT_TRUE(again->showAdOnSceneEnd) << "a restart passes through an interstitial too";
}

TEST_F(ServingLevelEndTest, ACoinRewindChargesTheStartBalanceAndKeepsTheFailedOrders) {
    PlayerDataManager& player = PlayerDataManager::Instance();
    player.SetCoins(150);
    // The two balances differ on purpose. The price of 20 comes off the 100 read at the start,
    // which gives 80; taken off the stored 150 it would have left 130.
    game->playerCoins = 100;  // read when the scene started
    game->failedOrders = {1, 3};
    game->TryBuyRewind();
    EXPECT_EQ(Stored("Coins"), "80");
    ASSERT_TRUE(player.FailedOrderList().has_value());
    EXPECT_EQ(*player.FailedOrderList(), (std::vector<int>{1, 3}));
    EXPECT_FALSE(game->showAdOnSceneEnd) << "a rewind goes without an interstitial";

    ServerGameManager* poor = GameObject::Create("Poor")->AddComponent<ServerGameManager>();
    poor->level = level;
    poor->rewards = rewards;
    // One coin short of the price of 20. The failed orders are not stored, and the list left by
    // the first rewind is dropped as well, so the next run is a fresh level.
    poor->playerCoins = 19;
    poor->failedOrders = {2};
    poor->TryBuyRewind();
    EXPECT_EQ(Stored("Coins"), "80") << "too few coins: the whole level restarts for free";
    EXPECT_FALSE(player.FailedOrderList().has_value());
}

TEST_F(ServingLevelEndTest, WithoutRewardedAdsTheOfferShowsThePriceOnAWideButton) {
    // The rest of the test holds for this mode alone, so it stops here if rewarded ads are on.
    ASSERT_FALSE(Wrenfield::AdServices::RewardedAdsEnabled());
    GameObject* popup = ui::CreateUiObject("Offer");
    auto* offer = popup->AddComponent<FoodWatchAdPopup>();
    offer->watchAd = ui::CreateUiObject("WatchAd", &popup->GetTransform())->AddComponent<ui::Button>();
    offer->txtRewindPrice = ui::CreateUiObject("Price", &popup->GetTransform())->AddComponent<ui::Text>();
    offer->watchAdImage = ui::CreateUiObject("WatchTitle", &popup->GetTransform());
    offer->useCoinsImage = ui::CreateUiObject("CoinsTitle", &popup->GetTransform());
    AnimalAnimationsList animations;
    // The last argument is the price, and it shows up unchanged as the text "20". The coin title
    // replaces the watch title, so exactly one of the two is active.
    offer->Init(BabyTypes::strawberry, animations, 20);
    EXPECT_EQ(ui::RectOf(offer->watchAd->GetGameObject()).SizeDelta(), engine::Vector2(400.0f, 206.0f));
    EXPECT_EQ(offer->txtRewindPrice->GetText(), "20");
    EXPECT_TRUE(offer->txtRewindPrice->GetGameObject().ActiveSelf());
    EXPECT_TRUE(offer->useCoinsImage->ActiveSelf());
    EXPECT_FALSE(offer->watchAdImage->ActiveSelf());
}

TEST_F(ServingLevelEndTest, ASceneWithoutAUsableLevelGoesBackToTheMapSavingNothing) {
    // The Ref turns false once its component is destroyed, so it can be tested after the load has
    // taken the manager away. A raw pointer could not tell.
    const engine::Ref<ServerGameManager> lost(GameObject::Create("NoLevel")->AddComponent<ServerGameManager>());
    // The key is checked before the manager starts too, so its absence at the end means that
    // nothing was written in between.
    EXPECT_FALSE(Wrenfield::SavedData::HasKey("Coins"));
    Frame();
    // Its start makes no orders; the map's load then takes it with its scene.
    if (lost) EXPECT_TRUE(lost->orders.empty());
    Frames(4);
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Error, "has no usable food level"));
    EXPECT_EQ(loaded, std::vector<std::string>{"FoodGameMap"});
    EXPECT_FALSE(Wrenfield::SavedData::HasKey("Coins"));
    EXPECT_FALSE(Wrenfield::SavedData::HasKey("FailedFoodLevels"));
    EXPECT_FALSE(lost);
}

TEST_F(ServingLevelEndTest, CompleteLevelPaysTheOrdersNotStartedAndWins) {
    // The one waiting order holds a single ingredient and pays 3 + 2 x 1 = 5, which added to the 4
    // coins already earned makes 9. The served count goes to the five orders of the level, not to
    // the one in the queue.
    level->perfectBonusCoins = 3;
    level->coinsPerIngredient = 2;
    game->orders.emplace_back(*level, std::deque<IngredientRef>{std::make_shared<IngredientData>()}, IngredientList{},
                              OrderLevelData{}, false, 1.0f, 0);
    game->totalCoins = 4;
    game->CompleteLevel();
    EXPECT_EQ(game->totalCoins, 9);
    EXPECT_EQ(game->successfullyServed, 5);
    EXPECT_EQ(Stored("FailedFoodLevels"), "-1");
}

}  // namespace
