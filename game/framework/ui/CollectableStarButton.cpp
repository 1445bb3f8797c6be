/*
 * Runs a star button through its showing: OnEnable grows it from nothing and starts its idle
 * loops, a tap reaches Collect, and Collect shrinks everything and deactivates the object. Tweens
 * are killed at the start of both phases, so loops of one do not pull against the scaling of the
 * other. Deactivation leads to OnDisable, which drops the tap subscription until the next showing.
 */
#include "game/framework/ui/CollectableStarButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/tween/Tweens.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/ui/GraphicFade.h"

namespace {

void PlayAnimalSound(AnimalSounds sound) {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayAnimalSound(sound);
}

constexpr engine::Vector3 TURN_AXIS{0.0f, 0.0f, -1.0f};

}  // namespace

void CollectableStarButton::OnEnable() {
    // Without all three of these parts nothing is animated and no tap is subscribed; fade is
    // optional and checked separately.
    if (starButton == nullptr || glow == nullptr || sunEffect == nullptr) return;
    engine::Transform& star = starButton->GetTransform();
    for (engine::Transform* part : {&glow->GetTransform(), &sunEffect->GetTransform(), &star}) {
        engine::Tweens::Kill(*part);  // the loops of an earlier showing
        part->SetLocalScale({0.0f, 0.0f, 0.0f});
    }
    engine::ui::Image* glowImage = glow;
    engine::ui::Image* sun = sunEffect;
    engine::Tweens::Scale(star, 1.0f, SCALE_ANIM_DURATION)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([&star, glowImage, sun] {
            // The idle loops wait for the star to reach full size, so the pulse swings between 1
            // and 1.2 rather than starting from a half-grown star.
            engine::Tweens::Scale(star, 1.2f, 1.0f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
            engine::Tweens::Scale(glowImage->GetTransform(), 1.0f, SCALE_ANIM_DURATION);
            engine::Tweens::RotateAround(glowImage->GetTransform(), TURN_AXIS, -360.0f, 30.0f)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Restart);
            engine::Tweens::Scale(sun->GetTransform(), 1.0f, SCALE_ANIM_DURATION);
            // The angle's sign is opposite to the glow's, so the two turn against each other, once
            // in 40 s here and once in 30 s there.
            engine::Tweens::RotateAround(sun->GetTransform(), TURN_AXIS, 360.0f, 40.0f)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Restart);
        });
    // Subscribed under this as the key, which lets OnDisable remove it; otherwise each new showing
    // would add another Collect per tap.
    starButton->onClick.Subscribe(this, [this] { Collect(); });
    if (fade) FadeAlpha(*fade, FADE_ALPHA, FADE_ANIM_DURATION);
    PlayAnimalSound(AnimalSounds::EggHatch);
}

void CollectableStarButton::OnDisable() {
    if (starButton) starButton->onClick.UnsubscribeAll(this);
}

void CollectableStarButton::Collect() {
    PlayAnimalSound(AnimalSounds::AnimalEggAppear);
    if (OnClick) OnClick();
    for (engine::Component* part : std::initializer_list<engine::Component*>{starButton, sunEffect, glow, fade}) {
        if (part) engine::Tweens::Kill(part->GetTransform());
    }
    // FadeAlpha is given the image and not its transform, so the image is killed as a target of
    // its own.
    if (fade) engine::Tweens::Kill(*fade);

    if (mainCamera == nullptr) mainCamera = engine::Camera::Main();
    if (!clickFxPrefab.empty() && mainCamera != nullptr && starButton != nullptr) {
        const engine::Vector3 screen = starButton->GetTransform().Position();
        // The depth passed is the camera's distance from z = 0: a camera at z = -10 gives 10. The
        // point is then lowered by half a unit and moved to z = -6.
        engine::Vector3 point = mainCamera->ScreenToWorldPoint({screen.x, screen.y, -mainCamera->GetTransform().Position().z});
        point.y -= 0.5f;
        point.z = -6.0f;
        engine::Prefabs::Instantiate(clickFxPrefab, point, engine::Quaternion::Identity());
    }
    if (starButton) engine::Tweens::Scale(starButton->GetTransform(), 0.0f, SCALE_ANIM_DURATION).SetEase(engine::Ease::OutQuad);
    if (sunEffect) engine::Tweens::Scale(sunEffect->GetTransform(), 0.0f, 0.2f);
    if (glow) engine::Tweens::Scale(glow->GetTransform(), 0.0f, 0.2f);
    // The object may be destroyed before the delay ends, so the callback holds a Ref and checks it
    // instead of keeping a bare pointer.
    engine::Ref<engine::GameObject> object = &GetGameObject();
    const auto hide = [object] {
        if (object) object->SetActive(false);
    };
    if (fade) {
        FadeAlpha(*fade, 0.0f, FADE_ANIM_DURATION).OnComplete(hide);
    } else {
        // With no fade to wait for, a plain delay of the same 0.5 s hides the object, after the
        // 0.4 s and 0.2 s shrinks have ended.
        engine::Tweens::DelayedCall(FADE_ANIM_DURATION, hide).SetTarget(&GetGameObject());
    }
}
