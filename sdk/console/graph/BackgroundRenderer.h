// BackgroundRenderer: the backdrop of a performance graph: the bands from the bottom up,
// a value label just below each band's top edge and time labels along the bottom
// ("-60s" ... "-0s").
//
//   background->SetSections(bands);     // height = the sum of the band sizes
//   background->SetSecondsToSave(60);   // five labels read -60s, -45s, -30s, -15s, -0s
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "sdk/console/graph/GraphVerticalSection.h"

namespace Wrenfield::PerformanceMonitor::Graph {

class BackgroundRenderer final : public engine::ui::Graphic {
public:
    std::vector<engine::Ref<engine::ui::Text>> horizontalSection;  // the time labels
    std::vector<GraphVerticalSection> sections;
    std::string textPrefab;  // template of the value labels a band lacks
    float secondsToSave = 60.0f;

    void SetSections(const std::vector<GraphVerticalSection>& list);
    void SetSecondsToSave(float seconds);
    void CreateLegend(const std::string& templateName);

    // The time labels' texts for a span and a number of labels.
    static std::vector<std::string> TimeLabels(float seconds, int count);

    void Draw(engine::RenderQueue& queue, const engine::DrawItem& placement, const engine::Color& tint) override;

private:
    void UpdateSize();
    void UpdateValueLabels();
    void UpdateTimeLabels();
};

}  // namespace Wrenfield::PerformanceMonitor::Graph
