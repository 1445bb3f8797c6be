// InputEvent: one raw event from a device, as a back end or a test posts it.
//
//   Input::Post(InputEvent::FingerDown(1, {100, 200}));
//   Input::Post(InputEvent::MouseButton(0, true, {540, 960}));
//   Input::Post(InputEvent::Key("escape", true));
//   Input::Post(InputEvent::Text("héllo"));
//
// Positions are screen pixels, origin bottom-left, y up: a back end converts first.
// `device` ids of fingers are whatever the device gives (any 64-bit value); the input
// system hands out the small Touch::fingerId itself.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

struct InputEvent {
    enum class Type {
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        MouseMove,
        MouseButton,
        MouseScroll,
        Key,
        Text,
        // Focus lost: every finger is cancelled, every button and key released.
        CancelAll,
    };

    Type type = Type::MouseMove;
    std::int64_t device = 0;  // finger id of the device
    Vector2 position;         // fingers, mouse moves and buttons
    Vector2 delta;            // scroll: +y away from the user
    int button = 0;           // 0 left, 1 right, 2 middle
    bool down = false;        // buttons and keys
    bool repeat = false;      // key auto-repeat: only its text effect counts
    // The mouse event was made by the system from a finger: it moves the mouse but is
    // not turned into a touch again.
    bool fromTouch = false;
    float pressure = 1.0f;
    std::string text;  // key name (lower case, "a", "space", "left shift") or typed text

    static InputEvent FingerDown(std::int64_t device, Vector2 position, float pressure = 1.0f);
    static InputEvent FingerMove(std::int64_t device, Vector2 position, float pressure = 1.0f);
    static InputEvent FingerUp(std::int64_t device, Vector2 position);
    static InputEvent FingerCancel(std::int64_t device);
    static InputEvent MouseMove(Vector2 position, bool fromTouch = false);
    static InputEvent MouseButton(int button, bool down, Vector2 position, bool fromTouch = false);
    static InputEvent MouseScroll(Vector2 delta);
    static InputEvent Key(std::string name, bool down, bool repeat = false);
    static InputEvent Text(std::string utf8);
    static InputEvent CancelAll();
};

}  // namespace engine
