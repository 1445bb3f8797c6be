/*
 * Plays the hand's gestures as coroutines. A tapping or sliding call stores its callback, places
 * the hand, lets Appear grow it if it was hidden, and starts one routine whose handle is kept in
 * cachedRoutine_. The routine waits out the gesture and ends in FinishSequence, which hands
 * control back through the callback. Appear may stop the running routine, so a new one has to be
 * started after it.
 */
#include "game/framework/hints/HintHand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float TAP_RELEASE_SECONDS = 0.2f;
}

void HintHand::Awake() {
    rectTransform_ = GetGameObject().GetComponent<engine::ui::RectTransform>();
    GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
}

engine::ui::RectTransform* HintHand::RT() {
    // Looked up on demand too, so a call that comes before Awake still finds the rectangle.
    if (rectTransform_ == nullptr) rectTransform_ = GetGameObject().GetComponent<engine::ui::RectTransform>();
    return rectTransform_;
}

void HintHand::StopSequence() {
    if (cachedRoutine_) StopCoroutine(cachedRoutine_);
    cachedRoutine_ = {};
}

void HintHand::StopTrail() {
    if (auto* trail = trailPs.Get()) trail->Stop();
}

void HintHand::PlayLoop(const std::string& animation) {
    auto* graphic = skeletonGraphics.Get();
    if (graphic == nullptr || graphic->GetAnimationState() == nullptr) return;
    graphic->GetAnimationState()->SetAnimation(0, animation, true);
}

// Not a plain query: it starts the looping tap animation and returns the length of one pass.
// Without a skeleton, its animation state or an entry it returns 0.2 s, so tapping still takes
// time and reaches its callback.
float HintHand::TapDuration() {
    auto* graphic = skeletonGraphics.Get();
    if (graphic == nullptr || graphic->GetAnimationState() == nullptr) return TAP_RELEASE_SECONDS;
    const auto entry = graphic->GetAnimationState()->SetAnimation(0, tapAnim, true);
    return entry ? entry->Duration() : TAP_RELEASE_SECONDS;
}

void HintHand::FinishSequence() {
    cachedRoutine_ = {};
    // The callback is moved out and the member cleared before the call, because the callback may
    // start another gesture that stores its own. The handle is cleared first for the same reason:
    // that gesture must not try to stop this routine, which is still running.
    std::function<void()> callback = std::move(hintCallback);
    hintCallback = nullptr;
    if (callback) callback();
}

void HintHand::Appear(float time) {
    if (isPresent_) return;
    StopSequence();
    isPresent_ = true;
    // A shrink left over from Disappear would pull the scale the other way.
    engine::Tweens::Kill(GetTransform());
    engine::Tweens::Scale(GetTransform(), 1.0f, time).SetEase(engine::Ease::InSine);
}

void HintHand::Disappear(float time) {
    if (!isPresent_) return;
    // A gesture cut short by hiding the hand does not report: its callback is dropped, not called.
    hintCallback = nullptr;
    StopSequence();
    isPresent_ = false;
    engine::Tweens::Kill(GetTransform());
    engine::Tweens::Scale(GetTransform(), 0.0f, time).SetEase(engine::Ease::InBack);
}

engine::Routine HintHand::Tapping(int tapCount) {
    const float duration = TapDuration();
    for (int i = 0; i < tapCount; ++i) {
        // The two waits add up to one pass of the animation: a 0.8 s tap waits 0.6 s and then 0.2
        // s, so two taps take 1.6 s. With a tapCount of 0 the hand goes straight to idle and the
        // callback.
        co_await engine::WaitForSeconds(duration - TAP_RELEASE_SECONDS);
        co_await engine::WaitForSeconds(TAP_RELEASE_SECONDS);
    }
    PlayLoop(idleAnim);
    FinishSequence();
}

engine::Routine HintHand::Slide(engine::Transform* targetParent, engine::Vector3 targetPosition, float travelTime) {
    if (auto* trail = trailPs.Get()) trail->Play();
    PlayLoop(idleAnim);
    if (targetParent != nullptr) {
        // The hand keeps its place on screen while changing parent, then moves to the new parent's
        // local zero. That way it still arrives if the target moves during the slide;
        // targetPosition is not used on this path.
        GetTransform().SetParent(targetParent, true);
        engine::Tweens::LocalMove(GetTransform(), {0.0f, 0.0f, 0.0f}, travelTime);
    } else {
        engine::Tweens::Move(GetTransform(), targetPosition, travelTime);
    }
    // The same time as the move tween, so the trail stops and the callback runs on arrival.
    co_await engine::WaitForSeconds(travelTime);
    StopTrail();
    FinishSequence();
}

void HintHand::ShowHintTapping(engine::Transform* parent, int tapCount, std::function<void()> callback,
                               engine::Vector2 localOffset) {
    ShowHintTapping(parent, tapCount, std::move(callback), localOffset, {0.0f, 0.0f});
}

void HintHand::ShowHintTapping(engine::Transform* parent, int tapCount, std::function<void()> callback,
                               engine::Vector2 localOffset, engine::Vector2 pivot) {
    // This replaces the callback of a gesture still under way, which is then stopped below without
    // reporting.
    hintCallback = std::move(callback);
    Appear(APPEAR_SECONDS);
    StopTrail();
    GetTransform().SetParent(parent, false);
    GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // A hand without a RectTransform stays at the parent's local zero, and pivot and offset have
    // no effect.
    if (auto* rect = RT()) {
        rect->SetPivot(pivot);
        rect->SetAnchoredPosition(localOffset);
    }
    StopSequence();
    cachedRoutine_ = StartCoroutine(Tapping(tapCount));
}

void HintHand::ShowHintTapping(const engine::Vector3& worldPosition, int tapCount, std::function<void()> callback) {
    hintCallback = std::move(callback);
    StopSequence();
    StopTrail();
    GetTransform().SetPosition(worldPosition);
    Appear(APPEAR_SECONDS);
    cachedRoutine_ = StartCoroutine(Tapping(tapCount));
}

// Resting has no end to report, so it takes no callback and starts no routine.
void HintHand::ShowHintIdle(engine::Transform* parent) {
    Appear(APPEAR_SECONDS);
    StopTrail();
    GetTransform().SetParent(parent, false);
    GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    PlayLoop(idleAnim);
}

void HintHand::ShowHintIdle(const engine::Vector3& worldPosition) {
    Appear(APPEAR_SECONDS);
    StopTrail();
    GetTransform().SetPosition(worldPosition);
    PlayLoop(idleAnim);
}

void HintHand::ShowHintSlide(engine::Transform* startParent, engine::Transform* targetParent, float travelTime,
                             std::function<void()> callback) {
    hintCallback = std::move(callback);
    GetTransform().SetParent(startParent, false);
    GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // The hand begins the slide at full size: the growth in Appear then runs from 1 to 1 and does
    // not show. The world version below lets it grow in while it moves.
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    Appear(APPEAR_SECONDS);
    StopSequence();
    cachedRoutine_ = StartCoroutine(Slide(targetParent, {}, travelTime));
}

void HintHand::ShowHintSlide(const engine::Vector3& startPosition, const engine::Vector3& targetPosition,
                             float travelTime, std::function<void()> callback) {
    hintCallback = std::move(callback);
    GetTransform().SetPosition(startPosition);
    Appear(APPEAR_SECONDS);
    StopSequence();
    // The null parent makes Slide travel to the world position.
    cachedRoutine_ = StartCoroutine(Slide(nullptr, targetPosition, travelTime));
}
