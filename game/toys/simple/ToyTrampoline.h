// ToyTrampoline: the creature bounces straight up and down, `jumpCount` bounces of
// 1 / `trampolineJumpSpeed` seconds, and leaves at the "up" moment of its last one (the
// stay counts bounces, not `timeInToy`). A bonus bounce is higher and flips the creature
// about its middle: the starting `prevBonusAction` Rotate180 gives one half turn.
//
// Each bounce plays the trampoline's jumpAnim on its skeleton (skeletons/toys/trampoline):
// the mat is pressed, and the animation's event "up" lets the creature fly.
#pragma once

#include <utility>
#include <vector>

#include "game/framework/animation/SpineAni.h"
#include "game/toys/base/ToyBase.h"

namespace engine {
class SkeletonAnimation;
}

class ToyTrampoline : public ToyBase {
public:
    enum class BonusAction : int { Rotate360 = 0, Rotate720 = 1, RotateNegative360 = 2, Rotate180 = 3, None = 4 };
    static constexpr float BODY_LIFT = 0.6f;  // the creature turns about this point above its feet

    static constexpr const char* UP_EVENT = "up";

    engine::SkeletonAnimation* skeletonAnimation = nullptr;        // template: the frame and the mat
    AnimationReference jumpAnim, jumpStartAnim, jumpEndAnim, idleAnim;  // template; the start and end are not played
    int jumpCount = 5;
    float trampolineJumpSpeed = 1.5f;
    float trampolineJumpHeight = 1.5f;
    float bonusJumpHeight = 1.0f;
    float finalJumpHeight = 0.0f;
    int bonusRotation = 0;
    float currentRotation = 0.0f;
    float jumpAnimPhase = 0.0f;
    int jumpCounter = 0;
    BonusAction bonusAction = BonusAction::None;
    bool rotate = false;
    std::vector<std::pair<BonusAction, int>> bonusPairs;
    BonusAction prevBonusAction = BonusAction::Rotate360;
    bool canAnimate = false;

    void Init() override;
    void EndEquip() override;
    void BeginRemove(AnimalBehaviour* creature) override;
    void EndRemove() override;
    void EquipedUpdate() override;
    void TryForceRemove() override;

private:
    void StartJump();
    void OnJumpUp();
    void PlaceAtPhase();
    void ResetPose(AnimalBehaviour* creature);
    void PlayIdle(bool queued);
};
