/*
 * Follows gift boxes and reward coins through GiftsDataManager and into the store. Coin rewards
 * gather in a single box; while rewarded ads are unavailable a first reward is held in the store
 * instead, until another reward, a forced show or the next start turns it into a box. Adding a box
 * changes only the list in memory until SaveGifts, whereas opening one saves by itself, so the
 * tests look at both sides.
 */
#include "game/framework/GiftsDataManager.h"

#include "engine/core/GameObject.h"
#include "sdk/ads/AdServices.h"
#include "tests/game/framework/DataLayerFixture.h"

namespace data_layer_test {
namespace {

using Wrenfield::AdServices;
using Wrenfield::SavedData;

class GiftsDataManagerTest : public DataLayerTest {
protected:
    // The ad state is static and would carry over into later tests, so it is put back before the
    // base fixture clears the rest.
    void TearDown() override {
        AdServices::set_state(AdServices::STATE_DISABLED);
        DataLayerTest::TearDown();
    }
    // Rewarded ads count as available once the ad layer has left its disabled state.
    static void RewardedAds(bool available) {
        AdServices::set_state(available ? AdServices::STATE_ENABLED : AdServices::STATE_DISABLED);
    }
    static GiftsDataManager& Gifts() { return GiftsDataManager::instance(); }
};

TEST_F(GiftsDataManagerTest, CoinRewardsCollectInOneBoxWhileAdsAreAvailable) {
    RewardedAds(true);
    // The second reward raises the first box, 30 + 50 = 80, instead of adding another.
    Gifts().AddOrIncreaseCoinsGift(30, false);
    Gifts().AddOrIncreaseCoinsGift(50, false);
    ASSERT_EQ(Gifts().gifts().size(), 1u);
    EXPECT_EQ(Gifts().gifts()[0].coinAmount, 80);
    EXPECT_EQ(Gifts().gifts()[0].Type(), GiftboxType::Coins);
    EXPECT_EQ(Stored("GiftList"), "<absent>");  // only written on request
    Gifts().SaveGifts();
    EXPECT_EQ(StoredJson("GiftList"), R"({"list":[{"x":0.0,"z":0.0,"type":0,"coinAmount":80,"giftIndex":0,"scene":0}]})");
}

TEST_F(GiftsDataManagerTest, WithoutAdsTheFirstRewardIsHeldUntilTheNextOrAForcedShow) {
    RewardedAds(false);
    // The outputs start as null and true, so the false checked below must have been written by the
    // call.
    GiftData* record = nullptr;
    bool added = true;
    Gifts().AddOrIncreaseCoinsGift(30, record, added, false);
    EXPECT_EQ(record, nullptr);
    EXPECT_FALSE(added);
    EXPECT_TRUE(Gifts().gifts().empty());
    // Held coins are stored at once, without SaveGifts, so they outlast a run that ends here.
    EXPECT_EQ(Stored("CollectedRewardCoins"), "30");

    // The held 30 joins the new 50 in one box of 80, and the hold drops to 0 so the coins can't be
    // paid twice.
    Gifts().AddOrIncreaseCoinsGift(50, record, added, false);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(added);
    EXPECT_EQ(record->coinAmount, 80);
    EXPECT_EQ(Stored("CollectedRewardCoins"), "0");

    GiftsDataManager::ResetForTests();
    SavedData::DeleteKey("GiftList");
    Gifts().gifts().clear();
    // The last argument forces the box: 30 is shown straight away, although ads are off and
    // nothing was held.
    Gifts().AddOrIncreaseCoinsGift(30, record, added, true);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->coinAmount, 30);
    EXPECT_EQ(Stored("CollectedRewardCoins"), "0");
}

TEST_F(GiftsDataManagerTest, HeldCoinsBecomeABoxAtTheNextStartAndAreSavedBeforeTheHoldIsCleared) {
    // The hold is planted before the first Gifts() call, because it is turned into a box while the
    // manager is built.
    SavedData::SetInt("CollectedRewardCoins", 25);
    RewardedAds(false);
    ASSERT_EQ(Gifts().gifts().size(), 1u);
    EXPECT_EQ(Gifts().gifts()[0].coinAmount, 25);
    // The list is already stored without a SaveGifts call. If the hold were cleared first, a stop
    // between the two writes would lose the 25 coins.
    EXPECT_EQ(StoredJson("GiftList"), R"({"list":[{"x":0.0,"z":0.0,"type":0,"coinAmount":25,"giftIndex":0,"scene":0}]})");
    EXPECT_EQ(Stored("CollectedRewardCoins"), "0");
}

TEST_F(GiftsDataManagerTest, MainRoomToyGiftsAreNumberedInOrder) {
    // For the main room the number passed, 7, is not used: the boxes get 0, 1 and 2 from a running
    // counter. The second room keeps the 4 it was given.
    Gifts().AddLevelItemGift(RoomID::Main, 7);
    Gifts().AddLevelItemGift(RoomID::Main, 7);
    Gifts().AddLevelItemGift(RoomID::Main, 7);
    Gifts().AddLevelItemGift(RoomID::Second, 4);
    ASSERT_EQ(Gifts().gifts().size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Gifts().gifts()[i].giftIndex, i);
    EXPECT_EQ(Gifts().gifts()[3].giftIndex, 4);
    EXPECT_EQ(Gifts().gifts()[3].scene, 1);
    // The counter holds the next free number, 3 after 0, 1 and 2, and the second room's gift does
    // not move it.
    EXPECT_EQ(Stored("ToyGiftIndex"), "3");
    EXPECT_EQ(Gifts().LevelGiftIndex, 3);
}

TEST_F(GiftsDataManagerTest, OpeningABoxRemovesTheFirstEqualRecordWhereverItLies) {
    RewardedAds(true);
    Gifts().AddLevelItemGift(RoomID::Main, 0);
    Gifts().AddGift(GiftData(3.0f, 1.0f, GiftboxType::Coins, 40, 0, RoomID::Second));
    // This record has another position and another room than the stored box, yet it matches: type,
    // 40 coins and index 0 are equal. The toy gift shares the index but not the type, so it stays.
    Gifts().RemoveGiftAndSave(GiftData(0.0f, 0.0f, GiftboxType::Coins, 40, 0, RoomID::Main));
    ASSERT_EQ(Gifts().gifts().size(), 1u);
    EXPECT_EQ(Gifts().gifts()[0].Type(), GiftboxType::ItemLevel);
    EXPECT_EQ(StoredJson("GiftList"), R"({"list":[{"x":0.0,"z":0.0,"type":1,"coinAmount":0,"giftIndex":0,"scene":0}]})");
}

TEST_F(GiftsDataManagerTest, MaskBonusPaysOncePerInstallation) {
    RewardedAds(true);
    Gifts().TryAddMaskBonusCoins(20);
    Gifts().TryAddMaskBonusCoins(20);
    ASSERT_EQ(Gifts().gifts().size(), 1u);
    EXPECT_EQ(Gifts().gifts()[0].coinAmount, 20);
    // The box has to be saved by hand to be in the list after the restart. The third bonus call
    // then leaves it at 20, because the used-up bonus is remembered under its own key.
    Gifts().SaveGifts();
    Restart();
    Gifts().TryAddMaskBonusCoins(20);
    EXPECT_EQ(Gifts().gifts()[0].coinAmount, 20);
    EXPECT_EQ(Stored("FirstMask"), "0");
}

TEST_F(GiftsDataManagerTest, MinMaxSpansTheShownBoxesFromZero) {
    EXPECT_EQ(Gifts().GetGiftsMinMax(), std::make_pair(0.0f, 0.0f));
    GiftData left(0, 0, GiftboxType::Coins, 5, 0, RoomID::Main);
    // The position comes from the box's object, not from the record's x, which is 0 here. The
    // third gift has x = 9 but no object, so the maximum stays 3.5.
    left.go = engine::GameObject::Create("Left box");
    left.go->GetTransform().SetPosition({-4.0f, 0.0f, 0.0f});
    GiftData right(0, 0, GiftboxType::ItemLevel, 0, 1, RoomID::Main);
    right.go = engine::GameObject::Create("Right box");
    right.go->GetTransform().SetPosition({3.5f, 0.0f, 0.0f});
    Gifts().AddGift(left);
    Gifts().AddGift(right);
    Gifts().AddGift(GiftData(9, 0, GiftboxType::Coins, 1, 2, RoomID::Main));  // not shown
    EXPECT_EQ(Gifts().GetGiftsMinMax(), std::make_pair(-4.0f, 3.5f));
}

TEST_F(GiftsDataManagerTest, ADamagedListStartsEmptyAndKeepsTheStoredText) {
    // The type is stored as a number, so the text "box" makes the record unreadable and the whole
    // list is dropped in memory.
    SavedData::SetJSON("GiftList", R"({"list":[{"type":"box"}]})");
    EXPECT_TRUE(Gifts().gifts().empty());
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Warning, "\"GiftList\" could not be read"));
    EXPECT_EQ(StoredJson("GiftList"), R"({"list":[{"type":"box"}]})");
}

}  // namespace
}  // namespace data_layer_test
