/*
 * Checks buying an egg in the shop, loading the list of eggs, and choosing how long an egg takes
 * to hatch. The shop tests work on one egg priced at 40: Open sets the coins and shows the shop,
 * then a click runs the purchase through coins, animal records, spawn counter, call log and bought
 * event. The game's own list is kept for the whole process, so one test has to allow for what ran
 * before it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/debug/MainRoomCheatsController.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/data/EggSpawnTimesData.h"
#include "game/world/hub/ShopController.h"
#include "tests/game/world_hub/HubFixture.h"
#include "tests/support/TempFolder.h"

namespace hub_test {
namespace {

class ShopTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        auto* object = engine::GameObject::Create("Shop");
        shop_ = object->AddComponent<ShopController>();
        // The shop's list shares this record, so a test that edits it through spawnData changes
        // the egg on sale.
        auto record = std::make_shared<AnimalSpawnData>();
        record->animalType = BabyTypes::scientist;
        record->purchaseType = PurchaseTypes::Shop;
        record->price = 40;
        shop_->animalsData.spawnData = {record};
        auto* buttonObject = engine::GameObject::Create("ShopItem_scientist", &object->GetTransform());
        button_ = buttonObject->AddComponent<ShopItemButton>();
        button_->priceLabel = engine::GameObject::Create("Price", &buttonObject->GetTransform())->AddComponent<engine::ui::Text>();
        shop_->requiredShopButtons = {button_};
        shop_->OnBabyBought += [this](BabyTypes kind) { bought_.push_back(kind); };
    }
    // The cheat is a static switch that would outlast the test, so it is turned off here whether
    // or not the test used it.
    void TearDown() override {
        MainRoomCheatsController::SetFreeBabiesForTests(false);
        HubTest::TearDown();
    }
    // May be called again within a test to try another sum. The log is cleared last, so calls made
    // while opening do not mix with those of the click under test.
    void Open(int coins) {
        PlayerDataManager::Instance().SetCoins(coins);
        PlayerDataManager::Instance().SetGlobalAnimalId(5);
        shop_->Initialize();
        shop_->GetGameObject().SetActive(true);
        RoomCallLog::Clear();
    }

    ShopController* shop_ = nullptr;
    ShopItemButton* button_ = nullptr;
    std::vector<BabyTypes> bought_;
};

TEST_F(ShopTest, CoinsEqualToThePriceBuyTheEgg) {
    Open(40);
    EXPECT_FALSE(shop_->CanPurchaseAnAnimal());  // it asks for more coins than the price
    // A click needs coins of at least the price, so 40 buys at 40 and leaves 0, although the offer
    // check above refuses the same sum.
    shop_->HandleButtonClick(*shop_->animalsData.spawnData[0]);
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 0);
    EXPECT_TRUE(Called("UISounds.Buy"));
    const AnimalData* record = AnimalDataManager::Instance().GetAnimalData(BabyTypes::scientist);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->LifeType, BabyLifeTypes::Egg);
    // The egg takes the value 5 that Open gave the counter, which then moves on to 6 for the next
    // creature.
    EXPECT_EQ(record->SpawnId, 5);
    EXPECT_EQ(PlayerDataManager::Instance().GlobalAnimalId(), 6);
    EXPECT_EQ(bought_, std::vector<BabyTypes>{BabyTypes::scientist});
    EXPECT_FALSE(shop_->GetGameObject().ActiveSelf());
    // Bought once: a second tap moves to the egg, it does not buy again.
    shop_->OnBuy(BabyTypes::scientist);
    EXPECT_EQ(bought_.size(), 1u);
}

// The price tag is part of the button: a tap on it is the button's own click.
TEST_F(ShopTest, ATapOnThePriceTagIsATapOnTheButton) {
    // Both buttons have to exist before the shop is shown, because that is when it binds their
    // clicks.
    button_->button = engine::ui::CreateUiObject("Button", &button_->GetTransform())->AddComponent<engine::ui::Button>();
    button_->priceButton = engine::ui::CreateUiObject("Price", &button_->GetTransform())->AddComponent<engine::ui::Button>();
    shop_->GetGameObject().SetActive(false);  // shown again: it binds its buttons
    Open(40);
    button_->priceButton->onClick.Invoke();
    EXPECT_EQ(bought_, std::vector<BabyTypes>{BabyTypes::scientist});
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 0);
}

TEST_F(ShopTest, OneCoinShortGivesOnlyTheNotEnoughFeedback) {
    Open(39);
    shop_->HandleButtonClick(*shop_->animalsData.spawnData[0]);
    // The whole log is compared, in order, so an extra call such as the buying sound would fail
    // here too.
    EXPECT_EQ(RoomCallLog::Calls(), (std::vector<std::string>{"CoinsBar.CoinsNotEnough", "UISounds.NotEnough"}));
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 39);
    EXPECT_FALSE(AnimalDataManager::AnimalExists(BabyTypes::scientist));
    EXPECT_TRUE(bought_.empty());
    EXPECT_TRUE(shop_->GetGameObject().ActiveSelf());
}

TEST_F(ShopTest, APurchaseIsOfferedOnlyWithMoreCoinsThanThePrice) {
    Open(40);
    EXPECT_FALSE(shop_->CanPurchaseAnAnimal());
    Open(41);
    EXPECT_TRUE(shop_->CanPurchaseAnAnimal());
    // Owned kinds are never offered.
    AddAdults({BabyTypes::scientist});
    // 100 coins is far above the price, so the refusal has to come from the kind being owned.
    Open(100);
    EXPECT_FALSE(shop_->CanPurchaseAnAnimal());
}

TEST_F(ShopTest, TheFreeCreaturesCheatSellsForNothing) {
    MainRoomCheatsController::SetFreeBabiesForTests(true);
    // The egg is marked as not for sale and the shop opens with 0 coins, so the sale below shows
    // the cheat overriding both the purchase type and the price.
    shop_->animalsData.spawnData[0]->purchaseType = PurchaseTypes::NonPurchasable;
    Open(0);
    shop_->RefreshShop();
    EXPECT_EQ(button_->priceLabel->GetText(), "Free");
    shop_->HandleButtonClick(*shop_->animalsData.spawnData[0]);
    EXPECT_TRUE(AnimalDataManager::AnimalExists(BabyTypes::scientist));
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 0);
}

TEST_F(ShopTest, TheGameDatasetHoldsEveryKindOnceWithAnAffordableShopKind) {
    const AnimalsSpawnDataset& dataset = AnimalsSpawnDataset::Game();
    EXPECT_EQ(dataset.spawnData.size(), 40u);
    bool cheap = false;
    for (const auto& record : dataset.spawnData) cheap = cheap || (record->purchaseType == PurchaseTypes::Shop && record->price <= 40);
    EXPECT_TRUE(cheap);
    // One of the three entries survives: the second fox is dropped as a repeat and logged, the
    // bare 3 is no record, and the first fox keeps its price of 1.
    const auto twice = AnimalsSpawnDataset::FromJson(
        nlohmann::json::parse(R"({"spawnData": [{"animalType": "fox", "price": 1}, {"animalType": "fox", "price": 2}, 3]})"), "test");
    ASSERT_EQ(twice.spawnData.size(), 1u);
    EXPECT_EQ(twice.spawnData[0]->price, 1);
    EXPECT_TRUE(log_.Mentions("fox is listed twice"));
}

// Read while the resource root lacks it (a test's own assets), the dataset is not kept
// empty: the next read, with the game's assets, has every kind. The error is logged once.
TEST_F(ShopTest, TheGameDatasetMissingAtFirstIsReadOnceItsAssetIsThere) {
    testing_support::TempFolder empty;
    engine::Resources::SetRoot(empty.Path());
    // A list that was read with content is kept for the process, so an earlier test may have
    // filled it. The missing asset cannot be observed then, and the test is skipped.
    if (!AnimalsSpawnDataset::Game().spawnData.empty()) GTEST_SKIP() << "read earlier in this process";
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Error, "AnimalsSpawnDataset: no asset"));
    // Counted after the first failed read, so that the second one can be shown to add no error.
    const std::size_t errors = log_.Count(engine::LogType::Error);
    EXPECT_TRUE(AnimalsSpawnDataset::Game().spawnData.empty());
    EXPECT_EQ(log_.Count(engine::LogType::Error), errors);
    engine::Resources::SetRoot({});
    EXPECT_EQ(AnimalsSpawnDataset::Game().spawnData.size(), 40u);
}

// --- hatch times ------------------------------------------------------------------------------

TEST_F(HubTest, HatchTimesComeFromTheSpawnListTheSpecialListOrFortyEightHours) {
    const EggSpawnTimesData spawn = EggSpawnTimesData::FromJson(
        nlohmann::json::parse(R"({"eggHatchTimes": [10, 20, 30], "eggHatchTimesNoAds": [11, 21]})"), "test");
    const SpecialEggSpawnTimesData special = SpecialEggSpawnTimesData::FromJson(nlohmann::json::parse(R"({
        "specialEggsTime": [{"animalType": "dream", "hatchTime": 60}, {"animalType": "alien", "hatchTime": 70},
                            {"animalType": "dream", "hatchTime": 99}],
        "noAdsSpecialEggsTime": [{"animalType": "dream", "hatchTime": 30}]})"), "test");
    struct Case {
        BabyTypes kind;
        int spawnId;
        bool ads;
        float seconds;
    };
    // Fox with id 1 and ads reads index 1 of three, which is 20. Id 3 equals the count and is
    // already outside, as is -1. Without ads there are two entries, so id 2 is outside as well.
    // Dream's time does not depend on its id, even at 500.
    const Case cases[] = {
        {BabyTypes::fox, 1, true, 20.0f},       {BabyTypes::fox, 3, true, 172800.0f},  // id == count
        {BabyTypes::fox, 9, true, 172800.0f},   {BabyTypes::fox, -1, true, 172800.0f},
        {BabyTypes::fox, 1, false, 21.0f},      {BabyTypes::fox, 2, false, 172800.0f},
        {BabyTypes::dream, 0, true, 60.0f},     {BabyTypes::dream, 500, true, 60.0f},  // the first entry holds
        {BabyTypes::dream, 1, false, 30.0f},    {BabyTypes::alien, 1, false, 70.0f},   // not in NoAds: ordinary time
    };
    for (const Case& c : cases) {
        // Comparing floats exactly works because these are whole numbers that a float holds
        // without rounding.
        EXPECT_EQ(EggHatchTime(spawn, special, c.kind, c.spawnId, c.ads), c.seconds)
            << EnumName(c.kind) << " id " << c.spawnId << (c.ads ? " with ads" : " without ads");
    }
    EXPECT_TRUE(log_.Mentions("dream is listed twice in specialEggsTime"));
    // With empty lists even id 0 is out of range, so the 48 hours apply.
    EXPECT_EQ(EggHatchTime({}, {}, BabyTypes::fox, 0, true), 172800.0f);
}

}  // namespace
}  // namespace hub_test
