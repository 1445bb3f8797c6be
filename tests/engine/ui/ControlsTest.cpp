/*
 * Plays taps, drags and typed text against the UI controls and checks their state and the
 * callbacks they raise. Each test builds its control on the fixture's canvas, hooks lambdas that
 * count or record events, then feeds input and runs frames so that it gets delivered. Calls made
 * straight on a control, such as SetValue, Press or ProcessTyped, are checked without a frame in
 * between. Positions are screen pixels with y pointing up, and a child image is placed from its
 * parent's lower-left corner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using ui_test::UiTest;

namespace {

class ControlsTest : public UiTest {
protected:
    // The scripted tap plays out only as frames run; three of them carry it through press and
    // release before the caller checks the result.
    void Tap(Vector2 at) {
        InputScript::Tap(at);
        Frames(3);
    }
};

}  // namespace

TEST_F(ControlsTest, ButtonClicksOnlyWhenInteractable) {
    GameObject* go = MakeImage("Button", nullptr, {540, 960}, {300, 120});
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick += [&] { ++clicks; };
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Disabled);
    EXPECT_EQ(go->GetComponent<Image>()->StateTint(), button->Colors().disabledColor);

    button->SetInteractable(true);
    // The group sits on the canvas object above the button, so it blocks the button although the
    // button's own flag is on again.
    canvasObject->AddComponent<CanvasGroup>()->SetInteractable(false);
    Tap({540, 960});
    // Press needs no pointer but obeys the same rule: it returns false and raises no click while
    // the group is off.
    EXPECT_FALSE(button->Press());
    EXPECT_EQ(clicks, 1);
    Frame();
    EXPECT_EQ(go->GetComponent<Image>()->StateTint(), button->Colors().disabledColor);

    canvasObject->GetComponent<CanvasGroup>()->SetInteractable(true);
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, LabelOnAButtonPassesTheTapToIt) {
    GameObject* go = MakeImage("Button", nullptr, {540, 960}, {300, 120});
    auto* button = go->AddComponent<Button>();
    GameObject* label = CreateUiObject("Label", &go->GetTransform());
    // The label covers the whole button, so the tap hits the text first. The text handles no
    // clicks, and the click has to go up to the button.
    RectOf(*label).Stretch();
    label->AddComponent<Text>()->SetText("Play");
    int clicks = 0;
    button->onClick += [&] { ++clicks; };
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, TogglesInAGroupAreExclusive) {
    auto* group = canvasObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The centres lie at x 200, 500 and 800, so the squares do not overlap.
        GameObject* go = MakeImage("T" + std::to_string(i), nullptr, {200.0f + 300.0f * i, 500}, {200, 200});
        GameObject* check = MakeImage("Check", go, {100, 100}, {50, 50});
        auto* toggle = go->AddComponent<Toggle>();
        // Only the first starts on. This comes before the callback is hooked, so changes records
        // nothing but what the taps cause.
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGraphic(check->GetComponent<Image>());
        toggle->SetGroup(group);
        // The index is captured by value because the loop variable is gone by the time a tap
        // arrives; changes lives as long as the test.
        toggle->onValueChanged += [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); };
        toggles.push_back(toggle);
    }
    Tap({800, 500});  // the third
    // The old toggle is switched off and reported before the new one reports that it is on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_FALSE(toggles[0]->GetGraphic()->Enabled());
    EXPECT_TRUE(toggles[2]->GetGraphic()->Enabled());

    changes.clear();
    Tap({800, 500});  // the one on stays on: a group keeps one
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_TRUE(changes.empty());

    group->SetAllowSwitchOff(true);
    // The same tap that did nothing before now switches the last toggle off.
    Tap({800, 500});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, SliderFollowsTheFingerAndClampsItsValue) {
    GameObject* go = CreateUiObject("Slider", &canvasObject->GetTransform());
    RectTransform& rect = RectOf(*go);
    // With both anchors on the canvas's lower-left corner, the anchored position is counted from
    // that corner.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta({400, 40});
    rect.SetAnchoredPosition({540, 960});  // track from x 340 to 740
    go->AddComponent<Image>();
    GameObject* fill = CreateUiObject("Fill", &go->GetTransform());
    // With no size of its own the fill spans just its anchors, and the slider moves those to show
    // the value.
    RectOf(*fill).SetSizeDelta({});
    auto* slider = go->AddComponent<Slider>();
    slider->SetFillRect(&RectOf(*fill));
    std::vector<float> seen;
    slider->onValueChanged += [&](float v) { seen.push_back(v); };

    // The tap is 300 px into a track of 400 px, hence 0.75.
    Tap({640, 960});
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
    EXPECT_NEAR(RectOf(*fill).AnchorMax().x, 0.75f, 1e-4f);
    // Dragging starts at once (no threshold) and may leave the track: the value clamps.
    InputScript::Drag({{640, 960}, {1000, 960}}, 0.1f);
    Frames(12);
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);

    // The last argument limits the slider to whole numbers, so 3.4 becomes 3 below.
    slider->SetRange(0, 10, true);
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    slider->SetValue(-5);
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    seen.clear();
    slider->SetValueWithoutNotify(7);
    // The value is 7 already, and setting it again is no change, so nothing is reported.
    slider->SetValue(7);
    EXPECT_TRUE(seen.empty());
}

TEST_F(ControlsTest, InputFieldTakesTypedTextUntilTheEditEnds) {
    GameObject* go = MakeImage("Field", nullptr, {540, 960}, {600, 100});
    auto* field = go->AddComponent<InputField>();
    GameObject* label = CreateUiObject("Text", &go->GetTransform());
    RectOf(*label).Stretch();
    auto* text = label->AddComponent<Text>();
    GameObject* hint = CreateUiObject("Placeholder", &go->GetTransform());
    auto* hintText = hint->AddComponent<Text>();
    field->SetTextComponent(text);
    field->SetPlaceholder(hintText);
    field->SetCharacterLimit(8);
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    field->onValueChanged += [&](const std::string& t) { changes.push_back(t); };
    field->onEndEdit += [&](const std::string& t) { ends.push_back(t); };

    Input::Post(InputEvent::Text("ignored"));  // not focused yet
    Frames(2);
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(hintText->Enabled());

    Tap({540, 960});
    EXPECT_TRUE(field->IsFocused());
    Input::Post(InputEvent::Text("héllo wörld"));
    Frames(2);
    // The limit counts characters: these eight take ten bytes in UTF-8, since é and ö need two
    // each.
    EXPECT_EQ(field->GetText(), "héllo wö");  // eight characters, not bytes
    EXPECT_EQ(text->GetText(), "héllo wö");
    EXPECT_FALSE(hintText->Enabled());
    // Each backspace removes a whole character, so the first one takes both bytes of ö and the
    // second the w.
    field->ProcessTyped("\b\b");
    EXPECT_EQ(field->GetText(), "héllo ");
    EXPECT_TRUE(ends.empty());

    // The newline ends the edit and takes the focus away; it does not become part of the text.
    field->ProcessTyped("x\n");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"héllo x"}));

    // A tap elsewhere ends an edit as well.
    Tap({540, 960});
    EXPECT_TRUE(field->IsFocused());
    Tap({100, 100});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends.size(), 2u);
    // The second edit typed nothing: it adds an entry to ends, but the last change is still the
    // one from the first edit.
    EXPECT_EQ(changes.back(), "héllo x");
}

TEST_F(ControlsTest, DropdownOpensAListAndChoosesAnOption) {
    GameObject* go = MakeImage("Dropdown", nullptr, {540, 1200}, {400, 80});
    auto* dropdown = go->AddComponent<Dropdown>();
    GameObject* captionObject = CreateUiObject("Caption", &go->GetTransform());
    auto* caption = captionObject->AddComponent<Text>();
    dropdown->SetCaptionText(caption);
    dropdown->SetItemHeight(60);
    dropdown->AddOptions({"Easy", "Normal", "Hard"});
    std::vector<int> chosen;
    dropdown->onValueChanged += [&](int v) { chosen.push_back(v); };
    // Adding options shows the first one in the caption without any choice being made, so chosen
    // is still empty.
    EXPECT_EQ(caption->GetText(), "Easy");

    Tap({540, 1200});
    ASSERT_TRUE(dropdown->IsExpanded());
    // The list hangs below the dropdown: items 60 px high from y 1160 down.
    Tap({540, 1160 - 60 * 2 - 30});  // "Hard"
    // The tap was at y 1010, the middle of the third item, which spans 1040 down to 980.
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(caption->GetText(), "Hard");
    EXPECT_EQ(chosen, (std::vector<int>{2}));

    // A tap outside the list closes it without a change, and reaches nothing beneath.
    GameObject* beneath = MakeImage("Beneath", nullptr, {540, 300}, {200, 200});
    int clicks = 0;
    beneath->AddComponent<Button>()->onClick += [&] { ++clicks; };
    Frames(1);
    Tap({540, 1200});
    ASSERT_TRUE(dropdown->IsExpanded());
    Tap({540, 300});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2);
    // The button lies right under the tapped point, so a tap that went on after closing the list
    // would be counted here.
    EXPECT_EQ(clicks, 0);
}

TEST_F(ControlsTest, ScrollbarsFollowTheViewAndHideWhenNotNeeded) {
    GameObject* view = MakeImage("View", nullptr, {540, 960}, {600, 400});
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = CreateUiObject("Content", &view->GetTransform());
    RectTransform& contentRect = RectOf(*content);
    contentRect.SetAnchors({0, 1}, {1, 1});
    // Pivot and anchors both sit at the top, so y 0 shows the top of the content and a larger y
    // shows what lies further down. The furthest is 1600 - 400 = 1200.
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, 1600});
    scroll->SetContent(&contentRect);
    GameObject* barObject = MakeImage("Bar", nullptr, {900, 960}, {30, 400});
    GameObject* handle = CreateUiObject("Handle", &barObject->GetTransform());
    RectOf(*handle).SetSizeDelta({});
    auto* bar = barObject->AddComponent<Scrollbar>();
    bar->SetDirection(SliderDirection::BottomToTop);
    bar->SetHandleRect(&RectOf(*handle));
    scroll->SetVerticalScrollbar(bar, ScrollbarVisibility::AutoHide);
    Frames(2);
    EXPECT_TRUE(scroll->ScrollbarShown(1));
    // The handle shows the visible share of the content, 400 of 1600.
    EXPECT_NEAR(bar->Size(), 0.25f, 1e-3f);
    EXPECT_NEAR(bar->Value(), 1.0f, 1e-3f);

    scroll->SetVerticalNormalizedPosition(0.0f);  // the bottom
    EXPECT_NEAR(contentRect.AnchoredPosition().y, 1200.0f, 0.1f);
    Frames(1);
    EXPECT_NEAR(bar->Value(), 0.0f, 1e-3f);
    // Half of the 1200 px range is 600, and the content moves at once, with no frame needed.
    bar->SetValue(0.5f);  // the bar drives the view
    EXPECT_NEAR(contentRect.AnchoredPosition().y, 600.0f, 0.1f);

    // The content is now lower than the 400 px view, so there is nothing to scroll.
    contentRect.SetSizeDelta({0, 300});  // fits: the bar hides
    Frames(30);
    EXPECT_FALSE(scroll->ScrollbarShown(1));
}

TEST_F(ControlsTest, EventTriggerRunsTheEntriesOfEachEvent) {
    GameObject* go = MakeImage("Pad", nullptr, {540, 960}, {300, 300});
    auto* trigger = go->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    trigger->Add(EventTriggerType::PointerDown, [&](PointerEventData&) { seen.push_back("down"); });
    trigger->Add(EventTriggerType::PointerClick, [&](PointerEventData&) { seen.push_back("click"); });
    // Two entries for one event both run, in the order in which they were added.
    trigger->Add(EventTriggerType::PointerClick, [&](PointerEventData&) { seen.push_back("click 2"); });
    Tap({540, 960});
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "click", "click 2"}));
}

TEST_F(ControlsTest, AButtonThatClosesItsOwnPanelLeavesNothingDangling) {
    GameObject* panel = MakeImage("Panel", nullptr, {540, 960}, {600, 600});
    GameObject* close = MakeImage("Close", panel, {300, 300}, {200, 100});
    int clicks = 0;
    close->AddComponent<Button>()->onClick += [&] {
        ++clicks;
        Object::Destroy(panel);
    };
    // The finger is still down over the panel when it goes: the release finds nothing.
    InputScript::Hold({540, 960}, 0.2f);
    Frames(2);
    // The panel goes while the press on its button is still held. The frames after this bring the
    // release, which must find no target and raise no click.
    Object::DestroyImmediate(panel);
    Frames(20);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(EventSystem::Current()->RaycastAt({540, 960}).empty());

    GameObject* again = MakeImage("Panel", nullptr, {540, 960}, {600, 600});
    GameObject* button = MakeImage("Close", again, {300, 300}, {200, 100});
    // Here the panel is destroyed from inside a click of its own child. The button's centre is the
    // panel's corner (240, 660) + (300, 300), which is the tapped point.
    button->AddComponent<Button>()->onClick += [&] {
        ++clicks;
        Object::Destroy(again);
    };
    Tap({540, 960});
    Frames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(EventSystem::Current()->RaycastAt({540, 960}).empty());
}
