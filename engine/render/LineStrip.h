// LineStrip: turns a polyline into the quads that draw it, with a width and a colour
// that vary along its length. Shared by LineRenderer and TrailRenderer.
//
//   LineStrip::Build(queue, base, points, loop,
//                    [](float t) { return 0.2f * (1 - t); },        // width at 0..1 of the length
//                    [](float t) { return Color::Lerp(a, b, t); });
//
// Points are in the units of base.matrix (world units when the matrix is the identity);
// the strip lies in their x-y plane. Corners are mitred, with the mitre held to twice
// the width so that sharp turns do not spike.
#pragma once

#include <functional>
#include <span>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class LineStrip {
public:
    using WidthAt = std::function<float(float)>;
    using ColorAt = std::function<Color(float)>;

    static void Build(RenderQueue& queue, const DrawItem& base, std::span<const Vector3> points, bool loop,
                      const WidthAt& widthAt, const ColorAt& colorAt);
    // The box around the points, grown by half the widest width.
    static Bounds BoundsOf(std::span<const Vector3> points, float maxWidth);
};

}  // namespace engine
