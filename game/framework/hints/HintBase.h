// HintBase and the hint kinds: a hint animates one of the HintManager's two anchors (the
// UI anchor or the world anchor) until it is stopped. Each kind keeps its running tween
// so that StopAnimation ends whichever stage runs.
//
//   hints->StartHint(std::make_shared<PulsatingHint>(&button->GetTransform(), 0.3f, 0.3f));
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Canvas;
}

class HintBase {
public:
    static constexpr int SORT_ORDER_ON_TOP = 10;
    static constexpr int SORT_ORDER_ON_BOTTOM = -10;

    virtual ~HintBase() = default;

    virtual bool IsUIHint() const = 0;
    // Places the anchor and starts the hint's endless animation on it.
    virtual void StartAnimation(engine::Transform& anchor) = 0;
    virtual void StopAnimation() = 0;
    virtual void OverrideCanvasSortingOrder(engine::ui::Canvas& canvas);

    int GetIndex() const { return index_; }
    void SetIndex(int index) { index_ = index; }

private:
    int index_ = 0;
};

// A marker that pulses over a UI element, drawn on top of its siblings.
class PulsatingHint : public HintBase {
public:
    PulsatingHint(engine::Transform* target, float pulseTime, float scaleIncrease)
        : target_(target), pulseTime_(pulseTime), scaleIncrease_(scaleIncrease) {}

    engine::Transform* Target() const { return target_.Get(); }
    bool IsUIHint() const override { return true; }
    void StartAnimation(engine::Transform& anchor) override;
    void StopAnimation() override { tweenAnimation.Kill(); }

protected:
    // The endless pulse of the anchor's scale.
    void Pulse(engine::Transform& anchor);

    engine::Ref<engine::Transform> target_;
    float pulseTime_;
    float scaleIncrease_;
    engine::Tween tweenAnimation;
};

// The same pulse over a world object, a little off it, drawn under the UI.
class PulsatingWorldHint : public PulsatingHint {
public:
    PulsatingWorldHint(engine::Transform* target, float pulseTime, float scaleIncrease, engine::Vector3 offset)
        : PulsatingHint(target, pulseTime, scaleIncrease), offset_(offset) {}

    engine::Vector3 Offset() const { return offset_; }
    bool IsUIHint() const override { return false; }
    void StartAnimation(engine::Transform& anchor) override;
    void OverrideCanvasSortingOrder(engine::ui::Canvas& canvas) override;

private:
    engine::Vector3 offset_;
};

// A marker that pulses on a UI slot, travels to a world object's place on screen, pulses
// there and vanishes, over and over: "drag this item into the room".
class DragFromScreenToWorldHint : public HintBase {
public:
    static constexpr int LOOP_COUNT = 3;
    static constexpr float SCALE_INCREASE = 1.2f;

    DragFromScreenToWorldHint(engine::Transform* uiTarget, engine::Transform* worldTarget, engine::Vector3 targetOffset,
                              float moveTime, float delayOnPosition)
        : uiTarget_(uiTarget), worldTarget_(worldTarget), targetOffset_(targetOffset), moveTime_(moveTime),
          delayOnPosition_(delayOnPosition) {}

    bool IsUIHint() const override { return true; }
    void StartAnimation(engine::Transform& anchor) override;
    void StopAnimation() override { tweenAnimation.Kill(); }

private:
    void Stage(int stage);
    engine::Vector3 WorldTargetOnScreen() const;

    engine::Ref<engine::Transform> uiTarget_;
    engine::Ref<engine::Transform> worldTarget_;
    engine::Ref<engine::Transform> anchor_;
    engine::Vector3 targetOffset_;
    float moveTime_;
    float delayOnPosition_;
    engine::Tween tweenAnimation;
};
