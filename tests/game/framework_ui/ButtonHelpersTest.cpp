/*
 * Checks UI helpers that change scale or size: a button that shrinks while held, a panel that
 * shrinks on narrow screens, and a button animated along a curve. Pointer and aspect ratio events
 * are raised directly by the tests, and frames of 0.05 s then carry the animations forward. Frame
 * counts are therefore times: eight frames are 0.4 s. The animated button is pressed through a
 * trigger on a child object, which finds the button on its parent.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/framework/animation/AnimationCurvesPrefab.h"
#include "game/framework/camera/AspectRatioListener.h"
#include "game/framework/ui/HoldButton.h"
#include "game/framework/ui/UIAnimatedButton.h"
#include "game/framework/ui/UIScaller.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class ButtonHelpersTest : public testing_support::EngineTest {
protected:
    // Resets the engine with a frame of 0.05 s instead of calling the base SetUp. Changing this
    // value changes what the frame counts in the tests mean.
    void SetUp() override { Reset(0.05); }
    engine::ui::PointerEventData pointer;
};

TEST_F(ButtonHelpersTest, HoldButtonShrinksAndSpringsBackToOneFromAnyRestScale) {
    // Both target scales are absolute, not shares of the rest scale: an object resting at 2 also
    // shrinks to 0.7 and comes back to 1, not to 2.
    for (float rest : {1.0f, 2.0f}) {
        GameObject* object = GameObject::Create("Level");
        object->GetTransform().SetLocalScale(Vector3::One() * rest);
        auto* button = object->AddComponent<HoldButton>();
        int held = 0;
        // The callback refers to a counter that lives for one pass of the loop, so the button must
        // be released before the pass ends. The last check shows that no calls follow the release.
        button->SetWhilePointerDown([&] { ++held; });
        button->OnPointerDown(pointer);
        EXPECT_TRUE(button->IsPointerDown());
        Frames(4);  // 0.2 s: on its way, bouncing
        EXPECT_GT(held, 0);
        Frames(4);  // past 0.35 s
        EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 0.7f) << rest;
        button->OnPointerUp(pointer);
        const int heldBefore = held;
        Frames(8);
        EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 1.0f) << rest;
        EXPECT_EQ(held, heldBefore);
    }
}

TEST_F(ButtonHelpersTest, HoldButtonCanScaleAnotherObject) {
    GameObject* icon = GameObject::Create("Icon");
    auto* button = GameObject::Create("Button")->AddComponent<HoldButton>();
    // Once another object is set, it takes the scaling and the button's own transform stays at 1.
    button->customScalingObject = icon;
    button->OnPointerDown(pointer);
    Frames(8);
    EXPECT_FLOAT_EQ(icon->GetTransform().LocalScale().x, 0.7f);
    EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(ButtonHelpersTest, ScalerShrinksOnlyOnNarrowScreens) {
    GameObject* canvas = engine::ui::CreateUiObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    GameObject* panel = engine::ui::CreateUiObject("Panel", &canvas->GetTransform());
    auto* scaler = panel->AddComponent<UIScaller>();
    scaler->maxSize = {400, 200};
    scaler->minAspectRatio = 0.5f;
    // Gives the scaler a frame to start before the aspect ratio event is raised.
    Frame();
    // At or above the minimum ratio of 0.5 the panel keeps its maximum size, so 0.8 does not
    // enlarge it. Below it, both sides shrink by aspect / minimum: 0.25 / 0.5 = 0.5 turns 400 by
    // 200 into 200 by 100.
    const std::pair<float, engine::Vector2> cases[] = {
        {0.5f, {400, 200}}, {0.8f, {400, 200}}, {0.25f, {200, 100}}};
    for (const auto& [aspect, size] : cases) {
        AspectRatio::AspectRatioListener::OnAspectRatioChanged()(aspect);
        EXPECT_EQ(engine::ui::RectOf(*panel).SizeDelta(), size) << aspect;
    }
}

class AnimatedButtonTest : public ButtonHelpersTest {
protected:
    void SetUp() override {
        // Must run first, because it resets the engine in which the objects below are created.
        ButtonHelpersTest::SetUp();
        curves = GameObject::Create("Curves")->AddComponent<AnimationCurvesPrefab>();
        // A straight line from 0 to 1 over one second, so the animation time equals the curve's
        // value and expected scales can be worked out by hand.
        curves->animationCurves = {engine::AnimationCurve::Linear(0, 0, 1, 1)};
        // The scope stays open until SetUp returns, so the button, its curves, the child trigger
        // and the parent's Button are all put together inside it.
        engine::BuildScope build;
        GameObject* object = GameObject::Create("Play");
        object->GetTransform().SetLocalScale({2, 2, 2});
        button = object->AddComponent<UIAnimatedButton>();
        button->curvesPrefab = curves;
        GameObject* hit = GameObject::Create("Hit", &object->GetTransform());
        trigger = hit->AddComponent<UIAnimatedButtonEventTrigger>();
        parentButton = object->AddComponent<engine::ui::Button>();
    }
    AnimationCurvesPrefab* curves = nullptr;
    UIAnimatedButton* button = nullptr;
    UIAnimatedButtonEventTrigger* trigger = nullptr;
    engine::ui::Button* parentButton = nullptr;
};

TEST_F(AnimatedButtonTest, GrowsToDoubleAndRunsBackFromWhereItIs) {
    ASSERT_EQ(trigger->animatedButton, button);  // found on the parent
    trigger->OnPointerDown(pointer);
    // The button rests at scale 2, and the curve adds up to one more rest scale: 0.5 s * 2 = 1
    // gives 2 * (1 + 1) = 4.
    Frames(10);  // 0.5 s at speed 2: the curve's end
    EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 4.0f);

    trigger->OnPointerUp(pointer);
    // 0.25 s at speed 2 takes the time back from 1 to 0.5, so the scale is 2 * 1.5 = 3. Running
    // back starts from the current time, so an early release causes no jump.
    Frames(5);  // half-way back
    EXPECT_NEAR(button->GetTransform().LocalScale().x, 3.0f, 1e-4f);
    // Pausing freezes the scale and the animation time together, so the animation can go on from
    // the same point.
    button->SetIsPaused(true);
    Frames(5);
    EXPECT_NEAR(button->GetTransform().LocalScale().x, 3.0f, 1e-4f);
    EXPECT_NEAR(button->animationTime, 0.5f, 1e-4f);
    button->SetIsPaused(false);
    trigger->OnPointerDown(pointer);
    trigger->OnApplicationPause(true);  // a pause lets go of the press
    EXPECT_FALSE(button->IsScaling());
}

TEST_F(AnimatedButtonTest, ClickReachesTheParentsButtonEvenWhenNotInteractable) {
    int clicks = 0;
    parentButton->onClick += [&] { ++clicks; };
    parentButton->SetInteractable(false);
    // The click is passed to the parent's onClick directly, so switching off interactable does not
    // hold it back. Code that must block clicks here cannot rely on that flag.
    trigger->OnPointerClick(pointer);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
