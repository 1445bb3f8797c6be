/*
 * Turns pointer events into scale tweens and accepted clicks. A press arms canClick, Update
 * disarms it when the finger strays, and OnPointerClick lets the click through only while it is
 * armed. Tweens and the pulse both write scale, so each new tween first goes through CancelTween,
 * which also stops the pulse; a finished release or Show tween starts it again. The initial scale,
 * not the current one, is the base of each target.
 */
#include "game/framework/buttons/AnimatableButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerEventData.h"
#include "game/framework/buttons/UIPulsate.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/input/InputProvider.h"
#include "game/framework/sound/SoundController.h"

namespace Utility {

namespace {
// Shared by all buttons, so killing by id does not reach another button's tween. It is raised
// before use, so ids start at 1 and 0 means no tween yet.
int nextTweenId = 0;
}  // namespace

void AnimatableButton::SetScaleTarget(engine::GameObject* target) {
    scaleTarget = target;
    // With null the stored scales stay; the next ScaleTarget() call falls back to the own object
    // and copies its scale at that moment.
    if (target == nullptr) return;
    InitScale(target->GetTransform().LocalScale());
}

engine::GameObject& AnimatableButton::ScaleTarget() {
    if (scaleTarget == nullptr) SetScaleTarget(&GetGameObject());
    return *scaleTarget;
}

UIPulsate* AnimatableButton::PulsateComponent() {
    if (pulsateEffect == nullptr && !pulseLookedUp) {
        // Remembers a failed search too, so a button without a pulse is searched once; a UIPulsate
        // added later must be assigned to pulsateEffect.
        pulseLookedUp = true;
        pulsateEffect = GetGameObject().GetComponent<UIPulsate>();
    }
    return pulsateEffect;
}

engine::Camera* AnimatableButton::MainCamera() {
    if (mainCam.Get() == nullptr) mainCam = engine::Camera::Main();
    return mainCam.Get();
}

void AnimatableButton::Awake() {
    cachedInitScale = ScaleTarget().GetTransform().LocalScale();
    canPulsate = autoPulsate;
}

void AnimatableButton::OnEnable() {
    if (listenToInputManager) {
        inputSubscription = InputManager::OnInputStateChanged += [this](bool enabled) { ReactToInputStateChange(enabled); };
    }
}

void AnimatableButton::OnDisable() {
    // 0 stands for not subscribed, as when listenToInputManager was off in OnEnable.
    if (inputSubscription != 0) {
        InputManager::OnInputStateChanged -= inputSubscription;
        inputSubscription = 0;
    }
}

void AnimatableButton::ReactToInputStateChange(bool enabled) {
    IsInteractive(enabled);
    // Reads the state back instead of passing enabled on, because a subclass may override either
    // accessor.
    if (UIPulsate* pulse = PulsateComponent()) pulse->IsEnabled(IsInteractive());
}

void AnimatableButton::OnPointerDown(engine::ui::PointerEventData& eventData) {
    if (!IsInteractive()) return;
    lastPointerDownScreenPos = eventData.position;
    lastPointerDownWorldPos = eventData.pointerCurrentRaycast.worldPosition;
    isPointerDown = true;
    canClick = true;
    if (scaleDownMultiplier == 1.0f) return;
    CancelTween();
    // Based on InitScale(), so quick repeated presses do not compound: an initial scale of 2 goes
    // to 1.8 each time, not on to 1.62.
    TweenScale(InitScale() * scaleDownMultiplier, PRESS_SECONDS, std::nullopt, false);
}

void AnimatableButton::Update() {
    if (!isPointerDown) return;
    engine::Vector2 touch;
    if (!InputProvider::TryGetTouchScreenPos(touch)) return;
    const float limit = clickCancelThreshPixels * clickCancelThreshPixels;
    // Compares squares to spare the root. With a limit of 10 pixels, a move of (6, 8) gives 100
    // and still clicks; (8, 8) gives 128 and cancels. Moving back does not re-arm the click, only
    // a new press does.
    if ((touch - lastPointerDownScreenPos).SqrMagnitude() > limit) {
        isPointerDown = false;
        canClick = false;
    }
}

void AnimatableButton::OnPointerUp(engine::ui::PointerEventData&) {
    if (!IsInteractive()) return;
    isPointerDown = false;
    if (scaleDownMultiplier == 1.0f) return;
    CancelTween();
    TweenScale(InitScale(), PRESS_SECONDS, engine::Ease::OutBack, true);
}

void AnimatableButton::OnPointerClick(engine::ui::PointerEventData& eventData) {
    lastClickScreenPos = eventData.position;
    lastClickWorldPos = eventData.pointerCurrentRaycast.worldPosition;
    if (!IsInteractive() || !canClick) return;
    lastClickScreenPosValid = lastClickScreenPos;
    lastClickWorldPosValid = lastClickWorldPos;
    Click();
}

void AnimatableButton::Click() {
    if (clickSound != UISounds::None) {
        if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(clickSound);
    }
    OnClick();
}

void AnimatableButton::Enable() {
    IsInteractive(true);
    TryBeginPulsating();
}

void AnimatableButton::Disable() {
    IsInteractive(false);
    TryStopPulsating();
}

void AnimatableButton::Show(float time) {
    CancelTween();
    if (time == 0.0f) {
        ScaleTarget().GetTransform().SetLocalScale(InitScale());
        // No tween runs here whose completion could restart the pulse, so it is started directly.
        TryBeginPulsating();
        return;
    }
    TweenScale(InitScale(), time, engine::Ease::OutSine, true);
}

void AnimatableButton::Hide(float time) {
    CancelTween();
    if (time == 0.0f) {
        ScaleTarget().GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
        return;
    }
    // No pulse afterwards: it would write its own scale and make the hidden object visible again.
    TweenScale({0.0f, 0.0f, 0.0f}, time, engine::Ease::OutSine, false);
}

void AnimatableButton::TryBeginPulsating() {
    if (!canPulsate) return;
    if (UIPulsate* pulse = PulsateComponent()) {
        pulse->IsEnabled(true);
        // Starts the wave at sin(0), so the pulse begins from its initial scale without a jump.
        pulse->Reset();
    }
}

void AnimatableButton::TryStopPulsating() {
    if (UIPulsate* pulse = PulsateComponent()) pulse->IsEnabled(false);
}

void AnimatableButton::CancelTween() {
    TryStopPulsating();
    // The id may belong to a tween that has already ended; as each tween gets a new number, it
    // cannot match a later one.
    if (scaleTweenId != 0) engine::Tweens::Kill(scaleTweenId);
}

void AnimatableButton::TweenScale(const engine::Vector3& to, float duration, std::optional<engine::Ease> ease,
                                  bool pulseAfter) {
    scaleTweenId = ++nextTweenId;
    engine::Tween tween = engine::Tweens::Scale(ScaleTarget().GetTransform(), to, duration);
    tween.SetId(scaleTweenId);
    if (ease) tween.SetEase(*ease);
    if (pulseAfter) {
        // Held as a Ref because the button may be destroyed before the tween completes.
        engine::Ref<AnimatableButton> self(this);
        tween.OnComplete([self] {
            if (AnimatableButton* button = self.Get()) button->TryBeginPulsating();
        });
    }
}

}  // namespace Utility
