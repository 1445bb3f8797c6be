/*
 * Checks immediate-mode GUI drawing, button input, text drawing and the headless clipboard.
 * Behaviours override OnGUI, Gui::RunPass or a frame step calls them, and the tests read the
 * queued draw items or the click count. The render queues outlive a single pass, so a test that
 * counts items empties the queue first. GUI rectangles count y downward from the top of the
 * screen, while draw matrices and posted input count it upward, so points are flipped between the
 * two.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Fonts.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/text/TextMetrics.h"
#include "engine/text/WorldText.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using ui_test::UiTest;

namespace {

// A warning label pushed to the bottom of the safe area, as a debug overlay draws it.
class BottomLabel : public GuiBehaviour {
public:
    std::string text = "Check console for errors!";
    void OnGUI() override {
        GuiStyle style = Gui::LabelStyle();
        style.bold = true;
        style.fontSize = 48;
        style.textColor = {1, 0, 0, 1};
        Gui::BeginArea(Gui::SafeAreaRect());
        // Absorbs the height the label leaves free: in a 1700 px area a 57.6 px label leaves
        // 1642.4 px above it.
        Gui::FlexibleSpace();
        Gui::Label(text, style);
        Gui::EndArea();
    }
};

}  // namespace

TEST(ClipboardTest, HeadlessRoundTripKeepsUtf8) {
    ASSERT_FALSE(Clipboard::UsesSystemClipboard());
    Clipboard::SetText("User ID: 42 – ü");
    EXPECT_EQ(Clipboard::GetText(), "User ID: 42 – ü");
    EXPECT_TRUE(Clipboard::HasText());
    Clipboard::SetText("");
    EXPECT_FALSE(Clipboard::HasText());
}

class GuiTest : public UiTest {};

TEST_F(GuiTest, FlexibleSpacePushesTheLabelToTheBottomOfTheSafeArea) {
    FixedTextMetrics mono;  // lines 1.2 em: 57.6 px at 48
    // The override holds the address of a local object, so it must be set back to null before mono
    // goes out of scope.
    TextMetrics::SetOverride(&mono);
    // With y counted upward this leaves 100 px below the area and 1920 - 100 - 1700 = 120 px above
    // it.
    Screen::SetSafeArea(Rect{0, 100, 1080, 1700});
    GameObject::Create("Overlay")->AddComponent<BottomLabel>();
    RenderSystem::ScreenQueue().Clear();
    Gui::RunPass();
    const auto& items = RenderSystem::ScreenQueue().Items();
    ASSERT_EQ(items.size(), 1u);
    const DrawItem& label = items[0];
    EXPECT_EQ(label.kind, DrawKind::Text);
    EXPECT_EQ(label.text, "Check console for errors!");
    EXPECT_TRUE(label.bold);
    EXPECT_FLOAT_EQ(label.fontSize, 48.0f);
    EXPECT_EQ(label.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(label.sort.order, Gui::SORTING_ORDER);
    // The label's bottom edge sits on the safe area's bottom edge (screen y 100).
    EXPECT_NEAR(label.matrix(1, 3), 100.0f, 0.01f);
    EXPECT_NEAR(label.size.y, 57.6f, 0.01f);
    RenderSystem::ScreenQueue().Clear();
    TextMetrics::SetOverride(nullptr);
}

TEST_F(GuiTest, LabelRectanglesCountFromTheTopOfTheScreen) {
    GuiStyle style;
    style.fontSize = 20;
    RenderSystem::ScreenQueue().Clear();
    // Integer division makes the height 38, not 38.4, so the lower edge lies at 1920 - 38 = 1882
    // counted from the bottom.
    Gui::Label({0, 0, 1080, 1920 / 50}, "60 FPS", style);
    Gui::Label({0, 0, 100, 100}, "", style);  // nothing to draw
    ASSERT_EQ(RenderSystem::ScreenQueue().Size(), 1u);
    const DrawItem& item = RenderSystem::ScreenQueue().Items()[0];
    EXPECT_NEAR(item.matrix(1, 3), 1920.0f - 38.0f, 0.01f);
    EXPECT_EQ(item.align, TextAlign::Left);
    EXPECT_EQ(item.verticalAlign, TextVerticalAlign::Top);
    RenderSystem::ScreenQueue().Clear();
}

TEST_F(GuiTest, DisabledDrawersAndUnbalancedAreasAreHarmless) {
    class Unbalanced : public GuiBehaviour {
    public:
        void OnGUI() override {
            Gui::BeginArea({0, 0, 100, 100});
            Gui::Label("left open", Gui::LabelStyle());
        }
    };
    GameObject* go = GameObject::Create("Overlay");
    auto* drawer = go->AddComponent<Unbalanced>();
    RenderSystem::ScreenQueue().Clear();
    // The pass must queue the label although its area is never closed, and must not leave that
    // area open for the EndArea call that follows.
    Gui::RunPass();
    Gui::EndArea();  // nothing open any more: a warning, no crash
    EXPECT_EQ(RenderSystem::ScreenQueue().Size(), 1u);
    drawer->SetEnabled(false);
    RenderSystem::ScreenQueue().Clear();
    Gui::RunPass();
    EXPECT_TRUE(RenderSystem::ScreenQueue().Empty());
}

TEST_F(GuiTest, TextIsDrawnInTheFrameAndWorldTextGoesToTheWorldQueue) {
    if (!Fonts::Available()) GTEST_SKIP() << "DejaVu font not installed";
    RenderSystem::SetAlwaysDraw(true);
    GameObject* card = MakeImage("Card", nullptr, {540, 960}, {600, 200}, Color::White());
    GameObject* go = CreateUiObject("Label", &card->GetTransform());
    RectOf(*go).Stretch();
    auto* text = go->AddComponent<Text>();
    text->SetText("<b>MMMM</b>");
    text->SetFontSize(120);
    text->SetColor(Color::Black());
    text->SetAlignment(TextAlign::Center, TextVerticalAlign::Middle);
    Frames(1);
    const Texture* frame = RenderSystem::LastFrame();
    ASSERT_NE(frame, nullptr);
    // Pixel (250, 870) lies 10 px inside the card, which covers x 240 to 840 and y 860 to 1060.
    // The card is centred on the screen, so it covers the same rows whether they count from the
    // top or the bottom.
    EXPECT_EQ(frame->DrawnPixels()[250 + 870 * frame->Width()].r, 255);  // the white card's corner
    int dark = 0;
    for (int y = 860; y < 1060; ++y) {
        for (int x = 240; x < 840; ++x) dark += frame->DrawnPixels()[x + y * frame->Width()].r < 64 ? 1 : 0;
    }
    EXPECT_GT(dark, 2000);  // the letters are there, in black
    RenderSystem::SetAlwaysDraw(false);

    auto* world = GameObject::Create("Sign")->AddComponent<WorldText>();
    world->SetText("Level 3");
    RenderSystem::WorldQueue().Clear();
    // Submit is called directly, so the queue holds just this sign: one item, with six glyphs from
    // seven characters.
    world->Submit();
    ASSERT_EQ(RenderSystem::WorldQueue().Size(), 1u);
    EXPECT_EQ(RenderSystem::WorldQueue().Items()[0].kind, DrawKind::Glyphs);
    EXPECT_EQ(RenderSystem::WorldQueue().Glyphs().size(), 6u);  // the blank draws nothing
    RenderSystem::WorldQueue().Clear();
}

namespace {

// A button at the top right, counting its clicks.
class CountingButton : public GuiBehaviour {
public:
    int clicks = 0;
    GuiStyle style = Gui::ButtonStyle();
    void OnGUI() override {
        // Button returns true in the pass that completes a click, so clicks counts finished
        // presses and not frames.
        if (Gui::Button({900, 100, 180, 400}, "Show cheats", style)) ++clicks;
    }
};

}  // namespace

TEST_F(GuiTest, AButtonIsClickedByATouchOrAClickReleasedInsideItsFixedSize) {
    auto* button = GameObject::Create("Button")->AddComponent<CountingButton>();
    button->style.fixedHeight = 120;  // the box ends 220 px from the top
    const float h = static_cast<float>(Screen::Height());
    // Takes a point in GUI space and flips it for the input events: y 150 becomes 1920 - 150 =
    // 1770. Press and release go into separate frames so that the count can be checked between
    // them.
    auto tap = [&](Vector2 guiPoint) {
        const Vector2 at{guiPoint.x, h - guiPoint.y};
        const int before = button->clicks;
        Input::Post(InputEvent::FingerDown(3, at));
        Frame();
        EXPECT_EQ(button->clicks, before);  // a press alone is no click
        Input::Post(InputEvent::FingerUp(3, at));
        Frame();
        Frame();
    };
    tap({990, 150});
    EXPECT_EQ(button->clicks, 1);
    tap({990, 300});  // inside the given rectangle, below the fixed height
    tap({800, 150});
    EXPECT_EQ(button->clicks, 1);
    // The mouse follows the same rule: GUI y 200 is still inside 100 to 220, and the count rises
    // only after the release.
    Input::Post(InputEvent::MouseButton(0, true, {1000, h - 200}));
    Frame();
    EXPECT_EQ(button->clicks, 1);
    Input::Post(InputEvent::MouseButton(0, false, {1000, h - 200}));
    Frame();
    Frame();
    EXPECT_EQ(button->clicks, 2);
}

// A developer button drawn over a screen's own controls (the cheats over the console's
// tabs) takes its touch: the control behind it gets nothing, one beside it still does.
TEST_F(GuiTest, ATouchOnAButtonReachesNothingBehindIt) {
    auto* button = GameObject::Create("Button")->AddComponent<CountingButton>();
    button->style.fixedHeight = 120;  // GUI space 900..1080 x 100..220
    const float h = static_cast<float>(Screen::Height());
    // Centred at x 890 and 380 wide, the tab covers x 700 to 1080 at the button's height. Its part
    // from 700 to 900 stays uncovered.
    AddProbe(MakeImage("Tab", nullptr, {890, h - 160}, {380, 120}), false);
    Frame();  // the button's first pass
    auto tap = [&](float x) {
        Input::Post(InputEvent::FingerDown(3, {x, h - 150}));
        Frame();
        Input::Post(InputEvent::FingerUp(3, {x, h - 150}));
        Frame();
        Frame();
    };
    tap(990);
    EXPECT_EQ(button->clicks, 1);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(log->empty()) << log->front();
    // x 800 lies on the tab's free part, so the probe must log this touch and the button must not
    // count it.
    tap(800);
    EXPECT_EQ(button->clicks, 1);
    EXPECT_FALSE(log->empty());
}
