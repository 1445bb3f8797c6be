// UIScaller: gives its UI element maxSize on screens wider than minAspectRatio and a
// proportionally smaller size on narrower ones, following every aspect change.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

namespace engine::ui {
class RectTransform;
}

class UIScaller : public engine::Behaviour {
public:
    engine::ui::RectTransform* rect = nullptr;  // the own rectangle when unset
    engine::Vector2 maxSize;
    float minAspectRatio = 1.0f;

    void ResizeRect(float aspectRatio);
    void OnAspectRatioChanged(float aspectRatio) { ResizeRect(aspectRatio); }

    void Start() override;
    void OnDestroy() override;

private:
    engine::SubscriptionId subscription_ = 0;
    bool subscribed_ = false;
};
