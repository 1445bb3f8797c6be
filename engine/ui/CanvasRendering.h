// CanvasRendering: the frame step that brings every canvas up to date and hands its
// elements to the render queues (screen queue for screen-space canvases, world queue
// for world-space ones). Runs in FramePhase::Render before the renderer; canvases
// register it when they are enabled.
#pragma once

namespace engine::ui {

class Canvas;

class CanvasRendering {
public:
    static constexpr int DRAW_ORDER = -20;  // relative to RENDER_SYSTEM_ORDER
    // True when it registered now (first canvas of an engine epoch).
    static bool EnsureRegistered();
    // Updates the canvases and submits all of them; the frame step calls this.
    static void DrawAll();
    static void Draw(const Canvas& canvas);
};

}  // namespace engine::ui
