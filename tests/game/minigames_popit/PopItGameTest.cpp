#include "game/minigames/popit/PopItGame.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/PlayerDataManager.h"
#include "game/minigames/popit/PopItData.h"
#include "sdk/core/SavedData.h"
#include "tests/game/framework/DataLayerFixture.h"

namespace data_layer_test {
namespace {

using Type = PopItData::POP_IT_OBJECT_TYPE;

class PopItGameTest : public DataLayerTest {
protected:
    void TearDown() override {
        PopItManager::canPop = false;
        DataLayerTest::TearDown();
    }

    // A board of `groups` groups of `perGroup` bubbles, 2 units apart, radius 0.5.
    PopItObject* Board(Type type, int groups, int perGroup) {
        engine::GameObject* root = engine::GameObject::Create("Board");
        auto* board = root->AddComponent<PopItObject>();
        board->popObjectType = type;
        board->isUnlocked = true;
        for (int g = 0; g < groups; ++g) {
            engine::GameObject* groupObject = engine::GameObject::Create("Group", &root->GetTransform());
            groupObject->AddComponent<BubbleColorGroup>()->colour = engine::Color(1, 0.5f, 0.2f, 1);
            for (int b = 0; b < perGroup; ++b) {
                engine::GameObject* bubbleObject = engine::GameObject::Create("Bubble", &groupObject->GetTransform());
                bubbleObject->GetTransform().SetPosition({2.0f * static_cast<float>(b), 2.0f * static_cast<float>(g), 0});
                auto* bubble = bubbleObject->AddComponent<PopitBubble>();
                auto* collider = bubbleObject->AddComponent<engine::CircleCollider2D>();
                collider->SetRadius(0.5f);
                bubble->m_circleCollider = collider;
            }
        }
        board->SetActive();
        PopItManager::canPop = true;
        return board;
    }
    static void PopAll(PopItObject& board) {
        for (PopitBubble* bubble : board.m_bubbles) bubble->PopBubble();
    }
};

TEST_F(PopItGameTest, ATouchPopsTheFirstBubbleWithinTheRadiusComparedWithTheSquaredDistance) {
    PopItObject* board = Board(Type::POP_CAT, 1, 3);
    PopitBubble::TryPopBubbleByCoordinate(board->m_bubbles, 0.75f, 0.0f);  // 0.5625 is not below 0.5
    EXPECT_FALSE(board->m_bubbles[0]->bubbleIsPoped);
    PopitBubble::TryPopBubbleByCoordinate(board->m_bubbles, 0.6f, 0.0f);  // 0.36 < 0.5
    EXPECT_TRUE(board->m_bubbles[0]->bubbleIsPoped);
    EXPECT_FLOAT_EQ(board->m_colorGroups[0]->bubblePitch, 1.08f);
    board->m_bubbles[1]->PopBubble();
    EXPECT_FLOAT_EQ(board->m_colorGroups[0]->bubblePitch, 1.16f);

    PopItManager::canPop = false;
    PopitBubble::TryPopBubbleByCoordinate(board->m_bubbles, 4.0f, 0.0f);
    EXPECT_FALSE(board->m_bubbles[2]->bubbleIsPoped);
}

TEST_F(PopItGameTest, ABoardPaysSixCoinsTheFirstTimeThreeAfterAndTheRainbowGivesTheStar) {
    PopItObject* board = Board(Type::POP_RAINBOW, 2, 2);
    PopItData::Init({board});
    PopAll(*board);
    EXPECT_TRUE(board->isCompleted);
    EXPECT_TRUE(board->CountdownRunning());
    Frames(4);  // 0.4 s: not yet
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 0);
    Frames(2);
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 6);
    EXPECT_EQ(Stored("NEW_POP_IT"), "6");
    EXPECT_TRUE(PlayerDataManager::Instance().CollectedPopItStar());
    EXPECT_TRUE(PopItData::Load().IsCompleted(Type::POP_RAINBOW));

    board->ResetObject();
    PopAll(*board);
    Frames(6);
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 9);
}

TEST_F(PopItGameTest, TheRecordIsMadeFromTheBoardsMovesUpdatesLastAndGainsBoardsItLacks) {
    PopItObject* cat = Board(Type::POP_CAT, 1, 1);
    PopItObject* heart = Board(Type::POP_HEART, 1, 1);
    heart->isUnlocked = false;
    PopItData::Init({cat, heart});
    EXPECT_EQ(Wrenfield::SavedData::GetJSON("PopItData"),
              "{\"m_popItObjectsData\":[{\"popItObjectType\":0,\"isUnlocked\":true,\"isCompleted\":false},"
              "{\"popItObjectType\":1,\"isUnlocked\":false,\"isCompleted\":false}]}");

    cat->isCompleted = true;
    PopItData::UpdatePopItObject(*cat);
    const PopItData saved = PopItData::Load();
    ASSERT_EQ(saved.m_popItObjectsData.size(), 2u);
    EXPECT_EQ(saved.m_popItObjectsData.back().popItObjectType, Type::POP_CAT);
    EXPECT_TRUE(saved.m_popItObjectsData.back().isCompleted);

    // A board the record does not know gets its entry at start, so its completion is kept.
    PopItObject* unicorn = Board(Type::POP_UNICORN, 1, 1);
    PopItData::Init({cat, heart, unicorn});
    EXPECT_TRUE(cat->isCompleted);
    EXPECT_EQ(PopItData::Load().m_popItObjectsData.size(), 3u);
    unicorn->isCompleted = true;
    PopItData::UpdatePopItObject(*unicorn);
    EXPECT_TRUE(PopItData::Load().IsCompleted(Type::POP_UNICORN));
}

}  // namespace
}  // namespace data_layer_test
