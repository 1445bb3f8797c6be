/*
 * Places a bubble over a target, moves it between targets and times its hints. Showing caches the
 * target, works out a position within the screen edges, then either scales the bubble up there or
 * glides it across, depending on whether it was hidden. The pin is tweened separately in world x,
 * while Update limits its local x and adds the bobbing. Update also runs the hint timers, and the
 * end of the cooldown is an event to which the class itself subscribes to start the hint. Derived
 * classes hook in through ConfirmOpening and ConfirmClosing.
 */
#include "game/gardening/ui/ShopBubbleWrapper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "game/framework/gardening/GardeningTutorialController.h"
#include "game/framework/hints/HintManager.h"

namespace Gardening::UI {

using engine::Vector3;

void ShopBubbleWrapper::Awake() {
    // Half the bubble's width in world units: width 8 at scale 1 gives 4. It has to be measured
    // before Reveal sets the scale to zero, or the screen limits would ignore the bubble's size.
    bubbleExtentsWorld = bubbleWidth * GetTransform().LossyScale().x * 0.5f;
    if (pin != nullptr) pinStartLocalPos = pin->LocalPosition();
    ComputeScreenEdges();
}

void ShopBubbleWrapper::ComputeScreenEdges() {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        engine::Log::Error("No main camera found. The panel might go off-screen");
        return;
    }
    rightmostScreenPos = camera->ScreenToWorldPoint({static_cast<float>(engine::Screen::Width()), 0.0f, 0.0f});
    leftmostScreenPos = camera->ScreenToWorldPoint({0.0f, 0.0f, 0.0f});
}

void ShopBubbleWrapper::OnEnable() { cooldownId = OnHintCooldownEnded += [this] { TryStartHint(); }; }

void ShopBubbleWrapper::OnDisable() { OnHintCooldownEnded -= cooldownId; }

void ShopBubbleWrapper::StopHint() {
    if (isHintActive) {
        if (HintManager* hints = HintManager::Instance()) hints->StopHint(currentHintIndex, true);
    }
    // The timers are cleared even when no hint was active, so showing the bubble on a new target
    // begins a full cooldown.
    isHintActive = false;
    timeElapsed = 0.0f;
    hintShowingTimeElapsed = 0.0f;
}

void ShopBubbleWrapper::TryStartHint() {
    // An active hint blocks another start, because currentHintIndex holds one index and
    // overwriting it would leave the first hint impossible to stop.
    if (!AreHintsEnabled || hintTargetTransform == nullptr || isHintActive) return;
    HintManager* hints = HintManager::Instance();
    if (hints == nullptr) return;
    currentHintIndex = hints->StartHint(std::make_shared<PulsatingWorldHint>(
        hintTargetTransform, PULSATE_DURATION_SECONDS, PULSATE_SCALE_MULTIPLIER, Vector3::Zero()));
    isHintActive = true;
}

void ShopBubbleWrapper::TryStartTutorialHint() {
    // Update does not run the timers during the tutorial, so a hint started here is not ended by
    // hintShowingDurationSeconds.
    if (!GardeningTutorialController::IsTutorialFinished()) TryStartHint();
}

void ShopBubbleWrapper::Update() {
    if (isHidden) return;
    if (GardeningTutorialController::IsTutorialFinished() && AreHintsEnabled) {
        const float dt = engine::Time::DeltaTime();
        // One timer runs at a time. With the defaults a hint starts after 4 s, stops at 7 s, and
        // the next starts at 11 s. If TryStartHint declines, the cooldown simply starts over.
        if (isHintActive) {
            hintShowingTimeElapsed += dt;
            if (hintShowingTimeElapsed >= hintShowingDurationSeconds) StopHint();
        } else {
            timeElapsed += dt;
            if (timeElapsed >= hintCooldownSeconds) {
                timeElapsed = 0.0f;
                OnHintCooldownEnded.Invoke();
            }
        }
    }
    if (pin == nullptr) return;
    Vector3 local = pin->LocalPosition();
    // The tweens aim the pin at the target's world x, which can lie beyond the bubble's body. Here
    // x and y of the boundaries are the lower and upper limit, so a local x of 5 becomes 3.2.
    local.x = std::clamp(local.x, pinBoundariesLocal.x, pinBoundariesLocal.y);
    // The pin bobs half a unit down and back once a second.
    const float t = static_cast<float>(std::fmod(engine::Time::TimeSinceStart(), 1.0));
    // A triangle wave: 0.25 at t = 0.25, 0.5 at t = 0.5, and 0.25 again at t = 0.75. It is
    // subtracted from the stored start height, so the motion does not accumulate.
    const float d = t < 0.5f ? t : 1.0f - t;
    local.y = pinStartLocalPos.y - d;
    pin->SetLocalPosition(local);
}

Vector3 ShopBubbleWrapper::GetTargetHolePosition() const {
    if (cachedHoleTransform == nullptr) return GetTransform().Position();
    Vector3 at = cachedHoleTransform->Position();
    at.y += TARGET_Y_OFFSET;
    at.z = GetTransform().Position().z;
    // Equal edges describe no screen width, so the position is then left unclamped.
    if (rightmostScreenPos.x != leftmostScreenPos.x) {
        // With the right edge at 10 and a half width of 4, a target at x = 8 would reach 12, so
        // the bubble is centred at 6. If it overflows on both sides, the right edge decides.
        if (at.x + bubbleExtentsWorld > rightmostScreenPos.x) {
            at.x = rightmostScreenPos.x - bubbleExtentsWorld;
        } else if (at.x - bubbleExtentsWorld < leftmostScreenPos.x) {
            at.x = leftmostScreenPos.x + bubbleExtentsWorld;
        }
    }
    return at;
}

