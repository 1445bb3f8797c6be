// GraphVerticalSection: one horizontal band of a performance graph: its fill colour, the
// colour it gives the indicator's swatch, its height in layout units and the value at
// its top edge. Bands are kept largest value first; the last one is at the bottom.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

namespace Wrenfield::PerformanceMonitor::Graph {

struct GraphVerticalSection {
    engine::Color color = engine::Color::White();
    engine::Color indicatorColor = engine::Color::White();
    int size = 0;
    int value = 0;
    engine::Ref<engine::ui::Text> textElement;  // the band's value label, optional
};

}  // namespace Wrenfield::PerformanceMonitor::Graph
