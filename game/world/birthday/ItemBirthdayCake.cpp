/*
 * Carries the cake from the tray to an adult and starts the party from there. OnTouch begins the
 * drag, and Update then works by state: it moves the cake with the finger, looks for an adult
 * beneath it and acts when the touch ends. A drop that meets the party's conditions goes to
 * StartCelebration; another drop goes through CancelInteraction.
 */
#include "game/world/birthday/ItemBirthdayCake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/birthday/BirthdayController.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/hub/ItemMilkBottle.h"

void ItemBirthdayCake::Init() {
    ItemBehaviour::Init();
    tagFilter = "Animal";
}

void ItemBirthdayCake::Show() {
    ItemBehaviour::Show();
    GetGameObject().SetActive(true);
    engine::Transform& t = GetTransform();
    engine::Tweens::Kill(t);
    engine::Ref<ItemBirthdayCake> self = this;
    // Two yoyo loops swell the cake to 1.45 and bring it back, 0.85 s each way after the 0.15 s
    // delay.
    engine::Tweens::Scale(t, {1.45f, 1.45f, 1.0f}, 0.85f)
        .SetDelay(0.15f)
        .SetEase(engine::Ease::InBounce)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnStart([self] {
            if (self) self->PlayAttentionEffect();
        });
    if (SoundController* sounds = SoundController::Instance()) {
        SoundParams params;
        params.ignoreSceneTransitionMuting = true;
        sounds->PlayInteractionSound(InteractionSounds::BoxOpen, params);
    }
}

void ItemBirthdayCake::Hide() { GetGameObject().SetActive(false); }

// Keeps the gap between finger and cake, so the cake does not jump under the finger: cake at x 3
// and finger at 2.5 give 0.5, which Update adds back. The scale is reset because killing Show's
// tween can leave it partway.
void ItemBirthdayCake::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    touchOffset = GetTransform().Position() - touch->pos;
    touchOffset.z = 0.0f;
    ItemBehaviour::OnTouch(touch);
    SetBabyCollidersActive(false);
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::Pop);
    engine::Tweens::Kill(GetTransform());
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void ItemBirthdayCake::CancelInteraction(bool force) {
    ItemBehaviour::CancelInteraction(force);
    SetBabyCollidersActive(true);
}

AnimalBehaviour* ItemBirthdayCake::DetectAnimal() const {
    const engine::Vector3 at = GetTransform().Position();
    // The first collider with the tag ends the search, even when several animals overlap the box.
    for (engine::Collider2D* collider : engine::Physics2D::OverlapBoxAll({at.x, at.y}, {1.0f, 1.0f}, 0.0f)) {
        if (collider->GetGameObject().CompareTag(tagFilter)) {
            return collider->GetGameObject().GetComponentInParent<AnimalBehaviour>();
        }
    }
    return nullptr;
}

void ItemBirthdayCake::Update() {
    switch (state) {
        case ItemState::Returning:
            ReturnToInitialPosition();
            return;
        case ItemState::Dragging:
            break;
        default:
            PlaceAtSlot();
            return;
    }
    if (!activeTouch) {
        state = ItemState::Returning;
        return;
    }
    if (activeTouch->active) {
        GetTransform().SetPosition({activeTouch->pos.x + touchOffset.x, activeTouch->pos.y + touchOffset.y, GetTransform().Position().z});
        UpdateCameraPosition();
    }
    // Also runs in the frame the touch ends, so the drop below is judged by what lies under the
    // cake now.
    animal = DetectAnimal();
    AnimalBehaviour* adult = animal.Get();
    if (adult && adult->CanEat()) {
        if (adult->State() == AnimalState::StopForFood) {
            adult->timer = 0.0f;
        } else {
            adult->SetState(AnimalState::StopForFood);
        }
    }
    if (activeTouch->active) return;
    BirthdayController* party = birthdayController ? birthdayController.Get() : BirthdayController::Instance();
    if (adult && adult->CanEat() && !adult->IsJumping() && party && !party->IsInProgress() && party->CanHoldParty()) {
        // This path skips CancelInteraction, so it must turn the newborns' colliders back on
        // itself.
        activeTouch = nullptr;
        state = ItemState::None;
        PlaceAtSlot();
        SetBabyCollidersActive(true);
        party->StartCelebration(*adult);
        return;
    }
    CancelInteraction(false);
}
