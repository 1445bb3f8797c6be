// SimpleHorizontalLayout: sets its children side by side from the left, `leftPadding` in,
// `spacing` apart, each at its own width, and gives the total width (paddings included)
// to the rect transforms listed in `updateWidth`. Inactive children take no room.
//
//   auto* row = line->AddComponent<UI::SimpleHorizontalLayout>();
//   row->spacing = 8.0f;
//   row->leftPadding = row->rightPadding = 12.0f;
//   row->updateWidth.push_back(&ui::RectOf(*background));   // the background fits the row
//
// It lays out when enabled and every frame; the children are looked up again only when
// they changed.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class RectTransform;
}

namespace UI {

class SimpleHorizontalLayout : public engine::Behaviour {
public:
    float spacing = 0.0f;
    float leftPadding = 0.0f;
    float rightPadding = 0.0f;
    std::vector<engine::Ref<engine::ui::RectTransform>> updateWidth;
    // The children's rect transforms in order (empty for a child without one).
    std::vector<engine::Ref<engine::ui::RectTransform>> childElements;

    void OnEnable() override;
    void Update() override;

    void UpdateChildElements();
    void UpdateLayout();
    void UpdateWidth(float width);
};

}  // namespace UI
