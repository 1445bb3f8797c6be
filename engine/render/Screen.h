// Screen: the pixel size of what the game draws on, and the part of it that is safe
// from notches and rounded corners.
//
//   float w = Screen::Width();                     // window drawable size, or headless size
//   Rect safe = Screen::SafeArea();                // pixels, origin bottom-left, y up
//   Screen::SetHeadlessSize(1080, 1920);           // tests and --headless (the default)
//
// Screen coordinates everywhere in the engine (touches, UI, cameras, draw items) have
// their origin at the bottom-left corner, x to the right and y up.
#pragma once

#include <optional>
#include <utility>

#include "engine/math/Rect.h"

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    // The safe area; the whole screen unless one was set.
    static Rect SafeArea();
    static void SetSafeArea(std::optional<Rect> area);
    static float Dpi();

    // The size used while no window is attached (default 1080 x 1920, portrait).
    static void SetHeadlessSize(int width, int height);
    // Set by the window host whenever its drawable size changes; clear to go headless.
    static void SetWindowSize(std::optional<std::pair<int, int>> size);
};

}  // namespace engine
