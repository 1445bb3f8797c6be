/*
 * Sets up a graph panel from its public fields and passes samples on to the line. Bands, child
 * renderers and spans must be filled in before Init, which sorts the bands and sizes the backdrop
 * before the line measures it. AddValue then feeds the line, whose extremes give the indicator its
 * colour.
 */
#include "sdk/console/graph/Graph.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace Wrenfield::PerformanceMonitor::Graph {

void Graph::Init() {
    // Both renderers read the last band as the bottom one, so the largest value must come first.
    std::stable_sort(sections.begin(), sections.end(),
                     [](const GraphVerticalSection& a, const GraphVerticalSection& b) { return a.value > b.value; });
    if (backgroundRenderer) {
        backgroundRenderer->SetSections(sections);
        backgroundRenderer->SetSecondsToSave(secondsToSave);
        // Bands totalling 90 with a padding of 30 give a panel 120 high.
        Rect().SetSizeWithCurrentAnchors(1, backgroundRenderer->Rect().Size().y + bottomPadding);
    }
    if (lineRenderer) {
        lineRenderer->Init(secondsToSave, backgroundRenderer ? &backgroundRenderer->Rect() : nullptr);
        lineRenderer->SetSections(sections);
    }
}

void Graph::AddValue(float value) {
    if (lineRenderer) lineRenderer->AddValue(value);
}

engine::Color Graph::GetColorForIndicator() const {
    if (!lineRenderer) return engine::Color::White();
    return useMaxValueForIndicator ? lineRenderer->MaxValueColor() : lineRenderer->MinValueColor();
}

void Graph::Draw(engine::RenderQueue& queue, const engine::DrawItem& placement, const engine::Color& tint) {
    engine::DrawItem item = placement;
    item.kind = engine::DrawKind::Shape;
    item.shape = engine::Shape::Rectangle;
    item.color = DrawColor() * tint;
    queue.Add(item);
}

}  // namespace Wrenfield::PerformanceMonitor::Graph
