/*
 * Shows one measured value as text, with an optional graph and a coloured image, and resizes its
 * rectangle when the graph is shown or hidden. Start prepares the graph and finds the rectangle,
 * and Expand and Collapse do nothing without both.
 */
#include "sdk/console/performance/Indicator.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Wrenfield::PerformanceMonitor {

void Indicator::Start() {
    if (started) return;
    started = true;
    if (!rectTransform) rectTransform = &engine::ui::RectOf(GetGameObject());
    size = rectTransform->Size();
    if (graph) graph->Init();
}

void Indicator::SetValue(const std::string& buffer, float value) {
    // The text keeps its characters when they did not change, so most frames copy nothing.
    if (text) text->SetText(buffer);
    if (graph) {
        // The value is added first so that the graph already holds it when asked for the colour.
        graph->AddValue(value);
        if (image) image->SetColor(graph->GetColorForIndicator());
    }
}

void Indicator::SetValue(const engine::Color& color, const std::string& value) {
    if (text) text->SetText(value);
    if (image) image->SetColor(color);
}

void Indicator::Expand() {
    if (!graph || !rectTransform) return;
    graph->GetGameObject().SetActive(true);
    // The graph's height is added on each call, so calls must alternate with Collapse: 40 with a
    // 60 high graph becomes 100, then 40 again.
    rectTransform->SetSizeWithCurrentAnchors(1, rectTransform->Size().y + graph->Rect().Size().y);
}

void Indicator::Collapse() {
    if (!graph || !rectTransform) return;
    graph->GetGameObject().SetActive(false);
    rectTransform->SetSizeWithCurrentAnchors(1, rectTransform->Size().y - graph->Rect().Size().y);
}

}  // namespace Wrenfield::PerformanceMonitor
