// ScalerUI: an element that grows as the canvas narrows towards its own width:
// scale f = (canvas width - own width) / canvas width + 1, set when made and every frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

class ScalerUI : public engine::Behaviour {
public:
    engine::Ref<engine::ui::RectTransform> canvasTransform;
    engine::Ref<engine::ui::RectTransform> rectTransform;

    void Awake() override { Scale(); }
    void Update() override { Scale(); }

private:
    void Scale();
};
