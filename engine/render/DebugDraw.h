// DebugDraw: immediate-mode lines and quads in screen pixels, for developer overlays.
// What is added during a frame is drawn over everything in that frame's picture, then
// forgotten.
//
//   DebugDraw::Line({10, 10}, {300, 200}, Color::Red(), 3);
//   DebugDraw::Quad({20, 20, 100, 40}, Color(0, 0, 0, 0.5f));        // filled rectangle
//   DebugDraw::RectOutline({20, 20, 100, 40}, Color::Green(), 2);
//   DebugDraw::Quad(corners, Color::Yellow());                        // any convex quad
//
// Pixels have their origin at the bottom-left, y up, as everywhere else.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class DebugDraw {
public:
    static void Line(Vector2 from, Vector2 to, const Color& color, float width = 2.0f);
    static void Quad(const Rect& rect, const Color& color);
    static void Quad(const Vector2 (&corners)[4], const Color& color);
    static void RectOutline(const Rect& rect, const Color& color, float width = 2.0f);

    // Switches the drawing off (calls are then ignored); on by default.
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // This frame's debug items; RenderSystem draws and clears them.
    static RenderQueue& Queue();
};

}  // namespace engine
