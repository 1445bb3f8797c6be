/*
 * Checks state that is kept in static calls and so outlives a single test: the sorting layer list,
 * the screen's size and safe area, and the debug line queue. Tests that change a setting put it
 * back at the end.
 */
#include "engine/render/DebugDraw.h"
#include "engine/render/SortingLayers.h"
#include "tests/engine/render/RenderFixture.h"

namespace render_test {
namespace {

TEST(SortingLayersTest, IdsSurviveReorderingAndUnknownNamesAreDefault) {
    SortingLayers::SetLayers({"Background", "Creatures", "UI"});  // "Default" is added first
    const int creatures = SortingLayers::NameToID("Creatures");
    EXPECT_EQ(SortingLayers::GetLayerValueFromName("Default"), 0);
    EXPECT_EQ(SortingLayers::GetLayerValueFromID(creatures), 2);
    // Default is listed this time, so it takes place 2 instead of being put first, yet its ID
    // stays 0. Values follow the list order while IDs stay with their names.
    SortingLayers::SetLayers({"UI", "Creatures", "Default", "Background"});
    EXPECT_EQ(SortingLayers::NameToID("Creatures"), creatures);
    EXPECT_EQ(SortingLayers::GetLayerValueFromID(creatures), 1);
    EXPECT_EQ(SortingLayers::NameToID("Default"), 0);
    EXPECT_EQ(SortingLayers::NameToID("Nope"), 0);
    EXPECT_EQ(SortingLayers::IDToName(9999), "Default");
    EXPECT_FALSE(SortingLayers::IsValid(9999));
    EXPECT_EQ(SortingLayers::Add("UI"), SortingLayers::NameToID("UI"));  // no duplicate
    const int fx = SortingLayers::Add("Effects");
    EXPECT_EQ(SortingLayers::GetLayerValueFromID(fx), 4);
    SortingLayers::SetLayers({"Default"});
}

TEST(ScreenTest, SafeAreaStaysInsideTheScreen) {
    Screen::SetWindowSize(std::nullopt);
    Screen::SetHeadlessSize(100, 200);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 100, 200));
    Screen::SetSafeArea(Rect{10, 20, 80, 160});
    EXPECT_EQ(Screen::SafeArea(), Rect(10, 20, 80, 160));
    Screen::SetSafeArea(Rect{-10, 150, 500, 500});  // set for a larger screen
    // Clipped to the 100 by 200 screen: x from -10 to 490 becomes 0 to 100, y from 150 to 650
    // becomes 150 to 200.
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 150, 100, 50));
    Screen::SetWindowSize(std::make_pair(0, -5));  // a minimised window is never empty
    EXPECT_EQ(Screen::Width(), 1);
    EXPECT_EQ(Screen::Height(), 1);
    // The window size overrides the headless one, so it has to be cleared for the size set below
    // to count.
    Screen::SetWindowSize(std::nullopt);
    Screen::SetSafeArea(std::nullopt);
    Screen::SetHeadlessSize(1080, 1920);
}

using DebugDrawTest = RenderTest;

TEST_F(DebugDrawTest, LinesAreDrawnForOneFrameAndCanBeSwitchedOff) {
    DebugDraw::Line({0, 32}, {64, 32}, Color::Green(), 4);
    Frame();
    EXPECT_EQ(Pixel(10, 32), Color32(Color::Green()));
    EXPECT_EQ(Pixel(10, 40), Color32(Color::Black()));
    Frame();
    EXPECT_EQ(Pixel(10, 32), Color32(Color::Black()));
    DebugDraw::SetEnabled(false);
    DebugDraw::Line({0, 32}, {64, 32}, Color::Green(), 4);
    // While switched off, a line is dropped at the call, not held back until drawing is enabled
    // again.
    EXPECT_TRUE(DebugDraw::Queue().Empty());
    DebugDraw::SetEnabled(true);
}

}  // namespace
}  // namespace render_test
