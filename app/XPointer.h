// XPointer: plays a script's finger gestures with the X server's own pointer, for the
// window test. Each finger event becomes an xdotool command on the game's window (move,
// press, release), and the call waits until SDL has received the resulting X events, so
// they reach the game in the same frame a headless run would inject them.
//
//   auto pointer = XPointer::Create(window.X11Id(), sizes, error);
//   InputScript::SetFingerSink([&](const InputEvent& e) { pointer->Send(e); });
//
// A mouse has one button held at a time: a second finger down while one is held is
// refused with an error line, and so is a point outside the window. Keys and typed
// text stay injected.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/InputEvent.h"
#include "engine/math/Vector2.h"

namespace app {

class XPointer {
public:
    struct WindowGeometry {
        int width = 0, height = 0;            // window points
        int pixelWidth = 0, pixelHeight = 0;  // drawn pixels (the game's screen)
    };

    // Fails when the window is not an X window or xdotool is not on the PATH.
    static std::unique_ptr<XPointer> Create(unsigned long windowId, WindowGeometry geometry, std::string& error);
    ~XPointer();

    void Send(const engine::InputEvent& event);

    // The whole-point window position of a screen pixel (origin bottom-left).
    static void ToWindow(const WindowGeometry& geometry, engine::Vector2 screen, int& x, int& y);

private:
    XPointer(unsigned long windowId, WindowGeometry geometry);
    // Runs xdotool with these commands, then waits for `motions` motion and `buttons`
    // button events to have arrived.
    void Run(const std::string& commands, int motions, int buttons);
    enum class Move { Same, Moved, Outside };
    // Adds a move of the pointer to `commands` unless it is already there or the point
    // lies outside the window (logged).
    Move MoveTo(engine::Vector2 screen, std::string& commands);

    unsigned long windowId_;
    WindowGeometry geometry_;
    std::optional<std::int64_t> heldFinger_;
    int lastX_ = -1, lastY_ = -1;
};

}  // namespace app
