// UILineRenderer: the line of a performance graph. It keeps a fixed number of points,
// each standing for secondsToSave / dataLength seconds, and scales each new value to a
// height by the graph's bands (linear inside a band, each band taking its share of the
// height). It tracks the lowest and highest point and the band colour of each.
//
//   line->Init(60.0f, &area);             // points allocated here, once
//   line->SetSections(bands);             // largest value first
//   line->AddValue(fps);                  // at most one value per point's time survives
//
// The heights move in place; AddValue allocates nothing. The line draws one quad per
// pair of neighbouring points, in screen pixels, over its area.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "sdk/console/graph/GraphVerticalSection.h"

namespace Wrenfield::PerformanceMonitor::Graph {

class UILineRenderer final : public engine::ui::Graphic {
public:
    int dataLength = 60;
    std::vector<engine::Vector2> data;
    float lineWidth = 2.0f;
    engine::Color color = engine::Color::White();
    float startValue = 0.0f;
    engine::Ref<engine::ui::RectTransform> parentRectTransform;
    std::vector<GraphVerticalSection> sections;
    float canvasScaleFactor = 1.0f;
    engine::Vector2 minCorner, maxCorner;
    float maxVerticalValue = 1.0f;
    float spaceBetweenPoints = 0.0f;
    float minTimeForElement = 1.0f;
    float lastUpdated = 0.0f;
    int totalSectionsSize = 0;
    float minValue = 0.0f, maxValue = 0.0f;
    engine::Color minValueColor = engine::Color::White(), maxValueColor = engine::Color::White();

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    const engine::Color& MinValueColor() const { return minValueColor; }
    const engine::Color& MaxValueColor() const { return maxValueColor; }
    // The unscaled time; a test may set its own clock.
    float CurrentTime() const;
    static inline float (*clock)() = nullptr;

    // The area's height in pixels (H).
    float Height() const { return maxCorner.y - minCorner.y; }

    void Init(float secondsToSave, engine::ui::RectTransform* area);
    // Sets the area by hand (tests, and a line without a canvas).
    void InitWithArea(float secondsToSave, engine::Vector2 min, engine::Vector2 max);
    void SetSections(const std::vector<GraphVerticalSection>& list);
    void AddValue(float value);

    float RecalculateValue(float value) const;
    engine::Color GetColorForGraphValue(float height) const;

    void LateUpdate() override;
    void Draw(engine::RenderQueue& queue, const engine::DrawItem& placement, const engine::Color& tint) override;

private:
    void PlacePoints(float secondsToSave);
};

}  // namespace Wrenfield::PerformanceMonitor::Graph
