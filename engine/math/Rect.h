// Rect: an axis-aligned 2D rectangle; (x, y) is its minimum corner.
//
//   Rect button{10, 10, 200, 50};
//   if (button.Contains(mouse)) { ... }
//   Rect r = Rect::MinMaxRect(0, 0, 4, 2);                   // x 0..4, y 0..2
//   Vector2 uv = Rect::PointToNormalized(r, {1, 1});           // (0.25, 0.5)
//
// Contains includes the minimum edges and excludes the maximum ones, so neighbouring
// rectangles never both contain a point on their shared edge.
// Hand-written: a plain value type sized to this layer's vectors.
#pragma once

#include <ostream>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height)
        : x(x), y(y), width(width), height(height) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect Zero() { return {}; }
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float XMin() const { return Mathf::Min(x, x + width); }
    constexpr float YMin() const { return Mathf::Min(y, y + height); }
    constexpr float XMax() const { return Mathf::Max(x, x + width); }
    constexpr float YMax() const { return Mathf::Max(y, y + height); }
    // The setters move one edge and keep the opposite one in place.
    constexpr void SetXMin(float value) { width += x - value; x = value; }
    constexpr void SetYMin(float value) { height += y - value; y = value; }
    constexpr void SetXMax(float value) { width = value - x; }
    constexpr void SetYMax(float value) { height = value - y; }

    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr void SetPosition(const Vector2& p) { x = p.x; y = p.y; }
    constexpr void SetSize(const Vector2& s) { width = s.x; height = s.y; }
    constexpr void SetCenter(const Vector2& c) { x = c.x - width * 0.5f; y = c.y - height * 0.5f; }

    // A negative width or height is read as the rectangle it spans.
    constexpr bool Contains(const Vector2& p) const {
        return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax();
    }
    constexpr bool Contains(const Vector3& p) const { return Contains(Vector2{p}); }
    // True when the interiors share some area (touching edges do not overlap).
    constexpr bool Overlaps(const Rect& other) const {
        return other.XMax() > XMin() && other.XMin() < XMax() && other.YMax() > YMin() &&
               other.YMin() < YMax();
    }

    // The point at normalized coordinates (0..1 each, clamped) inside the rectangle.
    static constexpr Vector2 NormalizedToPoint(const Rect& r, const Vector2& normalized) {
        return {Mathf::Lerp(r.x, r.x + r.width, normalized.x),
                Mathf::Lerp(r.y, r.y + r.height, normalized.y)};
    }
    // The normalized coordinates (clamped to 0..1) of a point.
    static constexpr Vector2 PointToNormalized(const Rect& r, const Vector2& point) {
        return {Mathf::InverseLerp(r.x, r.x + r.width, point.x),
                Mathf::InverseLerp(r.y, r.y + r.height, point.y)};
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Rect& r) {
        return out << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width
                   << ", height:" << r.height << ')';
    }
};

}  // namespace engine
