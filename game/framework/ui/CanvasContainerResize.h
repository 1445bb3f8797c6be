// CanvasContainerResize: on its first frame, sets its own rectangle's height to the span
// of the anchored heights of contentTransform's direct children (the range always holds
// 0), keeping its width. Later frames do nothing.
#pragma once

#include "engine/core/Component.h"

namespace engine::ui {
class RectTransform;
}

class CanvasContainerResize : public engine::Behaviour {
public:
    engine::ui::RectTransform* contentTransform = nullptr;

    void Update() override;

    bool _updated = false;
};
