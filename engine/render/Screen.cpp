/*
 * Keeps the drawing size and safe area in one shared state, created on first use and accessed
 * without a lock. A window size takes precedence while present; clearing it brings back the
 * headless size. The safe area is stored as given and fitted to the current size on each read.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {

struct ScreenState {
    int headlessWidth = 1080;
    int headlessHeight = 1920;
    std::optional<std::pair<int, int>> window;
    std::optional<Rect> safeArea;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::Width() {
    const ScreenState& s = State();
    return s.window ? s.window->first : s.headlessWidth;
}

int Screen::Height() {
    const ScreenState& s = State();
    return s.window ? s.window->second : s.headlessHeight;
}

Rect Screen::SafeArea() {
    const Rect whole{0.0f, 0.0f, static_cast<float>(Width()), static_cast<float>(Height())};
    const auto& area = State().safeArea;
    if (!area) return whole;
    // A safe area larger than the screen (set before a resize) is cut to the screen.
    const float x0 = std::clamp(area->x, 0.0f, whole.width), y0 = std::clamp(area->y, 0.0f, whole.height);
    // Clamping from x0 keeps the width from going negative: x -10 with width 100 gives x0 0, x1
    // 90, width 90.
    const float x1 = std::clamp(area->x + area->width, x0, whole.width);
    const float y1 = std::clamp(area->y + area->height, y0, whole.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

void Screen::SetSafeArea(std::optional<Rect> area) { State().safeArea = area; }

float Screen::Dpi() { return 160.0f; }

void Screen::SetHeadlessSize(int width, int height) {
    State().headlessWidth = std::max(width, 1);
    State().headlessHeight = std::max(height, 1);
}

void Screen::SetWindowSize(std::optional<std::pair<int, int>> size) {
    // Sizes below 1 become 1.
    if (size) size = std::make_pair(std::max(size->first, 1), std::max(size->second, 1));
    State().window = size;
}

}  // namespace engine
