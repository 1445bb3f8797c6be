// Indicator: one row of the performance pop-up: a text, a colour swatch and, when
// expanded, a graph of the value's recent history.
//
//   indicator->SetValue(frameBuffer, fps);      // the text, the graph and the swatch
//   indicator->Expand();                        // shows the graph, the row grows by it
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/console/graph/Graph.h"

namespace Wrenfield::PerformanceMonitor {

class Indicator final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::ui::Image> image;
    engine::Ref<Graph::Graph> graph;
    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::Vector2 size;

    void Start() override;
    void SetValue(const std::string& buffer, float value);
    void SetValue(const engine::Color& color, const std::string& value);
    void Expand();
    void Collapse();

private:
    bool started = false;
};

}  // namespace Wrenfield::PerformanceMonitor
