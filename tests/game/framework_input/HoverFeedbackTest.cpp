#include "game/framework/input/HoverFeedback.h"

#include <gtest/gtest.h>

#include "engine/physics2d/BoxCollider2D.h"
#include "tests/game/framework_input/InputStandIns.h"

namespace input_test {
namespace {

class PuppyLikeAgent : public Agent {
public:
    bool HasHoverFeedback() const override { return false; }
};

// A toy at (3, 0) whose scaler rests at 1.2, a controller with a straight curve, and a
// finger that picks a creature up on the toy.
class HoverFeedbackTest : public RouterTest {
protected:
    void SetUp() override {
        RouterTest::SetUp();
        // Frames of 1/60 s: the router again in the engine that Reset makes anew.
        Reset(1.0 / 60.0);
        engine::Input::Attach();
        router = engine::GameObject::Create("Router")->AddComponent<InputManager>();
        router->gameCamera = std::make_shared<ScaleCamera>();
        // The room's controller comes before its toys, so it updates first in a frame.
        controller = engine::GameObject::Create("Hover")->AddComponent<HoverFeedbackController>();
        controller->animationCurves = {engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)};
        auto* toyObject = engine::GameObject::Create("Toy");
        toyObject->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
        toyObject->AddComponent<engine::BoxCollider2D>();
        scaler = toyObject->AddComponent<HoverScaler>();
        scaler->scaleMultiplier = 1.2f;
        feedback = toyObject->AddComponent<HoverFeedback>();
        feedback->SetScaler(scaler);
        controller->AddNewHoverFeedback(*feedback);
    }

    template <class T>
    T* PickUpOnTheToy() {
        T* agent = AddTouchable<T>("Creature", {3.0f, 0.0f, 0.0f});
        Down(0, 3.0f, 0.0f);
        Frame();
        return agent;
    }

    HoverScaler* scaler = nullptr;
    HoverFeedback* feedback = nullptr;
    HoverFeedbackController* controller = nullptr;
};

TEST_F(HoverFeedbackTest, ADraggedCreatureSwellsTheToyAndLettingGoShrinksItAtOnce) {
    Agent* creature = PickUpOnTheToy<Agent>();
    ASSERT_TRUE(router->IsDraggingAnimal());
    EXPECT_EQ(controller->ActiveHoverFeedback(), feedback);
    Frames(14);  // 0.25 s of hover in all
    EXPECT_FLOAT_EQ(feedback->animationTime, 1.0f);
    Frames(12);  // and the smoothing
    EXPECT_NEAR(scaler->scaleMultiplier, 1.2f * 1.1f, 0.002f);
    EXPECT_EQ(scaler->activeFeedback.Get(), feedback);

    InputManager::EndDraggingAgent(*creature);
    Frame();
    EXPECT_EQ(controller->ActiveHoverFeedback(), nullptr);
    EXPECT_FALSE(feedback->Hovering());
    EXPECT_LT(feedback->animationTime, 1.0f);
    Frames(40);
    EXPECT_NEAR(scaler->scaleMultiplier, 1.2f, 0.002f);
}

TEST_F(HoverFeedbackTest, NoHoverUnderAPuppyOrOverAnInactiveToy) {
    PickUpOnTheToy<PuppyLikeAgent>();
    ASSERT_TRUE(router->IsDraggingAnimal());
    Frames(20);
    EXPECT_EQ(controller->ActiveHoverFeedback(), nullptr);
    EXPECT_FLOAT_EQ(scaler->scaleMultiplier, 1.2f);
}

TEST_F(HoverFeedbackTest, AnInactiveToyIsNeverMatched) {
    feedback->GetGameObject().SetActive(false);
    PickUpOnTheToy<Agent>();
    Frames(20);
    EXPECT_EQ(controller->ActiveHoverFeedback(), nullptr);
    EXPECT_FALSE(feedback->Hovering());
}

// A finger resting on the toy itself keeps it swollen while nothing is dragged, until that
// touch ends.
TEST_F(HoverFeedbackTest, ATouchHoverLastsUntilItsTouchEnds) {
    auto touch = std::make_shared<WrenTouch>(engine::Vector2{300.0f, 0.0f}, router->gameCamera);
    feedback->hoverTouch = touch;
    feedback->hoveringTouch = true;
    feedback->SetHovering(true);
    controller->activeHoverFeedback = feedback;
    Frames(30);
    EXPECT_TRUE(feedback->Hovering());
    EXPECT_NEAR(scaler->scaleMultiplier, 1.32f, 0.002f);
    touch->touch.phase = engine::TouchPhase::Ended;
    Frame();
    EXPECT_FALSE(feedback->Hovering());
    Frames(40);
    EXPECT_NEAR(scaler->scaleMultiplier, 1.2f, 0.002f);
}

}  // namespace
}  // namespace input_test
