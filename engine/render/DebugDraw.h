// DebugDraw: immediate-mode lines and quads in screen pixels, for developer overlays.
// What is added during a frame is drawn over everything in that frame's picture, then
// forgotten.
//
//   DebugDraw::Line({10, 10}, {300, 200}, Color::Red(), 3);
//   DebugDraw::Quad({20, 20, 100, 40}, Color(0, 0, 0, 0.5f));        // filled rectangle
//   DebugDraw::RectOutline({20, 20, 100, 40}, Color::Green(), 2);
//   DebugDraw::Quad(corners, Color::Yellow());                        // any convex quad
//   DebugDraw::WorldLine({0, 0, 0}, {1, 2, 0}, Color::Red(), 1.0f);   // shown for 1 s
//
// Pixels have their origin at the bottom-left, y up, as everywhere else.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class DebugDraw {
public:
    static void Line(Vector2 from, Vector2 to, const Color& color, float width = 2.0f);
    static void Quad(const Rect& rect, const Color& color);
    static void Quad(const Vector2 (&corners)[4], const Color& color);
    static void RectOutline(const Rect& rect, const Color& color, float width = 2.0f);
    // A line between two world points, seen through the main camera in every frame for
    // `seconds` of unscaled time (at least the next drawn frame).
    static void WorldLine(const Vector3& from, const Vector3& to, const Color& color, float seconds);
    static std::size_t WorldLineCount();
    // Turns the live world lines into this frame's screen lines and forgets expired ones;
    // the render system calls it before drawing the debug items.
    static void ProjectWorldLines();

    // Switches the drawing off (calls are then ignored); on by default.
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // This frame's debug items; RenderSystem draws and clears them.
    static RenderQueue& Queue();
};

}  // namespace engine
