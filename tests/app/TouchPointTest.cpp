#include <gtest/gtest.h>

#include "app/ScenarioVerbs.h"

#include <cmath>

using engine::Rect;
using engine::Vector2;

// Where tap-object touches an object on a 540 x 960 screen: a window has no pixel past
// the screen's edge, so a touch there could never be played with a real pointer.
TEST(TouchPointTest, TouchesWhatShows) {
    struct Case {
        const char* what;
        Rect rect;
        Vector2 centre;
        bool shows;
        Vector2 touch;
    };
    const Case cases[] = {
        {"wholly on screen: its centre", Rect::MinMaxRect(100, 200, 200, 300), {150, 250}, true, {150, 250}},
        {"a centre off its rectangle's middle is kept", Rect::MinMaxRect(100, 200, 200, 300), {120, 290}, true, {120, 290}},
        {"partly on screen, centre too: its centre", Rect::MinMaxRect(-40, 200, 100, 300), {30, 250}, true, {30, 250}},
        {"centre past the left edge: the middle of what shows", Rect::MinMaxRect(-83, 308, 23, 386), {-30, 347}, true,
         {12, 347}},
        {"centre past the top right corner", Rect::MinMaxRect(500, 900, 600, 1000), {550, 950}, true, {519.5f, 929.5f}},
        {"centre on the outermost pixel column counts as off screen", Rect::MinMaxRect(-20, 200, 20, 300), {0.5f, 250},
         true, {10.5f, 250}},
        {"wholly off to the right: no touch that shows, its centre", Rect::MinMaxRect(570, 260, 663, 376), {616, 318},
         false, {616, 318}},
        {"wholly below the screen", Rect::MinMaxRect(100, -80, 200, -10), {150, -45}, false, {150, -45}},
    };
    for (const Case& c : cases) {
        bool shows = !c.shows;
        const Vector2 touch = app::ScenarioVerbs::TouchPoint(c.rect, c.centre, 540, 960, shows);
        EXPECT_EQ(shows, c.shows) << c.what;
        EXPECT_FLOAT_EQ(touch.x, c.touch.x) << c.what;
        EXPECT_FLOAT_EQ(touch.y, c.touch.y) << c.what;
    }
}

// Where something in front takes the touch at an object's centre, the finger goes to the
// nearest point of what shows that reaches the object: here a tray over the left half of an
// egg shown at (100..200, 200..300) and, in the second case, over all of it.
TEST(TouchPointTest, ACoveredCentreMovesToWhereTheObjectIsReached) {
    const Rect egg = Rect::MinMaxRect(100, 200, 200, 300);
    auto rightHalf = [](Vector2 p) { return p.x > 160; };
    const auto reached = app::ScenarioVerbs::ReachablePoint(egg, {150, 250}, rightHalf);
    ASSERT_TRUE(reached);
    EXPECT_GT(reached->x, 160);
    EXPECT_LT(reached->x, 175);  // the nearest column past the tray's edge
    EXPECT_FLOAT_EQ(reached->y, 250);
    EXPECT_FLOAT_EQ(reached->x, std::round(reached->x));  // a whole pixel, as a pointer reports

    auto everywhere = [](Vector2) { return true; };
    const auto centre = app::ScenarioVerbs::ReachablePoint(egg, {150, 250}, everywhere);
    ASSERT_TRUE(centre);
    EXPECT_FLOAT_EQ(centre->x, 150);

    EXPECT_FALSE(app::ScenarioVerbs::ReachablePoint(egg, {150, 250}, [](Vector2) { return false; }));
}
