/*
 * Drives the frame-rate graph, the text pop-up and the frame-time strip directly, then compares
 * heights, strings and pixels. The graph tests share one fake clock: a test sets `now`, adds a
 * value and reads the stored points, so no real time has to pass. The last tests go through the
 * console, where a command or a saved switch brings the pop-up up.
 */
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "sdk/console/graph/BackgroundRenderer.h"
#include "sdk/console/graph/UILineRenderer.h"
#include "sdk/console/performance/PerformanceMonitor.h"
#include "sdk/console/performance/PerformancePopUp.h"
#include "sdk/console/tabs/ContentGeneral.h"
#include "tests/sdk/console/ConsoleFixture.h"

namespace {

using testing_support::ConsoleTest;
using Wrenfield::PerformanceMonitor::PerformancePopUp;
using namespace Wrenfield::PerformanceMonitor::Graph;

class PerformanceTest : public ConsoleTest {
protected:
    // Static, so it keeps its value from one test to the next; a test that depends on time sets it
    // before its first AddValue.
    static inline float now = 0.0f;

    UILineRenderer* Line(std::vector<GraphVerticalSection> bands, float height = 90.0f) {
        auto* line = engine::ui::CreateUiObject("Line")->AddComponent<UILineRenderer>();
        line->dataLength = 60;
        line->InitWithArea(60.0f, {0, 0}, {300, height});
        line->SetSections(bands);
        UILineRenderer::clock = [] { return now; };
        return line;
    }
    void TearDown() override {
        // The clock is a static member and would go on feeding the fake time to graphs made after
        // this test.
        UILineRenderer::clock = nullptr;
        ConsoleTest::TearDown();
    }
};

TEST_F(PerformanceTest, BandsShareTheHeightByTheirSize) {
    // Largest value first, as Graph::Init orders them.
    UILineRenderer* line = Line({{{}, {}, 30, 60}, {{}, {}, 60, 30}});
    const float h = 90.0f;
    struct Case {
        float value, height;
    };
    // The band of size 60, up to value 30, takes 60 of the 90 units and the other takes 30. So 45,
    // halfway from 30 to 60, lies at 60 + 15 = 75, and values outside 0 to 60 stop at the edges.
    for (const Case& c : std::vector<Case>{{30, h * 2 / 3}, {45, h * 2 / 3 + h / 6}, {60, h}, {75, h}, {0, 0}, {-5, 0}}) {
        EXPECT_NEAR(line->RecalculateValue(c.value), c.height, 1e-4) << c.value;
    }
    UILineRenderer* single = Line({{{}, {}, 30, 50}});
    // A lone band fills the whole height whatever its size, so 25 of 50 lies at 45.
    EXPECT_NEAR(single->RecalculateValue(25), h / 2, 1e-4);
}

TEST_F(PerformanceTest, OnlyOneValueSurvivesPerPointAndTheSwatchFollowsTheMinimum) {
    const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    UILineRenderer* line = Line({{{}, green, 30, 60}, {{}, red, 60, 30}});  // a point stands for 1 s
    now = 10.0f;
    line->AddValue(15);
    now = 10.5f;
    line->AddValue(60);  // within the same second: dropped
    EXPECT_NEAR(line->data.back().y, line->RecalculateValue(15), 1e-4);
    EXPECT_EQ(line->MinValueColor(), red);
    now = 12.0f;
    line->AddValue(60);
    EXPECT_NEAR(line->data.back().y, 90.0f, 1e-4);
    EXPECT_EQ(line->MaxValueColor(), green);
    // A pause longer than the whole span: every point but the first takes the value.
    now = 500.0f;
    line->AddValue(30);
    EXPECT_NEAR(line->data[1].y, 60.0f, 1e-4);
    EXPECT_LE(line->MinValue(), line->data[0].y);
}

TEST_F(PerformanceTest, TimeLabelsCountDownToZero) {
    // Five labels leave four gaps, hence steps of 60 / 4 = 15 seconds.
    EXPECT_EQ(BackgroundRenderer::TimeLabels(60, 5), (std::vector<std::string>{"-60s", "-45s", "-30s", "-15s", "-0s"}));
}

TEST_F(PerformanceTest, PopUpWritesDigitsIntoItsBuffersInPlace) {
    auto* popUp = engine::ui::CreateUiObject("PopUp")->AddComponent<PerformancePopUp>();
    popUp->SetTotalMemory(3800);
    struct Case {
        int fps, used;
        std::string frame, memory;
    };
    // Every field has a fixed width. The percentage is cut, not rounded (812 / 3800 is 21.37 %,
    // shown as 21.3), and stops at 99.9 because only two digits fit before the point. A negative
    // amount leaves its fields blank.
    for (const Case& c : std::vector<Case>{
             {120, 812, "FPS: 120", "Memory:   812 MB /  3800 MB (21.3 %)"},
             {5, 0, "FPS:  05", "Memory:     0 MB /  3800 MB ( 0.0 %)"},
             {1005, 3800, "FPS:  05", "Memory:  3800 MB /  3800 MB (99.9 %)"},
             {60, -1, "FPS:  60", "Memory:       MB /  3800 MB (     %)"},
         }) {
        popUp->UpdateValues(c.fps, c.used);
        EXPECT_EQ(popUp->frameData, c.frame);
        EXPECT_EQ(popUp->memoryData, c.memory);
    }
    popUp->SetTotalMemory(400);
    popUp->UpdateValues(60, 17);  // 4.25 %
    EXPECT_EQ(popUp->memoryData.substr(28), "( 4.2 %)");
    popUp->SetTotalMemory(0);
    // With a total of zero there is nothing to divide by, so the total and the percentage stay
    // blank.
    popUp->UpdateValues(60, 17);
    EXPECT_EQ(popUp->memoryData, "Memory:    17 MB /       MB (     %)");
}

TEST_F(PerformanceTest, StripColumnsFillWithTheFrameTimeAndTheCornerTogglesIt) {
    auto* canvas = engine::ui::CreateUiObject("PerformanceMonitorCanvas");
    auto* monitor = canvas->AddComponent<PerformanceMonitor>();
    monitor->AddComponents(*canvas);
    engine::Texture2D& texture = *monitor->currentTexture;
    const auto green = [&](int column, int row) { return texture.GetPixel(column, row).g > 0.9f; };
    // One step fills one column, with a height in proportion to the frame time: 0.05 s reaches row
    // 300 and 0.1 s reaches row 599.
    monitor->Step(0.05f, 0.05f);
    EXPECT_TRUE(green(0, 0));
    EXPECT_TRUE(green(0, 300));
    EXPECT_FALSE(green(0, 301));
    monitor->Step(0.1f, 0.1f);
    EXPECT_TRUE(green(1, 599));

    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    monitor->HandleTap({w * 0.10f, h * 0.95f});
    EXPECT_FALSE(monitor->rectMask2D->ActiveSelf());
    // At 15 % of the width the tap is outside the corner, so the strip stays hidden until the next
    // tap at 10 %.
    monitor->HandleTap({w * 0.15f, h * 0.95f});
    EXPECT_FALSE(monitor->rectMask2D->ActiveSelf());
    monitor->HandleTap({w * 0.10f, h * 0.95f});
    EXPECT_TRUE(monitor->rectMask2D->ActiveSelf());
}

TEST_F(PerformanceTest, LauncherBuildsOneOverlayPerRun) {
    engine::GameObject::Create("Launcher")->AddComponent<PerformanceMonitor>();
    Frame();
    engine::GameObject::Create("Launcher")->AddComponent<PerformanceMonitor>();
    Frames(2);
    const auto monitors = engine::FindObjectsOfType<PerformanceMonitor>(true);
    ASSERT_EQ(monitors.size(), 1u);
    EXPECT_TRUE(monitors[0]->created);
    EXPECT_EQ(monitors[0]->GetGameObject().Name(), PerformanceMonitor::CANVAS_NAME);
}

TEST_F(PerformanceTest, PerformanceCommandShowsThePopUpWhileLocked) {
    OpenConsole();
    Press(7, true);
    Frame();
    Enter("performance");
    EXPECT_NE(engine::FindObjectOfType<PerformancePopUp>(), nullptr);
    EXPECT_TRUE(FieldShown());
    // The command shows the pop-up for now but leaves the saved switch off.
    EXPECT_FALSE(Wrenfield::Utils::Debug::Console::ContentGeneral::PopUpEnabled());
}

TEST_F(PerformanceTest, SwitchedOnPopUpShowsAtStartWithoutTheConsole) {
    // Must be stored before OpenConsole, since the pop-up is expected as soon as the console
    // starts.
    Wrenfield::SavedData::SetInt(Wrenfield::Utils::Debug::Console::ContentGeneral::SAVED_DATA_KEY, 1);
    OpenConsole();
    EXPECT_NE(engine::FindObjectOfType<PerformancePopUp>(), nullptr);
    EXPECT_FALSE(DebugConsole::console_open());
}

}  // namespace
