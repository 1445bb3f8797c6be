/*
 * Checks four small interface pieces: a progress bar, a blinking light, a star button and a
 * popup's close button. Each test sets the component's fields and listeners, lets frames pass and
 * looks at the result, since several effects show up a frame or more after the call. Frame counts
 * stand for time, at 0.1 s a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/framework/popups/PopupBase.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/ui/BlinkingLight.h"
#include "game/framework/ui/CollectableStarButton.h"
#include "game/framework/ui/ProgressBar.h"
#include "game/framework/ui/UIButtonClosePopupOnClick.h"
#include "tests/support/EngineFixture.h"

namespace {

class SmallButtonsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The tests below create prefabs by name, so the names have to be registered first.
        RegisterFrameworkPrefabs();
    }
};

TEST_F(SmallButtonsTest, AProgressBarShowsWholePercentsAndFinishesOnceTheFrameAfterFull) {
    struct Case {
        float value;
        std::vector<std::string> texts;  // frame by frame
        int doneAfter;                   // frames until the done listeners ran (-1: never)
    };
    // The percentage is cut off, not rounded: 0.999 shows 99% and does not finish. Above 1 the
    // text changes to " Done!", with its leading blank.
    const Case cases[] = {
        {0.5f, {"50%", "50%"}, -1},
        {1.0f, {"100%", "100%"}, 2},
        {1.5f, {" Done!", " Done!"}, 2},
        {0.999f, {"99%", "99%", "99%"}, -1},
    };
    for (const Case& c : cases) {
        engine::GameObject* object = engine::ui::CreateUiObject("Bar");
        auto* text = object->AddComponent<engine::ui::Text>();
        auto* bar = object->AddComponent<ProgressBar>();
        int done = 0;
        std::vector<float> changes;
        bar->OnDone([&] { ++done; });
        bar->OnChange([&](float percent) { changes.push_back(percent); });
        bar->SetValue(c.value);
        int doneAt = -1;
        // Runs two frames more than there are texts, so a second call of the done listeners would
        // show up in the check on done.
        for (std::size_t frame = 0; frame < c.texts.size() + 2; ++frame) {
            Frame();
            // Texts are compared until the done listeners run. With 1.0 they run in the second
            // frame, so there the first text alone is checked.
            if (frame < c.texts.size() && done == 0) EXPECT_EQ(text->GetText(), c.texts[frame]) << c.value;
            if (done > 0 && doneAt < 0) doneAt = static_cast<int>(frame) + 1;
        }
        EXPECT_EQ(doneAt, c.doneAfter) << c.value;
        EXPECT_LE(done, 1) << c.value;
        if (c.doneAfter > 0) {
            EXPECT_EQ(changes.size(), 1u) << c.value;  // listeners dropped after finishing
            EXPECT_EQ(bar->OnDoneEvent.Count(), 0u);
        }
        // The bar's listeners hold references to done and changes, which end with this pass, so
        // the bar must be gone before the next one runs frames.
        engine::Object::DestroyImmediate(object);
    }
}

TEST_F(SmallButtonsTest, ALightBlinksAtItsIntervalAndCanStartOff) {
    engine::GameObject* object = engine::Prefabs::Instantiate("BlinkingLight");
    auto* light = object->GetComponent<BlinkingLight>();
    // Both fields are set before the first frame, so the light already has them when it takes its
    // starting state.
    light->startOff = true;
    light->blinkInterval = 0.5f;
    Frame();
    EXPECT_FALSE(light->activeSpriteIsOn);
    EXPECT_EQ(object->GetComponent<engine::SpriteRenderer>()->Look().color, light->offSprite.color);
    int switches = 0;
    bool last = light->activeSpriteIsOn;
    for (int i = 0; i < 20; ++i) {  // two seconds
        Frame();
        if (light->activeSpriteIsOn != last) ++switches;
        last = light->activeSpriteIsOn;
    }
    // 2 s at an interval of 0.5 s gives 4 switches.
    EXPECT_EQ(switches, 4);
    light->ToggleLight();
    EXPECT_EQ(light->activeSpriteIsOn, !last);
}

TEST_F(SmallButtonsTest, TheStarGrowsInAndEveryTapCountsUntilItHides) {
    engine::GameObject* object = engine::Prefabs::Instantiate("CollectableStarButton");
    auto* star = object->GetComponent<CollectableStarButton>();
    EXPECT_FALSE(object->ActiveSelf());
    int collected = 0;
    star->OnClick = [&] { ++collected; };
    // The prefab comes inactive. Switching it on sets the star to scale 0 at once, and it reaches
    // 1 four frames later.
    object->SetActive(true);
    EXPECT_FLOAT_EQ(star->starButton->GetTransform().LocalScale().x, 0.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(star->starButton->GetTransform().LocalScale().x, 1.0f);
    Frames(1);
    EXPECT_GT(star->starButton->GetTransform().LocalScale().x, 1.0f);  // pulsing now
    EXPECT_NEAR(star->fade->GetColor().a, 0.7f, 1e-3f);

    star->starButton->onClick.Invoke();
    star->starButton->onClick.Invoke();
    EXPECT_EQ(collected, 2);
    Frames(4);
    EXPECT_TRUE(object->ActiveSelf());
    // Hiding falls between the fourth and the sixth frame after the taps, and leaves the scale at
    // 0.
    Frames(2);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FLOAT_EQ(star->starButton->GetTransform().LocalScale().x, 0.0f);
}

TEST_F(SmallButtonsTest, TheCloseButtonHidesItsPopupAtTheNextFrame) {
    auto* popup = engine::GameObject::Create("Hint")->AddComponent<PopupBase>();
    popup->defaultState = PopupState::Active;
    engine::GameObject* button = engine::Prefabs::Instantiate("UIButtonClosePopupOnClick");
    auto* closer = button->GetComponent<UIButtonClosePopupOnClick>();
    closer->popup = popup;
    Frame();
    closer->Close();
    Frame();
    EXPECT_EQ(popup->state, PopupState::Inactive);
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
}

}  // namespace
