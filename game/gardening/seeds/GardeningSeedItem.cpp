/*
 * Runs one seed bag: its lock look, its stock, what a tap does and how it is dragged. Input lands
 * on GardeningSeedItemObject, which checks the tutorial and forwards a tap to TryBuy and a drag to
 * OnDragStart, OnDrag and OnDragEnd. The tier lock compares the plant's tier with currentTier, a
 * cached value reread only in OnEnable and Refresh. The bag plants nothing itself; it raises
 * events for listeners.
 */
#include "game/gardening/seeds/GardeningSeedItem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/framework/gardening/GardeningDataManager.h"
#include "game/framework/gardening/GardeningTutorialController.h"
#include "game/framework/sound/SoundController.h"

namespace Gardening::Seeds {

using engine::Vector3;
using Tutorial = GardeningTutorialController;

std::string GardeningSeedItem::SavedDataKey() const {
    return Data() ? EnumName(Data()->type) + SAVED_DATA_SUFFIX : std::string(SAVED_DATA_SUFFIX);
}

// The tier may have changed while the bag was disabled, so it is reread before the lock look is
// drawn from it.
void GardeningSeedItem::OnEnable() {
    currentTier = GardeningDataManager::GetGardeningTier();
    RefreshLockBox();
}

void GardeningSeedItem::Initialize(DataPtr itemData, Tray* tray, const Vector3& position, engine::Transform* dragParent) {
    Base::Initialize(std::move(itemData), tray, position, dragParent);
    canBeDragged = true;
}

void GardeningSeedItem::Refresh(DataPtr itemData, const Vector3& position) {
    currentTier = GardeningDataManager::GetGardeningTier();
    // itemData is moved from here, so the lines below read Data() instead.
    Base::Refresh(std::move(itemData), position);
    if (!Data()) return;
    GetGameObject().SetName("Seed_" + EnumName(Data()->type));
    if (fruitImage != nullptr) fruitImage->SetLook(Data()->seedSprite);
    RefreshLockBox();  // the picture's tint follows the new look
}

// Strict comparison: a tier 2 plant is locked at garden tier 1 and opens at 2. A bag without data
// never counts as tier locked.
bool GardeningSeedItem::IsTierLocked() const { return Data() && currentTier < Data()->tier; }

bool GardeningSeedItem::IsInactive() const { return Base::IsInactive() || IsTierLocked(); }

void GardeningSeedItem::RefreshLockBox() {
    if (IsTierLocked()) {
        DisableUI();
        if (lockImage != nullptr) lockImage->SetActive(true);
        if (fruitImage != nullptr) fruitImage->SetColor(lockedColor);
        return;
    }
    // Padlock and tint are reset as well, since the same bag may have been tier locked before.
    Base::RefreshLockBox();
    if (lockImage != nullptr) lockImage->SetActive(false);
    if (fruitImage != nullptr) fruitImage->SetColor(engine::Color::White());
}

void GardeningSeedItem::TryBuy() {
    if (!Data() || IsTierLocked()) return;
    // Stock 0 with another lock type goes to the purchase; stock 1, or stock 0 with Unlocked,
    // falls through to the click event.
    if (amount < 1 && Data()->LockType() != LockType::Unlocked) {
        Base::TryBuy();
        return;
    }
    if (!isBeingDragged) OnAvailableSeedItemClicked.Invoke(*this);
}

void GardeningSeedItem::AddAmount(int n) {
    Base::AddAmount(n);
    // Zero or negative changes raise no event, so using up seeds is not reported as buying.
    if (n >= 1) OnSeedBought.Invoke(*this);
}

engine::Bounds GardeningSeedItem::WorldBox() const {
    const Vector3 centre = GetTransform().Position();
    if (collider == nullptr) return engine::Bounds(centre, Vector3(1.0f, 1.0f, 1.0f));
    const Vector3 scale = GetTransform().LossyScale();
    // A mirrored scale is negative, so fabs keeps the size positive: width 2 at scale -0.5 gives
    // 1.
    return engine::Bounds(centre, Vector3(collider->Size().x * std::fabs(scale.x), collider->Size().y * std::fabs(scale.y), 1.0f));
}

void GardeningSeedItem::OnDragStart(engine::ui::PointerEventData* eventData) {
    Base::OnDragStart(eventData);
    if (!isBeingDragged) return;  // inactive, or another bag is out
    engine::Tweens::Scale(GetTransform(), draggingScale, DRAG_SCALE_TIME).SetEase(engine::Ease::OutBack);
    if (SoundController* sounds = SoundController::Instance()) {
        SoundParams params;
        // The sound loops until OnDragEnd stops it through the stored handle.
        params.isLooping = true;
        itemAudioSource = sounds->PlayMinigameSound(MinigameSounds::GardeningSeedBagHolding, params);
    }
}

void GardeningSeedItem::OnDragEnd(engine::ui::PointerEventData* eventData) {
    // Tested before the base call, which may clear the flag; a refused drag has nothing to undo.
    if (!isBeingDragged) return;
    Base::OnDragEnd(eventData);
    if (itemAudioSource) {
        if (SoundController* sounds = SoundController::Instance()) sounds->StopAudioSource(itemAudioSource);
        itemAudioSource.Reset();
    }
}

void GardeningSeedItem::AnimateMoveBack() {
    Base::AnimateMoveBack();
    // Undoes the growth from OnDragStart, by default 0.65 back to 0.5.
    engine::Tweens::Scale(GetTransform(), defaultScale, ANIMATION_TIME).SetEase(engine::Ease::OutBack);
}

// --- the touch receiver --------------------------------------------------------------------

void GardeningSeedItemObject::Click() {
    if (seedItem == nullptr) return;
    if (!Tutorial::IsTutorialFinished()) {
        const bool carrot = seedItem->Data() && seedItem->Data()->type == Plants::GardeningPlantType::carrot;
        if (Tutorial::CurrentTutorialStep() != ClickableObject::GardeningClickableObjectType::Seed || !carrot) return;
        // The step advances before the click is handled, so a second tap on the bag fails the Seed
        // check above.
        Tutorial::SetTutorialStep(ClickableObject::GardeningClickableObjectType::Plant);
    }
    HandleObjectClick();
}

void GardeningSeedItemObject::HandleObjectClick() {
    GardeningClickableObject::HandleObjectClick();
    if (seedItem != nullptr) seedItem->TryBuy();
}

void GardeningSeedItemObject::OnBeginDrag(engine::ui::PointerEventData& e) {
    if (seedItem == nullptr || !Tutorial::IsTutorialFinished()) return;
    // Remembers that this drag was accepted; one begun during the tutorial stays ignored to its
    // end, even if the tutorial finishes meanwhile.
    dragging = true;
    seedItem->OnDragStart(&e);
}

void GardeningSeedItemObject::OnDrag(engine::ui::PointerEventData& e) {
    if (seedItem == nullptr || !dragging) return;
    seedItem->OnDrag(&e);
}

void GardeningSeedItemObject::OnEndDrag(engine::ui::PointerEventData& e) {
    if (seedItem == nullptr || !dragging) return;
    dragging = false;
    seedItem->OnDragEnd(&e);
}

}  // namespace Gardening::Seeds
