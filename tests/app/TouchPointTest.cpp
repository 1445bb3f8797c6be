#include <gtest/gtest.h>

#include "app/ScenarioVerbs.h"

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
