/*
 * Checks when a mind bubble shows and hides, how its picture is scaled and which objects a tap
 * reaches. The fixture builds a bubble with a collider, an icon child and equal pictures in its
 * three icon lists, and runs one frame before the test starts. Time passes only through Frame and
 * Frames, so the frame counts measure the display time: 1 s outlasts 9 frames and is over after
 * 11.
 */
#include "game/world/creatures/MindBubble.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

// Counts its touches on top of the normal handling, which still runs first.
class Owner : public Touchable {
public:
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override {
        Touchable::OnTouch(touch);
        ++touches;
    }
    int touches = 0;
};

class MindBubbleTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* go = engine::GameObject::Create("MindBubble");
        bubble = go->AddComponent<MindBubble>();
        bubble->boxCollider2D = go->AddComponent<engine::BoxCollider2D>();
        auto* icon = engine::GameObject::Create("Icon", &go->GetTransform());
        bubble->iconPlaceholder = icon->AddComponent<engine::SpriteRenderer>();
        for (int i = 0; i < 9; ++i) {
            engine::PlaceholderLook look;
            // Half a unit by a quarter, the 50 x 25 pixels that the scale checks below start from.
            // As all the pictures are equal, the expected scale does not depend on which one is
            // shown.
            look.size = {0.5f, 0.25f};
            bubble->icons.push_back(look);
        }
        bubble->communicateIcons = bubble->icons;
        bubble->bibbleIcons = bubble->icons;
        bubble->displayTime = 1.0f;
        Frame();
    }
    MindBubble* bubble = nullptr;
};

TEST_F(MindBubbleTest, FeedingAndChattingBubblesHideByThemselvesOthersStay) {
    EXPECT_FALSE(bubble->IsShowing());
    bubble->Show(MindBubbleState::AdultEat, 0);
    EXPECT_EQ(bubble->Type(), MindBubbleType::AdultFeed);
    Frames(9);
    EXPECT_TRUE(bubble->IsShowing());
    Frames(2);
    EXPECT_FALSE(bubble->IsShowing());  // displayTime 1 s

    bubble->Show(MindBubbleState::Growup, 0);
    EXPECT_TRUE(bubble->CanGrowUp());
    // About three times the display time, so a bubble that hid by itself would be gone by now.
    Frames(30);
    EXPECT_TRUE(bubble->IsShowing());
    EXPECT_TRUE(bubble->boxCollider2D->Enabled());
    EXPECT_GT(bubble->GetTransform().LocalScale().x, 1.5f);  // smoothed up towards 2, pulsing

    // Hungry keeps the type shown before: after Growup it stays; after AdultEat it hides.
    bubble->Show(MindBubbleState::Hungry, 0);
    EXPECT_EQ(bubble->Type(), MindBubbleType::GrowUp);
    bubble->Show(MindBubbleState::AdultEat, 0);
    // The 0.5 replaces the display time: the bubble is gone after 6 frames, where 1 s would have
    // lasted longer. The calls with 0 use displayTime.
    bubble->Show(MindBubbleState::Hungry, 0.5f);
    Frames(6);
    EXPECT_FALSE(bubble->IsShowing());
    // IsShowing is already false here; the extra frames give the scale time to come down to almost
    // nothing.
    Frames(20);
    EXPECT_FALSE(bubble->boxCollider2D->Enabled());
    EXPECT_LT(bubble->GetTransform().LocalScale().x, 0.05f);
}

TEST_F(MindBubbleTest, PicturesAreFittedToTheirSizeAndTapsReachTheOwner) {
    bubble->Show(MindBubbleState::Heart, 0);
    // A 50 x 25 pixel picture fitted into 100: factor 2.
    EXPECT_EQ(bubble->iconPlaceholder->GetTransform().LocalScale(), engine::Vector3(2.0f, 2.0f, 0.0f));
    bubble->ShowAnimalIcon(0, 0);
    // By the measure above, 0.8 makes the 50 pixels 40, so a face is drawn smaller than other
    // pictures.
    EXPECT_FLOAT_EQ(bubble->iconPlaceholder->GetTransform().LocalScale().x, 0.8f);
    EXPECT_EQ(bubble->Type(), MindBubbleType::Communicate);  // unchanged by a face

    auto* baby = engine::GameObject::Create("Baby")->AddComponent<Owner>();
    auto* other = engine::GameObject::Create("Other")->AddComponent<Owner>();
    // The baby and the other touchable are separate receivers, and one tap must reach each of them
    // exactly once.
    bubble->animalBaby = baby;
    bubble->SetParrentTouchable(other);
    bubble->OnTouch(std::make_shared<WrenTouch>(engine::Vector2{1, 1}, nullptr));
    EXPECT_EQ(baby->touches, 1);
    EXPECT_EQ(other->touches, 1);
}

}  // namespace
