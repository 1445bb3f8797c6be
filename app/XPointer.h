// XPointer: plays a script's finger gestures with the X server's own pointer, for the
// window test. Each finger event becomes a move, press or release of the X server's
// pointer over the game's window (through the server's XTEST extension), and the call
// waits until SDL has received the resulting X events, so they reach the game in the same
// frame a headless run would inject them.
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

struct _XDisplay;  // Xlib's Display

namespace app {

class XPointer {
public:
    struct WindowGeometry {
        int width = 0, height = 0;            // window points
        int pixelWidth = 0, pixelHeight = 0;  // drawn pixels (the game's screen)
    };

    // Fails when the window is not an X window or the X server cannot move its pointer.
    static std::unique_ptr<XPointer> Create(unsigned long windowId, WindowGeometry geometry, std::string& error);
    ~XPointer();

    void Send(const engine::InputEvent& event);

    // The whole-point window position of a screen pixel (origin bottom-left).
    static void ToWindow(const WindowGeometry& geometry, engine::Vector2 screen, int& x, int& y);

private:
    enum class Move { Same, Moved, Outside };
    XPointer(unsigned long windowId, WindowGeometry geometry, _XDisplay* display);
    // Has the server move the pointer to the window point (x, y) when `move`, then press
    // (button > 0) or release (button < 0) its first button.
    bool Fake(int x, int y, bool move, int button);
    // Sends the move (when the pointer moved) and the button change, then waits for
    // their events to have arrived.
    void Run(Move move, int button);
    // Takes the pointer's new window point unless it is already there or the point lies
    // outside the window (logged).
    Move MoveTo(engine::Vector2 screen);

    unsigned long windowId_;
    WindowGeometry geometry_;
    _XDisplay* display_;  // a connection of its own to the window's X server
    unsigned long root_ = 0;  // the window's screen: its root window and number
    int screen_ = 0;
    std::optional<std::int64_t> heldFinger_;
    int lastX_ = -1, lastY_ = -1;
};

}  // namespace app
