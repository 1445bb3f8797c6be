// FoodFailPanel: slides up during a serving level to fill one fail indicator per failed
// order. With a threshold above the indicator count the first failures only count; the
// panel shows for those that leave at most as many steps to the threshold as there are
// indicators. It slides back down 2 s after each showing.
//
//   panel->Init(level->FailedOrdersToLose());
//   panel->TryShowFail();
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

class FoodFailPanel : public engine::Behaviour {
public:
    static constexpr float PANEL_HIDDEN_POS = -350.0f;
    static constexpr float PANEL_VISIBLE_POS = 50.0f;
    static constexpr float DUAL_INDICATOR_POS = 150.0f;

    struct FailIndicator {
        engine::ui::RectTransform* rectTransform = nullptr;
        engine::ui::Image* unfilledImage = nullptr;
        engine::ui::Image* filledImage = nullptr;
        engine::GameObject* imageParent = nullptr;
    };

    engine::ui::RectTransform* panel = nullptr;
    std::vector<FailIndicator> failIndicators;

    int failThreshold = 0;
    int failCount = 0;
    int indicatorFillCount = 0;
    engine::Vector3 visiblePos;
    engine::Vector3 invisiblePos;

    void Init(int threshold);
    void TryShowFail();
    void HidePanel();

private:
    void FillIndicator();
};
