/*
 * Shows and hides a button with scale tweens and passes its clicks on as an event. Activating the
 * object leads to OnEnable, which starts the bounce and subscribes to the click. Deactivating
 * shrinks the button first, and only the end of that tween switches the object off, which leads to
 * OnDisable and the unsubscription.
 */
#include "game/minigames/merge/screen/MergePowerUpButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/framework/ui/HoldButton.h"
#include "game/minigames/merge/MergeGameSounds.h"
#include "game/minigames/merge/screen/MergeObjectParticles.h"

using engine::Tweens;

void MergePowerUpButton::OnEnable() {
    engine::Transform& t = GetTransform();
    Tweens::Kill(t);
    t.SetLocalScale({0.0f, 0.0f, 0.0f});
    Tweens::Scale(t, 1.0f, SHOW_SECONDS).SetEase(engine::Ease::OutBounce);
    // A listening_ of 0 means not subscribed; the check keeps one click from being raised twice.
    if (engine::ui::Button* target = button.Get(); target != nullptr && listening_ == 0) {
        engine::Ref<MergePowerUpButton> self = this;
        listening_ = target->onClick += [self] {
            if (self) self->OnButtonClick();
        };
    }
}

void MergePowerUpButton::OnDisable() {
    Tweens::Kill(GetTransform());
    if (engine::ui::Button* target = button.Get(); target != nullptr && listening_ != 0) target->onClick -= listening_;
    listening_ = 0;
}

void MergePowerUpButton::Activate(bool isEnabled, engine::Vector3 buttonWorldPoint, engine::Transform* particlesParent) {
    engine::ui::Button* target = button.Get();
    if (target != nullptr) target->SetInteractable(isEnabled);
    if (HoldButton* press = hold.Get()) press->SetEnabled(isEnabled);
    if (isEnabled) {
        GetGameObject().SetActive(true);
        if (particlesParent != nullptr) {
            // The stars burst where the button shows, in front of the game.
            MergeObjectParticles* stars = MergeObjectParticles::Build(particlesParent->GetGameObject(), "PowerUpStars", starParticlesTemplate);
            // The depth is an offset from the parent: a point at z 5 under a parent at z -2 puts
            // the stars at 3.
            stars->GetTransform().SetPosition({buttonWorldPoint.x, buttonWorldPoint.y,
                                               buttonWorldPoint.z + particlesParent->Position().z});
            stars->PlayParticles(true);
        }
        MergeGameSoundsManager::Instance().PlayAnimalSound(AnimalSounds::AnimalEggAppear, 0.6f, false, 0.0f);
        return;
    }
    engine::Transform& t = GetTransform();
    // Drops a bounce still running, which would otherwise write the same scale as the shrink.
    Tweens::Kill(t);
    engine::Ref<engine::GameObject> self = &GetGameObject();
    Tweens::Scale(t, 0.0f, HIDE_SECONDS).SetEase(engine::Ease::OutQuad).OnComplete([self] {
        if (self) self->SetActive(false);
    });
}
