// ToyBunSwing: a swing with two seats. It swings gently by itself; with both seats taken
// the creatures cheer and it swings wider, from its next half swing on.
//
//   swing->seats = {left, right};  swing->Init();   // starts swinging at maxIdleAngle
#pragma once

#include <vector>

#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "game/framework/animation/SpineAni.h"
#include "game/toys/base/MultipleSeatsToyBase.h"

class ToyBunSwing : public MultipleSeatsToyBase {
public:
    engine::Transform* swingPivot = nullptr;  // turned about z by currentRot degrees
    float maxIdleAngle = 6.0f;
    float maxActiveAngle = 18.0f;
    float speed = 1.0f;                       // kept with the template, not used
    std::vector<SpineAni> idleAnims;          // one per seat index
    std::vector<SpineAni> happyAnimsLeft;
    std::vector<SpineAni> happyAnimsRight;
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float timeToSwing = 1.2f;                 // seconds out to one side (and as long back)
    float progress = 0.0f;                    // kept with the template, not used
    float currentRot = 0.0f;
    float swingAmount = 0.0f;

    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override { Touchable::OnTouch(touch); }
    void Init() override;
    void SeatEquipped(SeatBase& seat) override;
    void Update() override;
    void SeatUnequipped(SeatBase& seat, std::function<void()> onEnd) override;

private:
    engine::Routine Swing();
    void PlayIdles();
};
