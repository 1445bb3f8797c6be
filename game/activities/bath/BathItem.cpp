/*
 * Drives a bath item through refresh, pick-up, drag and release, and lets the tray start at a
 * chosen item. OnDragStart first tries a purchase, gives up if the item is inactive or another is
 * being dragged, then spends a use where one is due and starts sound and effects before the base
 * drag begins. Each drag step that is followed is reported to the manager, which passes it to its
 * listener. Release stops tweens, bubbles and shampoo before the base ends the drag.
 */
#include "game/activities/bath/BathItem.h"

#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/framework/sound/SoundController.h"
#include "game/activities/bath/BubbleSpawner.h"

bool BathItem::IsInactive() const {
    // While it is being picked up, a use just paid for must not make it undraggable.
    if (pickingUp_) return Draggable::BaseWorldDraggable<BathItemData>::IsInactive();
    return Base::IsInactive();
}

void BathItem::Initialize(DataPtr itemData, Tray* tray, const engine::Vector3& position, engine::Transform* dragParent) {
    // Null when the tray is of another type; OnDrag then reports to nobody.
    castedManager = dynamic_cast<BathItemManager*>(tray);
    // Recorded before anything scales the collider, since Refresh multiplies this radius and
    // DisableUI returns to it.
    if (col2D != nullptr) initialColRadius = col2D->Radius();
    Base::Initialize(std::move(itemData), tray, position, dragParent);
    MoveToStart();
    ConfigureBubbles();
    if (bubbleSpawner != nullptr) bubbleSpawner->SetOn(false);
}

void BathItem::Refresh(DataPtr itemData, const engine::Vector3& position) {
    Base::Refresh(std::move(itemData), position);
    const BathItemData* item = Data().get();
    if (spriteRenderer != nullptr) {
        // An empty slot shows nothing.
        spriteRenderer->SetEnabled(item != nullptr);
        if (item != nullptr) {
            spriteRenderer->SetLook(item->sprite);
            spriteRenderer->GetTransform().SetLocalPosition({item->spriteOffset.x, item->spriteOffset.y, 0.0f});
        }
    }
    MoveToStart();
    // The same object is refreshed with other data, so a tilt left by an earlier pick-up is
    // cleared at once.
    GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    ConfigureBubbles();
    if (bubbleSpawner != nullptr) bubbleSpawner->SetOn(false);
    // Scales the initial radius, not the current one, so repeated refreshes do not compound: 0.5
    // with a colliderScale of 1.2 gives 0.6 each time.
    if (col2D != nullptr) col2D->SetRadius(initialColRadius * (item ? item->colliderScale : 1.0f));
}

void BathItem::Enable(bool on) {
    if (col2D != nullptr) col2D->SetEnabled(on);
    Base::Enable(on);
    MoveToStart();
}

void BathItem::MoveToStart() { engine::Tweens::LocalMove(GetTransform(), startPos, START_MOVE_TIME); }

void BathItem::ConfigureBubbles() {
    if (bubbleSpawner == nullptr) return;
    const BathItemData* item = Data().get();
    // Only sponges and foams bring bubbles from their data; other types and an empty slot fall
    // back to the spawner's own.
    if (item != nullptr && (item->bathItemType == BathItemType::Sponge || item->bathItemType == BathItemType::Foam)) {
        bubbleSpawner->SetBubbles(item->bubbleParticles, item->bubbleSprite);
    } else {
        bubbleSpawner->UseOwnBubbles();
    }
    bubbleSpawner->SetOn(false);
}

void BathItem::OnDragStart(engine::ui::PointerEventData* eventData) {
    // Comes before the IsInactive check, so that a purchase which goes through at once counts for
    // this same pick-up.
    TryBuy();
    const Tray* tray = Manager();
    if (IsInactive() || (tray != nullptr && tray->CurrentDraggedItem() != nullptr)) return;
    const BathItemData& item = *Data();
    // A coin-locked shampoo loses one use here; with purchaseForever set it loses none, and
    // neither does an unlocked item.
    if (item.LockType() != LockType::Unlocked && item.bathItemType != BathItemType::BathBomb && !item.purchaseForever) {
        AddAmount(-1);
    }
    DisableUI();
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayMainRoomToySound(MainRoomToysSounds::EatingActivityItemPickUp);
    }
    if (bubbleSpawner != nullptr) bubbleSpawner->SetOn(true);
    if (item.rotationOnPickup != 0.0f) {
        engine::Tweens::LocalRotate(GetTransform(), {0.0f, 0.0f, item.rotationOnPickup}, ROTATION_FORWARD_TIME);
    }
    if (item.bathItemType == BathItemType::Shampoo) {
        if (SoundController* sounds = SoundController::Instance()) {
            sounds->PlayMinigameSound(MinigameSounds::BathShampooStart, {.volume = 0.5f});
        }
        // Plays only the first matching entry that has a system; matching entries without one are
        // passed over.
        for (const ShampooParticleData& shampoo : shampooParticleData) {
            if (shampoo.shampooType == item.bathShampooType && shampoo.ParticleSystem != nullptr) {
                shampoo.ParticleSystem->Play();
                break;
            }
        }
    }
    // While this is set, IsInactive answers by the plain draggable rule. A foam picked up with one
    // use left has already spent it by now, and the buyable rule could otherwise refuse the drag.
    pickingUp_ = true;
    Base::OnDragStart(eventData);
    pickingUp_ = false;
}

void BathItem::OnDrag(engine::ui::PointerEventData* eventData) {
    if (!MayFollowDrag()) return;
    Base::OnDrag(eventData);
    if (Data() && Data()->bathItemType == BathItemType::Shampoo && particleHolderTransform != nullptr) {
        const engine::Vector3 at = particleHolderTransform->LocalPosition();
        particleHolderTransform->SetLocalPosition({at.x, at.y, particleHolderZOffset});
    }
    if (castedManager != nullptr) castedManager->Dragging(*this);
}

void BathItem::OnDragEnd(engine::ui::PointerEventData* eventData) {
    if (!MayFollowDrag()) return;
    // The pick-up tilt runs for a second and may still be going; left alone it would compete with
    // the rotation back in AnimateMoveBack. Killing comes before the base call so that tweens
    // started there survive.
    engine::Tweens::Kill(GetGameObject());
    if (bubbleSpawner != nullptr) bubbleSpawner->SetOn(false);
    StopShampoo();
    Base::OnDragEnd(eventData);
}

void BathItem::StopShampoo() {
    for (const ShampooParticleData& shampoo : shampooParticleData) {
        if (shampoo.ParticleSystem != nullptr) shampoo.ParticleSystem->Stop();
    }
}

void BathItem::AnimateMoveBack() {
    Base::AnimateMoveBack();
    engine::Tweens::LocalRotate(GetTransform(), {0.0f, 0.0f, 0.0f}, ROTATION_BACK_TIME);
}

void BathItem::AddAmount(int n) {
    if (buyParticles != nullptr) buyParticles->Play();
    Base::AddAmount(n);
}

void BathItem::DisableUI() {
    // Undoes the colliderScale applied by Refresh, so a picked-up item has the unscaled radius.
    if (col2D != nullptr) col2D->SetRadius(initialColRadius);
    Base::DisableUI();
}

void BathItemManager::ShowItem(int index) {
    // Set before the refresh, so that the items are refreshed with the new start in place.
    currentStartIndex = index;
    RefreshItems();
}

void BathItemManager::Dragging(BathItem& item) {
    if (onItemDragging) onItemDragging(item);
}
