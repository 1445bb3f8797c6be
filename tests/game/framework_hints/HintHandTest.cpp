#include "game/framework/hints/HintHand.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "tests/support/EngineFixture.h"

namespace {

class HintHandTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterHintPrefabs();
        engine::GameObject* object = engine::Prefabs::Instantiate("HintHand");
        ASSERT_NE(object, nullptr);
        hand = object->GetComponent<HintHand>();
    }
    HintHand* hand = nullptr;
};

// Frames are 0.1 s. Without a graphic a tap lasts 0.2 s: two taps end the sequence after 0.4 s, and the
// callback runs once.
TEST_F(HintHandTest, TappingGrowsInAndCallsBackOnceWhenTheTapsAreDone) {
    EXPECT_EQ(hand->GetTransform().LocalScale().x, 0.0f);
    auto* parent = engine::ui::CreateUiObject("Button");
    int calls = 0;
    hand->ShowHintTapping(&parent->GetTransform(), 2, [&] { ++calls; }, {10.0f, -40.0f});
    EXPECT_EQ(hand->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_EQ(hand->RT()->Pivot(), engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(hand->RT()->AnchoredPosition(), engine::Vector2(10.0f, -40.0f));
    Frames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(hand->GetTransform().LocalScale().x, 1.0f);
    Frames(3);
    EXPECT_EQ(calls, 1);
    Frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(HintHandTest, AppearWhilePresentKeepsItsScaleAndDisappearDropsTheCallback) {
    hand->Appear(0.25f);
    Frames(5);
    hand->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    hand->Appear(0.25f);
    Frames(5);
    EXPECT_FLOAT_EQ(hand->GetTransform().LocalScale().x, 0.5f);

    int calls = 0;
    hand->ShowHintSlide(engine::Vector3(0, 0, 0), engine::Vector3(100, 0, 0), 1.0f, [&] { ++calls; });
    Frames(5);
    hand->Disappear(0.2f);
    Frames(10);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(hand->IsPresent());
    EXPECT_FLOAT_EQ(hand->GetTransform().LocalScale().x, 0.0f);
}

TEST_F(HintHandTest, ASlideEndsAtItsTargetAndCallsBack) {
    int calls = 0;
    hand->ShowHintSlide(engine::Vector3(0, 0, 0), engine::Vector3(100, 50, 0), 1.0f, [&] { ++calls; });
    Frames(11);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(hand->GetTransform().Position(), engine::Vector3(100, 50, 0));
}

}  // namespace
