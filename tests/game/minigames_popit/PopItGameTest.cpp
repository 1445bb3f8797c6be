/*
 * Checks pop-it boards from a single touch up to the saved record and the visual effects. Board()
 * builds a board from bare game objects, activates it and opens the static canPop gate, so a test
 * can pop at once by touch position or with PopAll(). What follows a pop, such as the payment, the
 * fades and the wave, needs frames to run, a tenth of a second each.
 */
#include "game/minigames/popit/PopItGame.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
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
        // The gate is static and outlives the test, so left open it would let the next test pop
        // before its own board is ready.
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
                // Bubble b of group g sits at (2b, 2g). The squared comparison gives a reach of
                // about 0.707, under half the spacing, so a touch can match one bubble at most.
                bubbleObject->GetTransform().SetPosition({2.0f * static_cast<float>(b), 2.0f * static_cast<float>(g), 0});
                auto* bubble = bubbleObject->AddComponent<PopitBubble>();
                auto* collider = bubbleObject->AddComponent<engine::CircleCollider2D>();
                collider->SetRadius(0.5f);
                bubble->m_circleCollider = collider;
            }
        }
        // Comes after the whole hierarchy is built: nothing here fills m_bubbles or m_colorGroups,
        // yet tests read both as soon as the board is returned.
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
    // Each pop raises the group's shared pitch by 0.08: 1.08 after one, 1.16 after two.
    EXPECT_FLOAT_EQ(board->m_colorGroups[0]->bubblePitch, 1.08f);
    board->m_bubbles[1]->PopBubble();
    EXPECT_FLOAT_EQ(board->m_colorGroups[0]->bubblePitch, 1.16f);

    // The touch lands exactly on the third bubble's centre at x = 4, so only the closed gate can
    // be what stops it.
    PopItManager::canPop = false;
    PopitBubble::TryPopBubbleByCoordinate(board->m_bubbles, 4.0f, 0.0f);
    EXPECT_FALSE(board->m_bubbles[2]->bubbleIsPoped);
}

TEST_F(PopItGameTest, ABoardPaysSixCoinsTheFirstTimeThreeAfterAndTheRainbowGivesTheStar) {
    PopItObject* board = Board(Type::POP_RAINBOW, 2, 2);
    PopItData::Init({board});
    PopAll(*board);
    EXPECT_TRUE(board->isCompleted);
    // The last pop starts a countdown instead of paying; the coins come between 0.4 s and 0.6 s
    // later.
    EXPECT_TRUE(board->CountdownRunning());
    Frames(4);  // 0.4 s: not yet
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 0);
    Frames(2);
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 6);
    EXPECT_EQ(Stored("NEW_POP_IT"), "6");
    EXPECT_TRUE(PlayerDataManager::Instance().CollectedPopItStar());
    EXPECT_TRUE(PopItData::Load().IsCompleted(Type::POP_RAINBOW));

    // The reset makes the bubbles poppable again but leaves the stored completion, so this round
    // pays 3 and the total is 6 + 3 = 9.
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
    // The size stays at 2 while cat moves behind heart: the update replaces the old entry and puts
    // the new one last.
    ASSERT_EQ(saved.m_popItObjectsData.size(), 2u);
    EXPECT_EQ(saved.m_popItObjectsData.back().popItObjectType, Type::POP_CAT);
    EXPECT_TRUE(saved.m_popItObjectsData.back().isCompleted);

    // A board the record does not know gets its entry at start, so its completion is kept.
    PopItObject* unicorn = Board(Type::POP_UNICORN, 1, 1);
    // Running Init over an existing record keeps its two entries and adds one, 2 + 1 = 3; cat's
    // completion survives it.
    PopItData::Init({cat, heart, unicorn});
    EXPECT_TRUE(cat->isCompleted);
    EXPECT_EQ(PopItData::Load().m_popItObjectsData.size(), 3u);
    unicorn->isCompleted = true;
    PopItData::UpdatePopItObject(*unicorn);
    EXPECT_TRUE(PopItData::Load().IsCompleted(Type::POP_UNICORN));
}

