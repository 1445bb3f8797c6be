/*
 * Pushes hand-made SDL events and checks that the backend turns them into touches and mouse state
 * in Input. SDL measures y downwards from the top of the window, with mouse positions in pixels
 * and finger positions as fractions of the window, while Input reports pixels with y upwards. The
 * window has to exist before an event is pushed, because each event carries the window's id.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/input/sdl/SdlInputBackend.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// A real SDL window on the offscreen video driver, fed by pushing SDL events.
class SdlInputBackendTest : public testing_support::EngineTest {
protected:
    static constexpr int WIDTH = 400;
    static constexpr int HEIGHT = 300;

    void SetUp() override {
        EngineTest::SetUp();
        // SDL reads this variable when video starts, so it must be set before SDL_InitSubSystem.
        // It lets the test run without a display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("input", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        Input::SetBackend(CreateSdlInputBackend());
        Input::Attach();
    }
    void TearDown() override {
        // The backend goes first, while the window and SDL's video are still there.
        Input::SetBackend(nullptr);
        // TearDown also runs when an ASSERT in SetUp failed, possibly before there was a window.
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        unsetenv("SDL_VIDEODRIVER");
        EngineTest::TearDown();
    }

    void PushMouseButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window_);
        // SDL marks mouse events that it makes from touches with a special id; 0 stands for an
        // ordinary mouse.
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        // SDL copies the event into its queue, so a local variable is enough.
        SDL_PushEvent(&e);
    }
    // x and y run from 0 to 1 across the window, with y = 0 at the top.
    void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = finger;
        e.tfinger.windowID = SDL_GetWindowID(window_);
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.pressure = 1.0f;
        SDL_PushEvent(&e);
    }

    SDL_Window* window_ = nullptr;
};

TEST_F(SdlInputBackendTest, MouseClicksBecomeTouchZeroWithYUp) {
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 40, 100);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // 100 pixels below the top is 300 - 100 = 200 above the bottom. The extra parentheses keep the
    // macro from splitting its argument at the comma inside the braces.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{40, HEIGHT - 100}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    PushMouseButton(SDL_MOUSEBUTTONUP, 40, 100);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlInputBackendTest, FingersAreMultiTouchInWindowPixels) {
    PushFinger(SDL_FINGERDOWN, 1, 0.25f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 2, 0.75f, 0.0f);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 150}));
    // 0.75 of 400 is 300, and the top edge, 0 for SDL, becomes the full height.
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{300, HEIGHT}));

    PushFinger(SDL_FINGERMOTION, 1, 0.5f, 0.5f);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{100, 0}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
}

}  // namespace
