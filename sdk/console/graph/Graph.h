// Graph: a performance graph panel: a plain backdrop, the coloured bands behind
// (BackgroundRenderer) and the value line (UILineRenderer). Its bands also colour the
// swatch of the indicator row that holds it.
//
//   graph->sections = {{green, green, 30, 60}, {red, red, 60, 30}};
//   graph->Init();                         // bands sorted, sizes and the line set up
//   graph->AddValue(fps);
//   swatch->SetColor(graph->GetColorForIndicator());
#pragma once

#include <vector>

#include "engine/ui/Graphic.h"
#include "sdk/console/graph/BackgroundRenderer.h"
#include "sdk/console/graph/GraphVerticalSection.h"
#include "sdk/console/graph/UILineRenderer.h"

namespace Wrenfield::PerformanceMonitor::Graph {

class Graph final : public engine::ui::Graphic {
public:
    std::vector<GraphVerticalSection> sections;
    engine::Ref<BackgroundRenderer> backgroundRenderer;
    engine::Ref<UILineRenderer> lineRenderer;
    float secondsToSave = 60.0f;
    float bottomPadding = 30.0f;
    bool useMaxValueForIndicator = false;

    void Init();
    void AddValue(float value);
    engine::Color GetColorForIndicator() const;

    void Draw(engine::RenderQueue& queue, const engine::DrawItem& placement, const engine::Color& tint) override;
};

}  // namespace Wrenfield::PerformanceMonitor::Graph
