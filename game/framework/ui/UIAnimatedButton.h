// UIAnimatedButton: a press animation driven by a shared curve: while IsScaling the
// button's curve time runs forward (it grows toward its target scale, 1 + amplitude times
// the rest scale), otherwise backward from wherever it is. UIAnimatedButtonEventTrigger
// relays pointer down and up to it and turns a click into the parent's button click or
// toggle flip.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventTrigger.h"
#include "game/framework/animation/AnimationCurvesPrefab.h"

class UIAnimatedButton : public engine::Behaviour {
public:
    AnimationCurvesPrefab* curvesPrefab = nullptr;
    AnimationCurves curve = AnimationCurves::Spring;
    engine::AnimationCurve selectedCurve;
    float animationSpeed = 2.0f;
    float amplitude = 1.0f;
    float animationTime = 0.0f;
    engine::Vector3 initScale;
    engine::Vector3 targetScale;

    bool IsPaused() const { return isPaused_; }
    void SetIsPaused(bool paused) { isPaused_ = paused; }
    bool IsScaling() const { return isScaling_; }
    void SetIsScaling(bool scaling) { isScaling_ = scaling; }

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Transform* btnTransform = nullptr;
    bool isPaused_ = false;
    bool isScaling_ = false;
};

class UIAnimatedButtonEventTrigger : public engine::ui::EventTrigger {
public:
    UIAnimatedButton* animatedButton = nullptr;

    void Awake() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;
    void OnApplicationFocus(bool) override { StopScaling(); }
    void OnApplicationPause(bool) override { StopScaling(); }

private:
    void StopScaling() {
        if (animatedButton) animatedButton->SetIsScaling(false);
    }
};
