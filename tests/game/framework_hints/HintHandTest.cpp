/*
 * Drives the hint hand through its tap, slide, appear and disappear sequences by stepping frames
 * and reading its scale, parent, position and animation. The fixture registers the hint prefabs
 * and builds a fresh canvas hand before each test. A test starts one sequence with a counting
 * callback, steps past a known moment and checks the count, so the frame numbers follow from the
 * durations passed in.
 */
#include "game/framework/hints/HintHand.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "tests/support/EngineFixture.h"

namespace {

class HintHandTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Has to precede Instantiate, which finds the prefab by name.
        RegisterHintPrefabs();
        engine::GameObject* object = engine::Prefabs::Instantiate("HintHand");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use hand
        // without a null check.
        ASSERT_NE(object, nullptr);
        hand = object->GetComponent<HintHand>();
    }
    HintHand* hand = nullptr;
};

// Frames are 0.1 s. A tap lasts as long as the hand's tap animation (0.6 s): two taps end
// the sequence after 1.2 s, and the callback runs once; the hand then idles.
TEST_F(HintHandTest, TappingGrowsInAndCallsBackOnceWhenTheTapsAreDone) {
    EXPECT_EQ(hand->GetTransform().LocalScale().x, 0.0f);
    ASSERT_NE(hand->skeletonGraphics.Get(), nullptr);
    auto* parent = engine::ui::CreateUiObject("Button");
    int calls = 0;
    hand->ShowHintTapping(&parent->GetTransform(), 2, [&] { ++calls; }, {10.0f, -40.0f});
    EXPECT_EQ(hand->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_EQ(hand->RT()->Pivot(), engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(hand->RT()->AnchoredPosition(), engine::Vector2(10.0f, -40.0f));
    Frames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(hand->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(hand->skeletonGraphics->GetAnimationState()->GetCurrent(0)->GetAnimation()->Name(), "tap");
    // 3 + 8 frames make 1.1 s, just short of the 1.2 s two taps take; the next two frames cross
    // it.
    Frames(8);
    EXPECT_EQ(calls, 0);
    Frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(hand->skeletonGraphics->GetAnimationState()->GetCurrent(0)->GetAnimation()->Name(), "idle");
    Frames(10);
    EXPECT_EQ(calls, 1);
}

// The world hand is the same hand: the same skeleton, drawn in the world.
TEST_F(HintHandTest, TheWorldHandIsTheSameHandStandingInTheWorld) {
    engine::GameObject* object = engine::Prefabs::Instantiate("WorldHintHand");
    ASSERT_NE(object, nullptr);
    auto* world = object->GetComponent<HintHand>();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->skeletonGraphics.Get(), nullptr);
    EXPECT_EQ(world->skeletonGraphics->GetSkeletonData(), hand->skeletonGraphics->GetSkeletonData());
    EXPECT_EQ(object->GetComponent<engine::ui::RectTransform>(), nullptr);
    int calls = 0;
    world->ShowHintTapping(engine::Vector3(2, 3, -5), 1, [&] { ++calls; });
    EXPECT_EQ(object->GetTransform().Position(), engine::Vector3(2, 3, -5));
    Frames(7);
    EXPECT_EQ(calls, 1);
}

TEST_F(HintHandTest, AppearWhilePresentKeepsItsScaleAndDisappearDropsTheCallback) {
    hand->Appear(0.25f);
    Frames(5);
    // A scale no animation would leave behind: if the second Appear restarted the growth, its 0.25
    // s would be over within the next five frames and 0.5 would be gone.
    hand->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    hand->Appear(0.25f);
    Frames(5);
    EXPECT_FLOAT_EQ(hand->GetTransform().LocalScale().x, 0.5f);

    int calls = 0;
    hand->ShowHintSlide(engine::Vector3(0, 0, 0), engine::Vector3(100, 0, 0), 1.0f, [&] { ++calls; });
    Frames(5);
    hand->Disappear(0.2f);
    // The slide was cut at 0.5 s of its 1 s. These ten frames run past its planned end, so a zero
    // count means the callback was dropped and not merely late.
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
