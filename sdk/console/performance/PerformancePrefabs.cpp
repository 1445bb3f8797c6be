/*
 * Turns the JSON layout into a working pop-up by adding components and linking them. Register
 * hands BuildPopUp to the prefab registry; BuildPopUp applies the layout, then WireIndicator and
 * WireGraph look up objects by name and fill the references. Two trees are walked side by side:
 * the live objects, which receive components, and the JSON nodes, which supply the settings. Names
 * in the layout therefore have to match the strings used here.
 */
#include "sdk/console/performance/PerformancePrefabs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/console/graph/Graph.h"
#include "sdk/console/performance/Indicator.h"
#include "sdk/console/performance/PerformancePopUp.h"
#include "sdk/console/tabs/ContentGeneral.h"
#include "sdk/console/ui/ConsoleUi.h"

namespace Wrenfield::Utils::Debug::Console {

namespace {

using engine::GameObject;
namespace Perf = ::Wrenfield::PerformanceMonitor;

// The graph below an indicator row, from the "graph" part of its node.
void WireGraph(GameObject& object, const nlohmann::json& node) {
    // The graph's own settings come first, then its optional background and line; a part whose
    // object is not found is skipped and its reference is not set.
    auto* graph = object.AddComponent<Perf::Graph::Graph>();
    graph->SetColor(ConsoleUi::ColorOf(node.value("/look/color"_json_pointer, nlohmann::json()), {0, 0, 0, 0.8f}));
    graph->SetRaycastTarget(false);
    // value returns a copy, and binding it to a const reference keeps that copy alive to the end
    // of the function. A missing graph part gives an empty object, so the defaults below apply.
    const nlohmann::json& g = node.value("graph", nlohmann::json::object());
    graph->secondsToSave = ConsoleUi::NumberOf(g, "seconds_to_save", 60.0f);
    graph->bottomPadding = ConsoleUi::NumberOf(g, "bottom_padding", 30.0f);
    graph->useMaxValueForIndicator = g.value("use_max_value_for_indicator", false);
    // The bands are appended in the order of the JSON array, and without such an array the loop
    // adds nothing. A band without colours gets a faint white area and an opaque white indicator
    // colour.
    for (const auto& band : g.value("sections", nlohmann::json::array())) {
        Perf::Graph::GraphVerticalSection section;
        section.value = band.value("value", 0);
        section.size = band.value("size", 0);
        section.color = ConsoleUi::ColorOf(band.value("color", nlohmann::json()), {1, 1, 1, 0.3f});
        section.indicatorColor = ConsoleUi::ColorOf(band.value("indicator_color", nlohmann::json()), {1, 1, 1, 1});
        graph->sections.push_back(section);
    }
    if (GameObject* background = ConsoleUi::Find(object, "Background")) {
        auto* renderer = background->AddComponent<Perf::Graph::BackgroundRenderer>();
        renderer->SetRaycastTarget(false);
        if (GameObject* labels = ConsoleUi::Find(*background, "TimeLabels")) {
            for (engine::Transform* child : labels->GetTransform().Children()) {
                // The time labels are gathered in child order, so rearranging them in the layout
                // rearranges this list too.
                renderer->horizontalSection.emplace_back(child->GetGameObject().GetComponent<engine::ui::Text>());
            }
        }
        graph->backgroundRenderer = renderer;
    }
    if (GameObject* lineObject = ConsoleUi::Find(object, "Line")) {
        auto* line = lineObject->AddComponent<Perf::Graph::UILineRenderer>();
        const nlohmann::json& l = g.value("line", nlohmann::json::object());
        line->dataLength = l.value("data_length", 60);
        line->lineWidth = ConsoleUi::NumberOf(l, "line_width", 2.0f);
        line->color = ConsoleUi::ColorOf(l.value("color", nlohmann::json()), {1, 1, 1, 1});
        line->startValue = ConsoleUi::NumberOf(l, "start_value", 0.0f);
        line->SetRaycastTarget(false);
        graph->lineRenderer = line;
    }
}

// Returns null when the row is not in the tree; PerformancePopUp tests both indicators before
// using them, so a layout may leave a row out.
Perf::Indicator* WireIndicator(GameObject& root, const char* name, const nlohmann::json& rowNode) {
    GameObject* row = ConsoleUi::Find(root, name);
    if (!row) return nullptr;
    auto* indicator = row->AddComponent<Perf::Indicator>();
    indicator->text = ConsoleUi::Part<engine::ui::Text>(*row, "Text");
    indicator->image = ConsoleUi::Part<engine::ui::Image>(*row, "Swatch");
    indicator->rectTransform = &engine::ui::RectOf(*row);
    if (GameObject* graphObject = ConsoleUi::Find(*row, "Graph")) {
        for (const auto& child : rowNode.value("children", nlohmann::json::array())) {
            // The Graph object was found in the live tree, but its settings sit in the row's JSON
            // children, so the node of the same name is searched for here.
            if (child.value("name", "") == "Graph") WireGraph(*graphObject, child);
        }
        // Read back after WireGraph, because that call is what adds the Graph component.
        indicator->graph = graphObject->GetComponent<Perf::Graph::Graph>();
    }
    return indicator;
}

void BuildPopUp(GameObject& root) {
    const nlohmann::json& node = ConsoleUi::Node(PerformancePrefabs::LAYOUT, "/popup");
    // Has to run before the wiring, which searches under root for the objects the layout names.
    ConsoleUi::Apply(node, root);
    auto* popUp = root.AddComponent<Perf::PerformancePopUp>();
    popUp->expandCollapseButton = ConsoleUi::Part<engine::ui::Button>(root, "ExpandCollapse");
    if (GameObject* button = ConsoleUi::Find(root, "ExpandCollapse")) {
        popUp->expandCollapseButtonText = ConsoleUi::Part<engine::ui::Text>(*button, "Text");
    }
    for (const auto& child : node.value("children", nlohmann::json::array())) {
        const std::string name = child.value("name", "");
        // Rows are recognised by name, so their order in the layout does not matter and other
        // children are passed over.
        if (name == "FrameRow") popUp->frameIndicator = WireIndicator(root, "FrameRow", child);
        if (name == "MemoryRow") popUp->memoryIndicator = WireIndicator(root, "MemoryRow", child);
    }
}

}  // namespace

// Only stores the builder under the template name; it has to run before that template is
// instantiated.
void PerformancePrefabs::Register() { engine::Prefabs::Register(ContentGeneral::POP_UP_TEMPLATE, BuildPopUp); }

}  // namespace Wrenfield::Utils::Debug::Console
