/*
 * Animates objects in two ways: tweens that are started once and then loop with no per-frame code
 * here, and LateUpdate copies, which run after the frame's Update calls and so read values already
 * moved.
 */
#include "game/framework/lerp/SimpleAnimations.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void PulsateAnimation::OnEnable() {
    if (!objectToPulsate) return;
    startScale = objectToPulsate->GetTransform().LocalScale();
    if (autoRun) Pulse();
}

void PulsateAnimation::Start() {
    if (!autoRun) Pulse();
}

// Both loop settings of the scene data give the same endless there-and-back.
void PulsateAnimation::Pulse() {
    if (!objectToPulsate) return;
    engine::Tweens::Scale(objectToPulsate->GetTransform(), engine::Vector3::One() * scale, time)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

// The tween is killed before the scale is put back, since a live one would write over it. The next
// OnEnable then reads the resting scale, not one caught mid-pulse.
void PulsateAnimation::OnDisable() {
    if (!autoRun || !objectToPulsate) return;
    engine::Tweens::Kill(*objectToPulsate);
    objectToPulsate->GetTransform().SetLocalScale(startScale);
}

void SpinAnimation::Start() {
    if (!objectToSpin) return;
    engine::Tweens::RotateAround(objectToSpin->GetTransform(), {0.0f, 0.0f, -1.0f}, -360.0f, TURN_SECONDS)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1);
}

void FollowObject::LateUpdate() {
    if (objectToFollow_ && objTransform) objTransform->SetPosition(objectToFollow_->Position());
}

void MatchSizeDelta::Start() { rect = &engine::ui::RectOf(GetGameObject()); }

void MatchSizeDelta::LateUpdate() {
    if (transformToMatch && rect) rect->SetSizeDelta(transformToMatch->SizeDelta() * sizeMultiplier);
}

void VerticalParallax::Awake() {
    objTransform = &GetTransform();
    targetLastY = objTransform->LocalPosition().y;
}

// With a start height of 100, rate 0.5 and offset 0, a target at 40 gives 120 and lifts the object
// there; a target back at 0 gives 100, so it stays at 120.
void VerticalParallax::LateUpdate() {
    if (!target || !objTransform) return;
    const float y = targetLastY + target->LocalPosition().y * rate + offsetY;
    engine::Vector3 position = objTransform->LocalPosition();
    if (position.y < y) {
        position.y = y;
        objTransform->SetLocalPosition(position);
    }
}