void ShopBubbleWrapper::ShowPanel() {
    if (cachedHoleTransform == nullptr) {
        engine::Log::Error("No hole transform cached");
        return;
    }
    // Null means the cached target is used again.
    ShowPanelOnTransform(nullptr);
}

void ShopBubbleWrapper::ShowPanelOnTransform(engine::Transform* target) {
    // Asking again for the target already shown changes nothing, so the hint timers and the
    // animation are not restarted.
    if (!isHidden && target != nullptr && target == cachedHoleTransform) return;
    if (target != nullptr) cachedHoleTransform = target;
    if (cachedHoleTransform == nullptr) {
        engine::Log::Error("No plant bed transform provided");
        return;
    }
    StopHint();
    // HidePanel deactivates the object, so it is made active again before any tween starts on it.
    GetGameObject().SetActive(true);
    moveTweenId.Kill();
    const Vector3 destination = GetTargetHolePosition();
    // This must be read before the base ShowPanel below clears isHidden; otherwise a first opening
    // would be treated as a move.
    if (isHidden) {
        Reveal(destination);
    } else {
        OnNewHoleMove.Invoke();
        MoveTo(destination);
    }
    // The derived class prepares its content before the base raises OnPanelShow, so listeners find
    // the bubble set up.
    ConfirmOpening();
    GardeningPanel::ShowPanel();
}

void ShopBubbleWrapper::Reveal(const Vector3& destination) {
    engine::Transform& self = GetTransform();
    self.SetLocalScale(Vector3::Zero());
    self.SetPosition(destination);
    moveTweenId = engine::Tweens::Scale(self, 1.0f, bubbleMoveTime)
                    .SetEase(engine::Ease::OutBack)
                    .OnComplete([this] {
                        OnBubbleRevealed.Invoke();
                        // Started at the end of the pop-up, by which time the show event has let
                        // the manager set AreHintsEnabled.
                        TryStartTutorialHint();
                    });
    if (pin != nullptr && cachedHoleTransform != nullptr) {
        pinTween.Kill();
        // The pin aims at the target's own x, not at the destination, which may have been pulled
        // inward from the screen edge.
        const float targetX = cachedHoleTransform->Position().x;
        engine::Transform& p = *pin;
        pinTween = engine::Tweens::MoveX(p, targetX, bubbleMoveTime)
                       .SetEase(engine::Ease::OutBack)
                       .OnComplete([&p, targetX] {
                           Vector3 at = p.Position();
                           at.x = targetX;
                           p.SetPosition(at);
                       });
    }
}

void ShopBubbleWrapper::MoveTo(const Vector3& destination) {
    engine::Transform& self = GetTransform();
    // The start points are captured once, so each step interpolates between fixed ends rather than
    // from a position already moved.
    const Vector3 start = self.Position();
    const float pinStartX = pin != nullptr ? pin->Position().x : 0.0f;
    const float pinTargetX = cachedHoleTransform != nullptr ? cachedHoleTransform->Position().x : pinStartX;
    pinTween.Kill();
    moveTweenId = engine::Tweens::Value(0.0f, 1.0f, bubbleMoveTime,
                                      [this, &self, start, destination, pinStartX, pinTargetX](const float& f) {
                                          self.SetPosition(Vector3::Lerp(start, destination, std::clamp(f, 0.0f, 1.0f)));
                                          if (pin == nullptr) return;
                                          // The pin arrives first.
                                          const float k = std::clamp(PIN_MOVE_SPEED_MULTIPLIER * f, 0.0f, 1.0f);
                                          // At f = 0.5 the bubble is halfway while the pin has
                                          // covered 0.75 of its path; the pin arrives at f = 2/3
                                          // and the clamp holds it there.
                                          Vector3 at = pin->Position();
                                          at.x = pinStartX + (pinTargetX - pinStartX) * k;
                                          pin->SetPosition(at);
                                      })
                    .SetEase(engine::Ease::InOutSine)
                    .SetTarget(this);
}

void ShopBubbleWrapper::HidePanel() {
    // The base raises OnPanelHide while the object is still active; deactivation comes last, after
    // the derived class has closed and the tweens are stopped.
    GardeningPanel::HidePanel();
    ConfirmClosing();
    moveTweenId.Kill();
    pinTween.Kill();
    bodyTween.Kill();
    GetGameObject().SetActive(false);
}

void ShopBubbleWrapper::HideBubbleTemporary() {
    if (bubble == nullptr) return;
    // This scales the body, not the whole panel: isHidden stays unchanged and no show or hide
    // event is raised, so the manager still counts the bubble as open.
    bodyTween.Kill();
    bodyTween = engine::Tweens::Scale(*bubble, 0.0f, TEMPORARY_HIDE_SECONDS).SetEase(engine::Ease::InBack);
}

void ShopBubbleWrapper::ResumeShowingBubble() {
    if (bubble == nullptr) return;
    bodyTween.Kill();
    bodyTween = engine::Tweens::Scale(*bubble, 1.0f, TEMPORARY_HIDE_SECONDS).SetEase(engine::Ease::OutBack);
}

void ShopBubbleWrapper::ResetBubble() {
    if (bubble == nullptr) return;
    // Without this, a hide or resume tween still running would overwrite the full scale set next.
    bodyTween.Kill();
    bubble->SetLocalScale(Vector3::One());
}

}  // namespace Gardening::UI
