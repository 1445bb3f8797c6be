/*
 * Keeps a fixed row of points, newest at the right, and draws it as a line of thin rotated
 * rectangles. Init measures the area and lays the points flat, and SetSections supplies the bands
 * that turn values into heights. AddValue then shifts the heights left by elapsed time and tracks
 * the extremes with their colours. Points are held in canvas-scaled units, which Draw divides back
 * into the element's own units.
 */
#include "sdk/console/graph/UILineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Canvas.h"

namespace Wrenfield::PerformanceMonitor::Graph {

float UILineRenderer::CurrentTime() const {
    // Unscaled time keeps the graph moving while game time is slowed or paused. A clock, when set,
    // replaces it.
    return clock ? clock() : static_cast<float>(engine::Time::UnscaledTime());
}

void UILineRenderer::Init(float secondsToSave, engine::ui::RectTransform* area) {
    parentRectTransform = area;
    // Without a given area the parent's rectangle sets the size, and without a parent the line's
    // own does.
    if (!parentRectTransform) {
        if (engine::Transform* parent = GetTransform().Parent()) parentRectTransform = &engine::ui::RectOf(parent->GetGameObject());
    }
    engine::ui::Canvas* canvas = GetCanvas();
    canvasScaleFactor = canvas ? canvas->ScaleFactor() : 1.0f;
    const engine::Rect own = Rect().WorldRect();
    minCorner = {own.x, own.y};
    const engine::Vector2 size = parentRectTransform ? parentRectTransform->Size() : Rect().Size();
    maxCorner = {minCorner.x + size.x * canvasScaleFactor, minCorner.y + size.y * canvasScaleFactor};
    PlacePoints(secondsToSave);
}

// Takes the corners as given, without reading a canvas or rectangle. They hold until LateUpdate
// measures the area again.
void UILineRenderer::InitWithArea(float secondsToSave, engine::Vector2 min, engine::Vector2 max) {
    minCorner = min;
    maxCorner = max;
    PlacePoints(secondsToSave);
}

void UILineRenderer::PlacePoints(float secondsToSave) {
    // The spacing divides by the number of gaps, so there must be at least two points. Five points
    // across 400 units stand 100 apart.
    dataLength = std::max(dataLength, 2);
    data.assign(static_cast<std::size_t>(dataLength), {});
    const float h = Height();
    // Starting at the top lets any lower sample become the new low.
    minValue = h;
    spaceBetweenPoints = (maxCorner.x - minCorner.x) / static_cast<float>(dataLength - 1);
    // The time one point stands for: 60 seconds over 120 points is 0.5 seconds each.
    minTimeForElement = secondsToSave / static_cast<float>(dataLength);
    for (int i = 0; i < dataLength; ++i) data[static_cast<std::size_t>(i)] = {spaceBetweenPoints * i, h * startValue};
}

void UILineRenderer::SetSections(const std::vector<GraphVerticalSection>& list) {
    sections = list;
    totalSectionsSize = 0;
    // Starting at 1 keeps the later division by the maximum valid when there are no bands or their
    // values are all zero.
    int largest = 1;
    for (const GraphVerticalSection& band : sections) {
        totalSectionsSize += band.size;
        largest = std::max(largest, band.value);
    }
    maxVerticalValue = static_cast<float>(largest);
}

// Maps a value to a height band by band, as a band's share of the height need not match its share
// of the values. Take a height of 90, a bottom band of size 60 up to value 30 and a top band of
// size 30 up to 60. Value 45 passes the bottom band for 60, then goes halfway through the top one
// for 15 more, giving 75.
float UILineRenderer::RecalculateValue(float value) const {
    const float h = Height();
    if (value >= maxVerticalValue) return h;
    if (value <= 0.0f) return 0.0f;
    if (sections.size() < 2 || totalSectionsSize <= 0) return value / maxVerticalValue * h;
    const float total = static_cast<float>(totalSectionsSize);
    float below = 0.0f, lower = 0.0f;
    for (auto band = sections.rbegin(); band != sections.rend(); ++band) {
        if (value > static_cast<float>(band->value)) {
            below += static_cast<float>(band->size);
            lower = static_cast<float>(band->value);
            continue;
        }
        // Here the value is above the lower bound and at most the band's value, so the divisor is
        // above zero even when bands share a value.
        return h * below / total + (value - lower) / (static_cast<float>(band->value) - lower) * h *
                                       static_cast<float>(band->size) / total;
    }
    return h;
}

// Finds the band a height falls in by adding up shares from the bottom. With sizes 60 and 30,
// height 75 of 90 is a share of 0.83, past the bottom band's 0.67, so the top band's colour is
// returned. A height exactly on a border belongs to the lower band.
engine::Color UILineRenderer::GetColorForGraphValue(float height) const {
    const float h = Height();
    if (totalSectionsSize <= 0 || h <= 0.0f) return engine::Color::White();
    float share = 0.0f;
    for (auto band = sections.rbegin(); band != sections.rend(); ++band) {
        share += static_cast<float>(band->size) / static_cast<float>(totalSectionsSize);
        if (height / h <= share && share > 0.0f) return band->indicatorColor;
    }
    return engine::Color::White();
}

void UILineRenderer::AddValue(float value) {
    if (data.empty()) return;
    const float y = RecalculateValue(value);
    const float now = CurrentTime();
    // Whole intervals since the last stored sample. At 0.5 seconds per point, a gap of 1.2 seconds
    // gives 2 steps, and both new points take this value. The upper limit leaves at least one
    // older point.
    const int steps = std::clamp(static_cast<int>((now - lastUpdated) / minTimeForElement), 0, dataLength - 1);
    // A sample that comes too early is dropped without touching lastUpdated, so the waiting time
    // keeps adding up across frequent calls.
    if (steps < 1) return;
    const std::size_t n = static_cast<std::size_t>(steps), length = data.size();
    // Only heights move; each point keeps its x. Going left to right reads every source before it
    // is overwritten.
    for (std::size_t k = 0; k + n < length; ++k) data[k].y = data[k + n].y;
    for (std::size_t k = length - n; k < length; ++k) data[k].y = y;

    if (y < minValue) {
        minValue = y;
        minValueColor = GetColorForGraphValue(y);
    }
    // Holds unless the leftmost point is clearly below the kept low, so a low that has just moved
    // off the left edge is replaced from the remaining points.
    if (minValue - data.front().y < 0.001f) {
        // Started from H, so the result is never above the lowest point.
        minValue = Height();
        for (const engine::Vector2& point : data) minValue = std::min(minValue, point.y);
        minValueColor = GetColorForGraphValue(minValue);
    }
    if (y > maxValue) {
        maxValue = y;
        maxValueColor = GetColorForGraphValue(y);
    }
    if (maxValue - data.front().y < 0.001f) {
        maxValue = 0.0f;
        for (const engine::Vector2& point : data) maxValue = std::max(maxValue, point.y);
        maxValueColor = GetColorForGraphValue(maxValue);
    }
    lastUpdated = now;
}

void UILineRenderer::LateUpdate() {
    // The line follows the window when it is dragged; the heights are not rescaled.
    const engine::Rect own = Rect().WorldRect();
    const engine::Vector2 size = parentRectTransform ? parentRectTransform->Size() : Rect().Size();
    minCorner = {own.x, own.y};
    // Uses the scale factor read in Init; a changed canvas scale needs another Init.
    maxCorner = {minCorner.x + size.x * canvasScaleFactor, minCorner.y + size.y * canvasScaleFactor};
}

void UILineRenderer::Draw(engine::RenderQueue& queue, const engine::DrawItem& placement, const engine::Color& tint) {
    if (data.size() < 2) return;
    // In the element's own units: the rectangle's bottom-left corner is at -pivot * size.
    const engine::Vector2 origin{-placement.pivot.x * placement.size.x, -placement.pivot.y * placement.size.y};
    const float scale = canvasScaleFactor > 0.0f ? canvasScaleFactor : 1.0f;
    for (std::size_t i = 1; i < data.size(); ++i) {
        const float ax = data[i - 1].x / scale, ay = data[i - 1].y / scale;
        const float bx = data[i].x / scale, by = data[i].y / scale;
        const float length = std::hypot(bx - ax, by - ay);
        // Two equal points have no direction to draw in.
        if (length <= 0.0f) continue;
        // atan2 gives radians while Euler takes degrees. From (0, 0) to (10, 10) the angle is 45
        // and the length about 14.1.
        const float degrees = std::atan2(by - ay, bx - ax) * 57.29578f;
        engine::DrawItem item = placement;
        item.kind = engine::DrawKind::Shape;
        item.shape = engine::Shape::Rectangle;
        item.texture = nullptr;
        // The piece turns about its own centre first and then moves to the midpoint; the other
        // order would swing it around the corner.
        item.matrix = placement.matrix *
                      engine::Matrix4x4::Translate({origin.x + (ax + bx) * 0.5f, origin.y + (ay + by) * 0.5f, 0.0f}) *
                      engine::Matrix4x4::Rotate(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
        // The extra length covers the gaps at bends: a width of 4 adds 2, so each end reaches 1
        // past its point.
        item.size = {length + lineWidth * 0.5f, lineWidth};
        item.pivot = {0.5f, 0.5f};
        item.color = color * tint;
        queue.Add(item);
    }
}

}  // namespace Wrenfield::PerformanceMonitor::Graph