// A pop greys-to-colours the bubble through its sprites' copies of the pop-it material in a
// third of a second, then the rim takes the plain sprite material; a cleared group's wave
// spreads its "_Radius" from its screen place over a second after a quarter, and its
// sparkles run its path once and stop; a reset puts them back at the first point.
TEST_F(PopItGameTest, APopAndAClearedGroupDriveTheMaterialsTheWaveAndTheTravellingSparkles) {
    auto* manager = engine::GameObject::Create("PopItManager")->AddComponent<PopItManager>();
    PopItObject* board = Board(Type::POP_CAT, 1, 2);
    BubbleColorGroup& group = *board->m_colorGroups[0];
    engine::GameObject* waveObject = engine::GameObject::Create("Wave", &board->GetTransform());
    group.m_screenBackgroundFX = waveObject->AddComponent<engine::SpriteRenderer>();
    engine::GameObject* trail = engine::GameObject::Create("Sparkles");
    auto* sparkles = trail->AddComponent<MovingParticleFX>();
    sparkles->m_particleBinded = trail->AddComponent<engine::ParticleSystem>();
    // The path is 2 units long with its corner at 1. At speed 2, 0.6 s covers 1.2 units and ends
    // past the corner, and a full run takes about a second.
    sparkles->m_movingPoints = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    sparkles->speed = 2.0f;
    group.m_movingParticlesFX.emplace_back(sparkles);
    for (PopitBubble* bubble : board->m_bubbles) {
        engine::GameObject* pressed = engine::GameObject::Create("Pressed", &bubble->GetTransform());
        bubble->m_renderer = pressed->AddComponent<engine::SpriteRenderer>();
        // The rim's renderer sits on the bubble and the pressed look on a child, so the child can
        // be switched off at the end of the fade while the rim stays visible.
        bubble->m_borderRenderer = bubble->GetGameObject().AddComponent<engine::SpriteRenderer>();
    }
    // Activated a second time, because Board() did so before the wave, sparkles and renderers were
    // attached; the material copies read next depend on them.
    board->SetActive();
    PopitBubble& first = *board->m_bubbles[0];
    EXPECT_FLOAT_EQ(first.m_bubbleBorderMaterial->GetFloat(SATURATION_COMPLETION), 0.0f);
    EXPECT_EQ(first.m_borderRenderer->SharedMaterial()->ShaderName(), manager->ReturnTransitionMaterial()->ShaderName())
        << "a copy of the pop-it material, grey at the start";
    first.PopBubble();
    Frames(2);  // 0.2 s of the third of a second
    const float halfway = first.m_bubbleBorderMaterial->GetFloat(SATURATION_COMPLETION);
    // A linear fade would stand at 0.6 here; the band tells a fade under way from one not begun or
    // already over.
    EXPECT_GT(halfway, 0.3f);
    EXPECT_LT(halfway, 0.7f);
    EXPECT_FLOAT_EQ(first.m_clickBtnMaterial->GetFloat(SATURATION_COMPLETION), halfway);
    Frames(2);
    EXPECT_FALSE(first.m_renderer->GetGameObject().ActiveSelf());
    EXPECT_EQ(first.m_borderRenderer->SharedMaterial()->ShaderName(), manager->ReturnDefaultSpriteMaterial()->ShaderName())
        << "in colour for good on the plain sprite material";

    board->m_bubbles[1]->PopBubble();  // the group is cleared
    EXPECT_TRUE(sparkles->isMoving);
    EXPECT_EQ(waveObject->GetTransform().LocalScale().x, BubbleColorGroup::BACKGROUND_FX_SIZE_X);
    Frames(6);  // the board is complete too: no wait, then half a second spreading
    EXPECT_TRUE(group.WaveSpreading());
    const float radius = group.m_screenBackgroundMaterial->GetFloat("_Radius");
    EXPECT_GT(radius, 0.3f);
    EXPECT_LT(radius, 0.7f);
    EXPECT_EQ(sparkles->currentPointIndex, 2) << "past the second point";
    Frames(12);
    EXPECT_FALSE(group.WaveSpreading());
    EXPECT_FALSE(waveObject->ActiveSelf());
    EXPECT_FALSE(sparkles->isMoving) << "the path ends at its last point";
    // A frame moves the sparkles by 0.2, so the tolerance leaves room for stopping a step away
    // from the exact end.
    EXPECT_NEAR(trail->GetTransform().Position().y, 1.0f, 0.35f);

    board->ResetObject();
    EXPECT_EQ(sparkles->currentPointIndex, 0);
    EXPECT_NEAR(trail->GetTransform().Position().x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(first.m_bubbleBorderMaterial->GetFloat(SATURATION_COMPLETION), 0.0f);
}

}  // namespace
}  // namespace data_layer_test
