// WindowHost: the desktop window of `bibbles` (SDL2). It turns the window's events
// into the engine's quit, pause and focus, and presents each frame.
#pragma once

#include <memory>

namespace app {

class WindowHost {
public:
    WindowHost();
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // True when a display exists and the window opened. `vsync` paces presents to the
    // display (a person watching); a window test draws as fast as it can.
    bool Open(int width, int height, const char* title, bool vsync = true);
    // Hooks the window into the engine's frame (events in the input phase) and makes
    // it the render system's back end. A `watched` window (a person's) draws and shows
    // every frame; one a test plays in shows only the frames its checks take pictures of.
    void Attach(bool watched = true);
    // The window's id on the X server; 0 when it is not an X window.
    unsigned long X11Id() const;
    // The window's size in window points and in drawn pixels.
    void Sizes(int& width, int& height, int& pixelWidth, int& pixelHeight) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Whether a display server is there to open a window on.
bool DisplayAvailable();

}  // namespace app
