// Input: the touches, mouse and keys of the current frame, read anywhere on the main thread.
//
//   for (const Touch& t : Input::Touches()) ...            // in the order the fingers went down
//   if (Input::TouchCount() > 0) { Touch last = Input::GetTouch(Input::TouchCount() - 1); }
//   if (Input::GetMouseButtonDown(0)) Press(Input::MousePosition());
//   if (Input::GetKeyDown("escape")) Back();
//   field.Append(Input::InputString());                     // text typed this frame
//
// Coordinates: screen pixels, origin at the bottom-left corner, x right, y up (as Screen,
// the cameras and the UI). Headless, the screen is the headless screen size (1080 x 1920).
//
// The frame: the state is rebuilt once a frame in FramePhase::Input at UPDATE_ORDER (-90):
// after the window host pumps its events (-100), before the script player (-50). Readers
// that must see this frame's input from a system (the UI event system) register at a
// higher order, for example UPDATE_ORDER + 10. Behaviours read it in Update.
//
// Feeding: a back end (InputBackend) or a test posts raw events; they take effect at the
// next update, in order, so that no press is lost: a finger that goes down and up between
// two frames is reported Began in one frame and Ended in the next, and a button or key
// pressed and released between two frames is down for one frame.
//   Input::Post(InputEvent::FingerDown(5, {100, 200}));
//   Engine::Instance().RunFrame();        // TouchCount() 1, phase Began at (100, 200)
// InputScript (tap, drag, hold) posts whole gestures over the following frames.
//
// The mouse acts as touch 0 while SimulateMouseWithTouches() is on (the default): a press of
// the left button begins it, moving while pressed moves it, the release ends it. With
// MultiTouchEnabled() off only the first finger down is reported; fingers that go down while
// it is held are never reported, and switching it off cancels all but that finger.
//
// State is cleared by every Engine::Initialize (epoch); the back end stays.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/input/InputBackend.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Input {
public:
    static constexpr int UPDATE_ORDER = -90;
    // Two taps are counted as one multi-tap when the second begins within this many
    // seconds after the first ended, within TAP_RADIUS pixels of it.
    static constexpr float TAP_INTERVAL = 0.35f;
    static constexpr float TAP_RADIUS = 48.0f;

    // --- touches -------------------------------------------------------------------
    static int TouchCount();
    // A copy of the touch at `index` (0 .. TouchCount() - 1); out of range logs an error
    // and gives a default touch.
    static Touch GetTouch(int index);
    static std::span<const Touch> Touches();
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    static bool SimulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool enabled);
    static bool TouchSupported();

    // --- mouse ---------------------------------------------------------------------
    // (x, y, 0) in screen pixels; the last position the mouse (or a finger through the
    // system's emulation) was seen at.
    static Vector3 MousePosition();
    // Wheel movement this frame; +y is away from the user.
    static Vector2 MouseScrollDelta();
    // button: 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool MousePresent();

    // --- keys ----------------------------------------------------------------------
    // Key names are case-insensitive: "a", "7", "space", "return" (or "enter"), "escape",
    // "backspace", "tab", "left shift", "up", "f1", ...
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool AnyKey();
    static bool AnyKeyDown();
    // Text typed this frame (UTF-8); '\b' for each backspace and '\n' for each return.
    static const std::string& InputString();

    // --- feeding -------------------------------------------------------------------
    static void Post(InputEvent event);
    static void SetBackend(std::unique_ptr<InputBackend> backend);  // nullptr: headless
    static InputBackend& Backend();
    // Registers the update with the frame loop of the current engine epoch; every other
    // call does so too, so this is only needed by code that feeds input indirectly.
    static void Attach();
    // Runs the update now; the frame loop calls it once a frame. For tests that drive
    // input without running whole frames.
    static void Update();
};

}  // namespace engine
