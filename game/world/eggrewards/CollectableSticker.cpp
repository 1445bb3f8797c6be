/*
 * Runs a sticker from idle glow to collection with chained tweens. Init stores what the sticker
 * will report and opens it for clicks; Collect closes it again, bursts it and flies it to
 * flyOutPos. Only on landing is the object hidden and OnStickerClick called with the stored kind,
 * index and count. Init must therefore come before any click counts.
 */
#include "game/world/eggrewards/CollectableSticker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/framework/sound/SoundController.h"

using engine::Ease;
using engine::LoopType;
using engine::Tweens;
using engine::Vector3;

void CollectableSticker::SetStickerObject() { stickerObj = &GetGameObject(); }

void CollectableSticker::SetStickerIcon(const engine::PlaceholderLook& look) {
    if (engine::ui::Image* image = sticker.Get()) image->SetLook(look);
}

void CollectableSticker::Init(const LockedEggRewardAnimal& lockedAnimal, engine::Vector2 exitPosition, int stickerIndex,
                              int maxCount) {
    lockedAnimal_ = lockedAnimal;
    index_ = stickerIndex;
    maxStickersCount_ = maxCount;
    if (engine::GameObject* t = trail.Get()) t->SetActive(false);
    flyOutPos = exitPosition;
    isInteractable_ = true;
    PlayIdleAnimation();
}

// Starts endless tweens on the two glows, which turn in opposite directions at one turn per 9
// seconds. The second pulses more slowly and starts 0.5 seconds later, so the two don't swell in
// step.
void CollectableSticker::PlayIdleAnimation() {
    const Vector3 axis{0.0f, 0.0f, 1.0f};
    if (engine::ui::Image* glow = glowEffect1.Get()) {
        engine::Transform& t = glow->GetTransform();
        t.SetLocalScale({0.85f, 0.85f, 0.85f});
        Tweens::RotateAround(t, axis, 360.0f, 9.0f).SetEase(Ease::Linear).SetLoops(-1);
        Tweens::Scale(t, glowEffectScale, 1.0f).SetLoops(-1, LoopType::Yoyo);
    }
    if (engine::ui::Image* glow = glowEffect2.Get()) {
        engine::Transform& t = glow->GetTransform();
        t.SetLocalScale({0.5f, 0.5f, 0.5f});
        Tweens::RotateAround(t, axis, -360.0f, 9.0f).SetEase(Ease::Linear).SetLoops(-1);
        Tweens::Scale(t, glowEffectScale, 2.0f).SetDelay(0.5f).SetLoops(-1, LoopType::Yoyo);
    }
}

void CollectableSticker::SpawnFx(const Vector3& at) {
    // Without a registered template the burst is left out and the collection goes on as usual.
    if (fxTemplate.empty() || !engine::Prefabs::Has(fxTemplate)) return;
    if (engine::GameObject* fx = engine::Prefabs::Instantiate(fxTemplate, GetTransform().Parent())) fx->GetTransform().SetPosition(at);
}

void CollectableSticker::OnPointerClick(engine::ui::PointerEventData&) { Collect(); }

void CollectableSticker::Collect() {
    if (!isInteractable_) return;
    // Closed before anything else, so further clicks during the flight return at the check above.
    // Init opens it again.
    isInteractable_ = false;
    engine::Transform& t = GetTransform();
    const Vector3 at = t.Position();
    SpawnFx({at.x, at.y - explodeEffectYOffset, 0.0f});
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayAnimalSound(AnimalSounds::AnimalEggAppear);
    if (engine::GameObject* tr = trail.Get()) tr->SetActive(true);
    // The tween callbacks hold a Ref and test it, because the sticker may be destroyed while they
    // wait.
    engine::Ref<CollectableSticker> self = this;
    // Growing takes 0.3 seconds and shrinking 0.5, together the 0.8 seconds of the flight below,
    // so the sticker reaches its exit size as it lands.
    Tweens::Scale(t, glowEffectScale, 0.3f).SetEase(Ease::InBounce).OnComplete([self] {
        if (self) Tweens::Scale(self->GetTransform(), self->stickerExitScale, 0.5f);
    });
    Tweens::Move(t, {flyOutPos.x, flyOutPos.y, at.z}, 0.8f).SetEase(Ease::OutSine).OnComplete([self] {
        if (!self) return;
        CollectableSticker& sticker = *self;
        sticker.GetGameObject().SetActive(false);
        const Vector3 landed = sticker.GetTransform().Position();
        // SpawnFx places the burst under the sticker's parent, so hiding the sticker just before
        // doesn't hide it.
        sticker.SpawnFx({landed.x, landed.y - 0.5f, 0.0f});
        if (sticker.OnStickerClick) sticker.OnStickerClick(sticker.lockedAnimal_, sticker.index_, sticker.maxStickersCount_);
    });
}
