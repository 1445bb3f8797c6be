/*
 * Runs a star's waiting animations and its single tap. EnableAnimations starts the glow tweens and
 * a routine that repeats the wiggle; OnTouch ends them and reports to the owner. The flag
 * isInteractable is what makes the tap count once.
 */
#include "game/framework/input/CollectableStar.h"

#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/view/SpriteFade.h"

void CollectableStar::SpawnFx(engine::Transform* parent) {
    // A missing or unknown prefab name only means no sparkle.
    if (fxPrefab.empty() || !engine::Prefabs::Has(fxPrefab)) return;
    engine::GameObject* fx = engine::Prefabs::Instantiate(fxPrefab, parent);
    if (fx != nullptr) fx->GetTransform().SetPosition(GetTransform().Position());
}

void CollectableStar::EnableAnimations() {
    if (trail != nullptr) trail->SetActive(false);
    if (glow != nullptr) {
        engine::Transform& glowTransform = glow->GetTransform();
        FadeSprite(*glow, 0.0f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
        engine::Tweens::LocalRotate(glowTransform, {0.0f, 0.0f, WIGGLE_ANGLE}, 3.0f).SetLoops(-1, engine::LoopType::Yoyo);
        engine::Tweens::Scale(glowTransform, 0.8f, 2.5f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    SpawnFx(GetTransform().Parent());
    engine::Tweens::Kill(GetTransform());
    // The earlier routine is stopped so that a second call does not leave two wiggling the same
    // star.
    if (wiggle_) StopCoroutine(wiggle_);
    wiggle_ = StartCoroutine(WiggleRoutine());
}

engine::Routine CollectableStar::WiggleRoutine() {
    // The random first wait keeps stars enabled together from wiggling in step.
    co_await engine::WaitForSeconds(engine::Random::Range(0.0f, WIGGLE_PERIOD));
    while (true) {
        SpawnFx(GetTransform().Parent());
        engine::Transform& self = GetTransform();
        // The star turns to 45 degrees, swings to -45 and back, then returns to 0. That takes 0.25
        // + 2 x 0.5 + 0.25 = 1.5 s, well inside the ten-second period.
        engine::Tweens::Sequence()
            .Append(engine::Tweens::LocalRotate(self, {0.0f, 0.0f, WIGGLE_ANGLE}, 0.25f).SetEase(engine::Ease::OutCubic))
            .Append(engine::Tweens::LocalRotate(self, {0.0f, 0.0f, -WIGGLE_ANGLE}, 0.5f)
                        .SetEase(engine::Ease::InOutBounce)
                        .SetLoops(2, engine::LoopType::Yoyo))
            .Append(engine::Tweens::LocalRotate(self, {0.0f, 0.0f, 0.0f}, 0.25f).SetEase(engine::Ease::OutCubic))
            .SetTarget(&self);
        co_await engine::WaitForSeconds(WIGGLE_PERIOD);
    }
}

void CollectableStar::OnTouch(const std::shared_ptr<WrenTouch>&) {
    if (!isInteractable) return;
    if (trail != nullptr) trail->SetActive(true);
    isInteractable = false;
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayAnimalSound(AnimalSounds::AnimalEggAppear, {.volume = 1.0f});
    SpawnFx(&GetTransform());
    if (wiggle_) StopCoroutine(wiggle_);
    wiggle_ = {};
    engine::Tweens::Kill(GetTransform());
    if (glow != nullptr) {
        // The fade belongs to the renderer, the turning and scaling to its transform, so both are
        // killed before the final fade starts.
        engine::Tweens::Kill(*glow);
        engine::Tweens::Kill(glow->GetTransform());
        FadeSprite(*glow, 0.0f, 0.5f);
    }
    // Called last, when the star is already switched off for further taps.
    if (OnTouched) OnTouched();
}
