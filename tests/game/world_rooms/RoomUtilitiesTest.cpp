/*
 * Exercises the small helpers a room uses: scale by depth, tiny depth offsets, setting an object
 * on the ground, the limits of an area, and the rewards asset. The transform tests build bare game
 * objects, add the component and read the transform back, mostly after a frame has run; the area
 * and rewards tests need no frame. The offset counter and the rewards instance are static state
 * that outlives a test, so the tests that depend on them reset them first.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/appearance/clothes/ClothData.h"
#include "game/world/rooms/PutObjectOnGround.h"
#include "game/world/rooms/RestricedArea.h"
#include "game/framework/data/RewardsData.h"
#include "game/world/rooms/ScaleByZ.h"
#include "tests/support/EngineFixture.h"

namespace {

class RoomUtilitiesTest : public testing_support::EngineTest {};

TEST_F(RoomUtilitiesTest, DepthScaleShrinksObjectsFurtherBack) {
    EXPECT_FLOAT_EQ(ScaleByZ::ScaleAtZ(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(ScaleByZ::ScaleAtZ(-10.0f), 1.25f);
    EXPECT_FLOAT_EQ(ScaleByZ::ScaleAtZ(5.0f), 0.875f);

    auto* back = engine::GameObject::Create("Back");
    back->GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    // The position is set before the component is added, because the scale is expected straight
    // away, with no frame in between.
    auto* scaler = back->AddComponent<ScaleByZ>();
    EXPECT_FLOAT_EQ(back->GetTransform().LocalScale().x, 0.875f);
    // With depth ignored, the multiplier alone sets x and y, so z = 5 no longer matters; the z
    // scale stays 1.
    scaler->ignoreScaleByZ = true;
    scaler->scaleMultiplier = 1.2f;
    Frame();
    EXPECT_EQ(back->GetTransform().LocalScale(), engine::Vector3(1.2f, 1.2f, 1.0f));
}

TEST_F(RoomUtilitiesTest, DepthOffsetsNeverShareADepthAndRestartWithEachRoom) {
    ScaleByZ::ResetOffsetCounter();
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 3; ++i) {
        auto* go = engine::GameObject::Create("Item");
        go->AddComponent<ScaleByZ>()->incrementOffset = true;
        objects.push_back(go);
    }
    Frame();
    // Offsets are handed out in creation order from zero: 0, 0.0001, 0.0002. The items start at
    // depth 0, so the local z is the offset itself.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(objects[i]->GetTransform().LocalPosition().z, 0.0001f * i);
    ScaleByZ::ResetOffsetCounter();
    auto* next = engine::GameObject::Create("Next room item");
    next->AddComponent<ScaleByZ>()->incrementOffset = true;
    Frame();
    EXPECT_FLOAT_EQ(next->GetTransform().LocalPosition().z, 0.0f);
}

TEST_F(RoomUtilitiesTest, GroundedObjectsTakeTheirHeightFromTheirDepthOnTheFirstFrame) {
    auto* parent = engine::GameObject::Create("Shelf");
    parent->GetTransform().SetPosition({1.0f, 3.0f, 0.0f});
    auto* item = engine::GameObject::Create("Item", &parent->GetTransform());
    // The shelf stands at y = 3, so a height of 2 wrongly written as a local value would show up
    // as 5 in the world position.
    item->GetTransform().SetPosition({2.0f, 9.0f, 5.4950f});
    item->AddComponent<PutObjectOnGround>();
    Frame();
    EXPECT_EQ(item->GetTransform().Position(), engine::Vector3(2.0f, 2.0f, 5.4950f));
    // Lifting the item again shows whether a later frame still corrects it.
    item->GetTransform().SetPosition({2.0f, 9.0f, 5.4950f});
    Frame();
    EXPECT_FLOAT_EQ(item->GetTransform().Position().y, 9.0f);  // only once
}

TEST_F(RoomUtilitiesTest, AreaEdgesCountAsInside) {
    RestricedArea area;
    area.areaBounds = {2.0f, 5.0f};
    area.yRangeInArea = {0.5f, 1.0f};
    EXPECT_TRUE(area.Contains(2.0f));
    EXPECT_TRUE(area.Contains(5.0f));
    EXPECT_FALSE(area.Contains(5.01f));
    EXPECT_TRUE(area.AllowsHeight(1.0f));
    EXPECT_FALSE(area.AllowsHeight(0.49f));
}

TEST_F(RoomUtilitiesTest, TheGamesRewardsAssetReadsAndABadOneReadsZero) {
    RewardsData::ResetForTests();
    auto rewards = RewardsData::Instance();
    EXPECT_GT(rewards->giftBoxCoinsReward(), 0);
    EXPECT_GT(rewards->eggTimeSkipCoins(), 0);
    EXPECT_FALSE(rewards->MergeMinigameClothRewards().empty());
    EXPECT_EQ(rewards->MergeMinigameClothRewards()[0].rewards[0].Type, ClothType::Hat);
    // A pack names items by their file under Clothes/<type>/: a name that matches none
    // unlocks nothing the player can wear.
    for (const ClothPackReward& pack : rewards->MergeMinigameClothRewards()) {
        for (const ClothReward& cloth : pack.rewards) {
            EXPECT_TRUE(engine::Resources::Exists(ClothData::ResourcePath(cloth.Type, cloth.Name))) << cloth.Name;
        }
    }

    // The capture has to exist before the parse, since the error is logged while the fields are
    // read.
    engine::LogCapture log(engine::LogCapture::Quiet);
    // One unreadable field falls back to 0 and logs an error, while its neighbour still reads as
    // 7.
    auto bad = RewardsData::FromJson(nlohmann::json::parse(R"({"giftBoxCoins":"many","watchAdCoins":7})"), "test");
    EXPECT_EQ(bad->giftBoxCoinsReward(), 0);
    EXPECT_EQ(bad->watchAdCoinsReward(), 7);
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, "\"giftBoxCoins\" is not a number"));
    RewardsData::ResetForTests();
}

}  // namespace
