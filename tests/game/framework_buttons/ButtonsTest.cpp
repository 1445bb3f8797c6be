/*
 * Checks buttons from press to accepted click, the tutorial that decides which gardening objects
 * may react, the fading overlay, and two kinds of data that the game reads from JSON. Pointer
 * handlers are called directly, while finger movement goes through the engine input and is seen on
 * the next frame; Tap combines the two in the order a real touch would have. Small button types
 * count the clicks that get through, so a refused click shows as an unchanged counter. Tutorial
 * progress is static and is therefore reset around each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/buttons/AnimatableButton.h"
#include "game/framework/buttons/UIPulsate.h"
#include "game/framework/data/BuyableScriptableObject.h"
#include "game/framework/data/ShakerDisplayData.h"
#include "game/framework/gardening/BackgroundOverlay.h"
#include "game/framework/gardening/GardeningTutorialController.h"
#include "game/framework/input/InputManager.h"
#include "tests/game/framework/DataLayerFixture.h"

using engine::Vector2;
using engine::Vector3;
using Gardening::GardeningTutorialController;
using Gardening::ClickableObject::GardeningClickableObject;
using Gardening::ClickableObject::GardeningClickableObjectType;
using Utility::AnimatableButton;

namespace {

// A button that counts its accepted clicks.
struct CountingButton : AnimatableButton {
    int clicks = 0;
    // The counter hangs on a trigger action, so it counts only clicks the button accepts, not each
    // call of OnPointerClick.
    void Awake() override {
        AnimatableButton::Awake();
        AddTriggerAction([this] { ++clicks; });
    }
};

// The type is fixed at compile time, so one template can stand for any gardening object the
// tutorial asks for.
template <GardeningClickableObjectType kind>
struct Clickable : GardeningClickableObject {
    int handled = 0;
    GardeningClickableObjectType Type() const override { return kind; }
    void Awake() override {
        // The base Awake runs first, so the values set below are the ones that last. The click
        // sound is turned off to keep taps silent.
        GardeningClickableObject::Awake();
        isInteractive = true;
        clickSound = UISounds::None;
        AddTriggerAction([this] { ++handled; });
    }
};

class ButtonsTest : public data_layer_test::DataLayerTest {
protected:
    // The tutorial state is static, so it is cleared before the test as well as after it; a step
    // left by other code would block or allow the wrong taps.
    void SetUp() override {
        DataLayerTest::SetUp();
        GardeningTutorialController::ResetForTests();
    }
    void TearDown() override {
        GardeningTutorialController::ResetForTests();
        DataLayerTest::TearDown();
    }

    template <class T = CountingButton>
    T* Make(Vector3 scale = {1, 1, 1}) {
        // The scale is set before the button is added, so the component finds its resting size
        // from the beginning. Presses and Show are later measured against that size.
        auto* object = engine::GameObject::Create("Button");
        object->GetTransform().SetLocalScale(scale);
        auto* button = object->AddComponent<T>();
        button->isInteractive = true;
        return button;
    }

    // The world position is the screen position divided by 100, so a press at (40, 60) lies at
    // (0.4, 0.6, 0). This lets a test tell the two recorded positions apart.
    static engine::ui::PointerEventData At(Vector2 position) {
        engine::ui::PointerEventData data;
        data.position = position;
        data.pointerCurrentRaycast.worldPosition = {position.x / 100, position.y / 100, 0};
        return data;
    }

    // Press, a finger that moves to `to`, release and click.
    template <class T>
    void Tap(T& button, Vector2 from, Vector2 to) {
        auto down = At(from);
        button.OnPointerDown(down);
        engine::Input::Post(engine::InputEvent::FingerDown(1, from));
        // Each finger event gets its own frame, so the button sees the start point and then the
        // movement before the release is handled.
        Frame();
        engine::Input::Post(engine::InputEvent::FingerMove(1, to));
        Frame();
        auto up = At(to);
        button.OnPointerUp(up);
        button.OnPointerClick(up);
        // The finger is lifted only after the click has been judged. The final frame uses up the
        // event, so it does not leak into the next tap.
        engine::Input::Post(engine::InputEvent::FingerUp(1, to));
        Frame();
    }
};

TEST_F(ButtonsTest, AFingerThatWandersPastTheThresholdCancelsTheClick) {
    // A move of exactly 10 still counts as a click and 10.01 does not. The position of the click
    // is recorded in either case.
    const std::vector<std::pair<float, int>> cases = {{10.0f, 1}, {10.01f, 0}, {0.0f, 1}};
    for (const auto& [distance, clicks] : cases) {
        auto* button = Make();
        Tap(*button, {100, 100}, {100 + distance, 100});
        EXPECT_EQ(button->clicks, clicks) << distance;
        EXPECT_EQ(button->LastClickScreenPos(), Vector2(100 + distance, 100));
    }
}

TEST_F(ButtonsTest, APressShrinksTheTargetAndAReleaseSpringsBack) {
    auto* button = Make({2, 2, 1});
    auto down = At({5, 5});
    button->OnPointerDown(down);
    Frame();
    // After one frame, 0.1 s, the 0.15 s tween is still on its way; after the second it has
    // arrived. The target is 0.9 times the resting scale on all three axes: (2, 2, 1) becomes
    // (1.8, 1.8, 0.9).
    EXPECT_NE(button->GetTransform().LocalScale(), Vector3(1.8f, 1.8f, 0.9f));
    Frame();  // 0.2 s: the 0.15 s tween is over
    EXPECT_EQ(button->GetTransform().LocalScale(), Vector3(1.8f, 1.8f, 0.9f));
    button->OnPointerUp(down);
    Frames(3);
    EXPECT_EQ(button->GetTransform().LocalScale(), Vector3(2, 2, 1));

    // A multiplier of exactly 1 records the press but starts no tween.
    auto* flat = Make();
    flat->scaleDownMultiplier = 1.0f;
    flat->OnPointerDown(down);
    EXPECT_TRUE(flat->IsPointerDown());
    // An id of 0 stands for no tween.
    EXPECT_EQ(flat->ScaleTweenId(), 0);
}

TEST_F(ButtonsTest, ANonInteractiveButtonRecordsTheClickButAcceptsNothing) {
    auto* button = Make();
    auto down = At({40, 60});
    button->OnPointerDown(down);
    // The button is switched off between press and click. The raw screen and world positions are
    // still stored, but the one for valid clicks stays at zero and no action runs.
    button->isInteractive = false;
    button->OnPointerClick(down);
    EXPECT_EQ(button->LastClickScreenPos(), Vector2(40, 60));
    EXPECT_EQ(button->LastClickWorldPos(), Vector3(0.4f, 0.6f, 0));
    EXPECT_EQ(button->LastClickScreenPosValid(), Vector2(0, 0));
    EXPECT_EQ(button->clicks, 0);
}

// A duration of 0 applies the scale at once, without a frame in between. Show returns to the
// button's own 1.5 rather than to 1. Hiding stops the pulse and showing starts it again, unless
// CanPulsate(false) was called in between.
TEST_F(ButtonsTest, ShowAndHideSnapAtZeroAndThePulseRestartsOnlyWhenAllowed) {
    auto* button = Make({1.5f, 1.5f, 1});
    auto* pulse = button->GetGameObject().AddComponent<Utility::UIPulsate>();
    button->Hide(0.0f);
    EXPECT_EQ(button->GetTransform().LocalScale(), Vector3(0, 0, 0));
    EXPECT_FALSE(pulse->IsEnabled());
    button->Show(0.0f);
    EXPECT_EQ(button->GetTransform().LocalScale(), Vector3(1.5f, 1.5f, 1));
    EXPECT_TRUE(pulse->IsEnabled());

    button->Hide(0.0f);
    button->CanPulsate(false);
    button->Show(0.0f);
    EXPECT_FALSE(pulse->IsEnabled());
}

TEST_F(ButtonsTest, TheInputSwitchReachesOnlyEnabledButtons) {
    auto* button = Make();
    auto* asleep = Make();
    // The button on an inactive object is not reached by the switch and keeps its value of true.
    asleep->GetGameObject().SetActive(false);
    InputManager::OnInputStateChanged(false);
    EXPECT_FALSE(button->IsInteractive());
    EXPECT_TRUE(asleep->IsInteractive());
    InputManager::OnInputStateChanged(true);
    EXPECT_TRUE(button->IsInteractive());
}

TEST_F(ButtonsTest, TheTutorialLetsOnlyItsCurrentTypeReactAndMovesOn) {
    auto* plant = Make<Clickable<GardeningClickableObjectType::Plant>>();
    auto* seed = Make<Clickable<GardeningClickableObjectType::Seed>>();
    GardeningTutorialController::SetTutorialStep(GardeningClickableObjectType::Seed);

    // The tutorial waits for a seed, so the tap on the plant is dropped and the step stays at 1.
    // The tap on the seed is handled and moves it to 2.
    Tap(*plant, {0, 0}, {0, 0});
    EXPECT_EQ(plant->handled, 0);
    EXPECT_EQ(static_cast<int>(GardeningTutorialController::CurrentTutorialStep()), 1);
    Tap(*seed, {0, 0}, {0, 0});
    EXPECT_EQ(seed->handled, 1);
    EXPECT_EQ(static_cast<int>(GardeningTutorialController::CurrentTutorialStep()), 2);

    // After the tool step only the recipes panel button moves the tutorial on.
    GardeningTutorialController::SetIsToolUsed(true);
    // Once the tool has been used, the plant may react as well, but its tap leaves the step at 2.
    Tap(*plant, {0, 0}, {0, 0});
    EXPECT_EQ(plant->handled, 1);
    EXPECT_EQ(static_cast<int>(GardeningTutorialController::CurrentTutorialStep()), 2);
    auto* panel = Make<Clickable<GardeningClickableObjectType::RecipesPanelButton>>();
    // The step is set to the panel button by hand, since the taps above did not lead there.
    // Tapping the panel then brings the tutorial to 5.
    GardeningTutorialController::SetTutorialStep(GardeningClickableObjectType::RecipesPanelButton);
    Tap(*panel, {0, 0}, {0, 0});
    EXPECT_EQ(static_cast<int>(GardeningTutorialController::CurrentTutorialStep()), 5);

    // A finished tutorial lets everything react.
    Gardening::GardeningDataManager::SetIsGardeningTutorialFinished(true);
    // Both counters go from 1 to 2, whatever step the tutorial stopped at.
    Tap(*seed, {0, 0}, {0, 0});
    Tap(*plant, {0, 0}, {0, 0});
    EXPECT_EQ(seed->handled, 2);
    EXPECT_EQ(plant->handled, 2);
}

TEST_F(ButtonsTest, TheOverlayFadesOneWayAtATimeAndReportsTaps) {
    engine::GameObject* object = engine::ui::CreateUiObject("Overlay");
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetColor({0, 0, 0, 0});
    auto* overlay = object->AddComponent<Utility::BackgroundOverlay>();
    overlay->isInteractive = true;
    overlay->targetColor = {0, 0, 0, 0.5f};
    Gardening::GardeningDataManager::SetIsGardeningTutorialFinished(true);
    int tapped = 0, clicked = 0;
    overlay->OnOverlayClicked += [&tapped] { ++tapped; };
    overlay->AddTriggerAction([&clicked] { ++clicked; });

    overlay->EnableOverlay(0.45f);
    // Five frames make 0.5 s, enough for the 0.45 s fade to end at the target alpha of 0.5.
    Frames(5);
    EXPECT_TRUE(image->RaycastTarget());
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.5f);
    // A zero duration would show red at once if the call were accepted, so the unchanged colour
    // proves that it was ignored.
    overlay->EnableOverlay(0.0f, {1, 0, 0, 1});  // already on: ignored
    EXPECT_EQ(image->GetColor(), engine::Color(0, 0, 0, 0.5f));

    // A tap on the overlay raises its own event and does not run the ordinary trigger actions.
    Tap(*overlay, {3, 3}, {3, 3});
    EXPECT_EQ(tapped, 1);
    EXPECT_EQ(clicked, 0);

    // Fading out gives up the raycast target, so the invisible overlay no longer catches taps
    // meant for what lies below.
    overlay->DisableOverlay(0.0f);
    EXPECT_FALSE(image->RaycastTarget());
    EXPECT_EQ(image->GetColor(), engine::Color(0, 0, 0, 0));
}

TEST_F(ButtonsTest, TheShakerAssetGivesEveryKindALookOfItsOwn) {
    engine::Resources::SetRoot(std::getenv("BIBBLES_ASSETS") ? std::getenv("BIBBLES_ASSETS") : "assets");
    const auto shakers = Data::ShakerDisplayData::Load();
    ASSERT_TRUE(shakers);
    ASSERT_EQ(shakers->GetMemberCount(), 40);
    std::set<std::string> looks;
    for (const auto& [kind, link] : shakers->runnerBabySelectionData.babyDisplayData) {
        // The baby and shaker sprites are joined into one text per kind. Two kinds with the same
        // pair would fall together in the set and leave fewer than 40.
        looks.insert(link.babySprite.ToJson().dump() + link.shakerSprite.ToJson().dump());
    }
    EXPECT_EQ(looks.size(), 40u);
    EXPECT_EQ(shakers->GetCachedBabyByIndex(0), BabyTypes::strawberry);
    EXPECT_EQ(shakers->GetCachedBabyIndex(BabyTypes::nimbo), 39);

    // Valid indices run from 0 to 39, so these are the nearest values outside on each side. Both
    // give None and log an error with the index; the reverse lookup of None gives -1.
    for (int bad : {-1, 40}) {
        EXPECT_EQ(shakers->GetCachedBabyByIndex(bad), BabyTypes::None);
        EXPECT_TRUE(log_.Contains(engine::LogType::Error, "Trying to access Baby shaker data with incorrect index " +
                                                               std::to_string(bad) + ". Returning 'None'..."));
    }
    EXPECT_EQ(shakers->GetCachedBabyIndex(BabyTypes::None), -1);

    // Starts as true so that the false checked below must have been written by the call. The fox
    // shows the common missing sprite until the player is given its shaker, then its own.
    bool earned = true;
    EXPECT_EQ(shakers->GetAssociatedShakerSprite(BabyTypes::fox, earned).ToJson(), shakers->shakerMissingSprite.ToJson());
    EXPECT_FALSE(earned);
    PlayerDataManager::Instance().GiveShaker(BabyTypes::fox);
    EXPECT_EQ(shakers->GetAssociatedShakerSprite(BabyTypes::fox, earned).ToJson(),
              shakers->runnerBabySelectionData.babyDisplayData.get(BabyTypes::fox)->shakerSprite.ToJson());
    EXPECT_TRUE(earned);
}

TEST_F(ButtonsTest, BuyableItemsReadTheirLockPriceAndAmount) {
    using Draggable::Buyable::BuyableScriptableObject;
    const auto item = BuyableScriptableObject::FromJson({{"lockType", "Ad"}, {"price", 30}, {"amountGiven", 3}});
    EXPECT_EQ(item.LockType(), LockType::Ad);
    EXPECT_EQ(item.Price(), 30);
    EXPECT_EQ(item.AmountGiven(), 3);
    // A lock type given as a number and a price given as text do not stop the reading. They fall
    // back to Unlocked and 0, and a warning carries the name passed as second argument, so the
    // faulty item can be found.
    const auto odd = BuyableScriptableObject::FromJson({{"lockType", 7}, {"price", "cheap"}}, "soap");
    EXPECT_EQ(odd.LockType(), LockType::Unlocked);
    EXPECT_EQ(odd.Price(), 0);
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Warning, "soap"));
}

}  // namespace
