#include "game/gardening/seeds/GardeningSeedItem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerEventData.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/ads/AdViewer.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/gardening/GardeningDataManager.h"
#include "game/framework/gardening/GardeningTutorialController.h"
#include "game/framework/sound/SoundController.h"
#include "game/gardening/plants/PlantData.h"
#include "game/gardening/seeds/GardeningSeedMenu.h"
#include "game/gardening/ui/CoinsPayment.h"
#include "sdk/ads/AdServices.h"
#include "sdk/core/SavedData.h"

namespace Gardening::Seeds {

using engine::Vector3;
using Tutorial = GardeningTutorialController;

namespace {

SoundController* Sounds() { return SoundController::Instance(); }

void PlayUi(UISounds sound) {
    if (SoundController* sounds = Sounds()) sounds->PlayUISound(sound);
}

void Pulse(engine::GameObject* button) {
    if (button == nullptr || !button->ActiveSelf()) return;
    engine::Transform& t = button->GetTransform();
    engine::Tweens::Kill(t);
    t.SetLocalScale(Vector3::One());
    engine::Tweens::Scale(t, 0.9f, 0.15f).SetLoops(2, engine::LoopType::Yoyo);
}

}  // namespace

std::string GardeningSeedItem::SavedDataKey() const {
    return data == nullptr ? std::string() : EnumName(data->type) + SAVED_DATA_SUFFIX;
}

void GardeningSeedItem::OnEnable() {
    currentTier = GardeningDataManager::GetGardeningTier();
    RefreshLockBox();
}

void GardeningSeedItem::Initialize(const Plants::PlantData& plant, GardeningSeedMenu* owner, const Vector3& position,
                                   engine::Transform* dragTo) {
    tray = owner;
    dragParent = dragTo;
    GetTransform().SetLocalScale(Vector3(DEFAULT_SCALE, DEFAULT_SCALE, DEFAULT_SCALE));
    Refresh(plant, position);
    canBeDragged = true;
}

void GardeningSeedItem::Refresh(const Plants::PlantData& plant, const Vector3& position) {
    data = &plant;
    amount = Wrenfield::SavedData::GetInt(SavedDataKey(), 0);
    startPosition = position;
    GetTransform().SetLocalPosition(position);
    GetGameObject().SetName("Seed_" + EnumName(plant.type));
    currentTier = GardeningDataManager::GetGardeningTier();
    if (fruitImage != nullptr) fruitImage->SetLook(plant.seedSprite);
    RefreshLockBox();
}

bool GardeningSeedItem::IsTierLocked() const { return data != nullptr && currentTier < data->tier; }

bool GardeningSeedItem::IsInactive() const {
    if (data == nullptr || !canBeDragged) return true;
    if (tray != nullptr && tray->IsAnimating()) return true;
    if (amount < 1 && data->LockType() != LockType::Unlocked) return true;
    return IsTierLocked();
}

void GardeningSeedItem::RefreshLockBox() {
    if (data == nullptr) return;
    auto show = [](engine::GameObject* object, bool on) {
        if (object != nullptr) object->SetActive(on);
    };
    if (IsTierLocked()) {
        show(coinButton, false);
        show(adButton, false);
        if (amountText != nullptr) amountText->GetGameObject().SetActive(false);
        show(lockImage, true);
        if (fruitImage != nullptr) fruitImage->SetColor(lockedColor);
        return;
    }
    show(lockImage, false);
    if (fruitImage != nullptr) fruitImage->SetColor(engine::Color::White());
    bool coins = false, ad = false, count = false;
    if (data->LockType() == LockType::Unlocked) {
        // nothing to buy and no count
    } else if (amount > 0) {
        count = true;
    } else if (data->LockType() == LockType::Coins || !Wrenfield::AdServices::RewardedAdsEnabled()) {
        coins = true;
    } else {
        ad = true;
    }
    show(coinButton, coins);
    show(adButton, ad);
    if (amountText != nullptr) {
        amountText->GetGameObject().SetActive(count);
        engine::PlaceholderLook look = amountText->Look();
        look.label.text = "x" + std::to_string(amount);
        amountText->SetLook(look);
    }
    if (priceText != nullptr) {
        engine::PlaceholderLook look = priceText->Look();
        look.label.text = std::to_string(data->Price());
        priceText->SetLook(look);
    }
}

void GardeningSeedItem::TryBuy() {
    if (data == nullptr || IsTierLocked()) return;
    if (amount < 1 && data->LockType() != LockType::Unlocked) {
        Buy();
        return;
    }
    if (!isBeingDragged) OnAvailableSeedItemClicked.Invoke(*this);
}

void GardeningSeedItem::Buy() {
    Pulse(coinButton);
    Pulse(adButton);
    auto payWithCoins = [this] {
        if (UI::PayWithCoins(data->Price())) AddAmount(data->AmountGiven());
    };
    switch (data->LockType()) {
        case LockType::Coins:
            payWithCoins();
            break;
        case LockType::Ad:
            UI::PayWithAdOrCoins<GardeningSeedItem>(*this, adRunning, data->Price(), [](GardeningSeedItem& item) {
                item.AddAmount(item.data->AmountGiven());
            });
            break;
        case LockType::Special:
            PlayUi(UISounds::NotEnough);
            break;
        case LockType::Unlocked:
            break;
    }
}

void GardeningSeedItem::AddAmount(int n) {
    amount += n;
    Wrenfield::SavedData::SetInt(SavedDataKey(), amount);
    RefreshLockBox();
    if (n >= 1) OnSeedBought.Invoke(*this);
}

void GardeningSeedItem::DisableUI() {
    if (coinButton != nullptr) coinButton->SetActive(false);
    if (adButton != nullptr) adButton->SetActive(false);
    if (amountText != nullptr) amountText->GetGameObject().SetActive(false);
}

engine::Bounds GardeningSeedItem::WorldBox() const {
    if (collider != nullptr) {
        const Vector3 scale = GetTransform().LossyScale();
        const Vector3 centre = GetTransform().Position();
        return engine::Bounds(centre, Vector3(collider->Size().x * std::fabs(scale.x), collider->Size().y * std::fabs(scale.y), 1.0f));
    }
    return engine::Bounds(GetTransform().Position(), Vector3(1.0f, 1.0f, 1.0f));
}

void GardeningSeedItem::OnDragStart() {
    if (IsInactive() || (tray != nullptr && tray->CurrentItem() != nullptr && tray->CurrentItem() != this)) return;
    engine::Transform& t = GetTransform();
    engine::Tweens::Kill(t);
    if (dragParent != nullptr) t.SetParent(dragParent, true);
    isBeingDragged = true;
    DisableUI();
    if (tray != nullptr) tray->ItemDragStarted(*this);
    engine::Tweens::Scale(t, draggingScale, 0.15f).SetEase(engine::Ease::OutBack);
    if (SoundController* sounds = Sounds()) {
        SoundParams params;
        params.isLooping = true;
        itemAudioSource = sounds->PlayMinigameSound(MinigameSounds::GardeningSeedBagHolding, params);
    }
}

void GardeningSeedItem::OnDrag(const Vector3& worldPoint) {
    if (!isBeingDragged) return;
    GetTransform().SetPosition({worldPoint.x, worldPoint.y, GetTransform().Position().z});
}

void GardeningSeedItem::OnDragEnd() {
    if (!isBeingDragged) return;
    if (tray != nullptr) tray->ItemDragEnded(*this);
    isBeingDragged = false;
    if (tray != nullptr) GetTransform().SetParent(&tray->GetTransform(), true);
    if (itemAudioSource) {
        if (SoundController* sounds = Sounds()) sounds->StopAudioSource(itemAudioSource);
        itemAudioSource.Reset();
    }
}

void GardeningSeedItem::AnimateMoveBack() {
    engine::Transform& t = GetTransform();
    engine::Tweens::Kill(t);
    engine::Tweens::LocalMove(t, startPosition, 0.3f)
        .SetEase(engine::Ease::InOutCubic)
        .OnComplete([this] {
            if (SoundController* sounds = Sounds()) sounds->PlayMainRoomToySound(MainRoomToysSounds::EatingActivityItemPlace);
            RefreshLockBox();
            if (tray != nullptr) tray->SetCurrentItem(nullptr);
        });
    engine::Tweens::Scale(t, DEFAULT_SCALE, 0.3f).SetEase(engine::Ease::OutBack);
}

void GardeningSeedItem::AnimateUse() {
    // A bag that needs no stock (lock Unlocked) never counts below zero.
    if (amount > 0) AddAmount(-1);
    engine::Transform& t = GetTransform();
    engine::Tweens::Kill(t);
    engine::Tweens::Scale(t, 0.0f, 0.15f).OnComplete([this, &t] {
        RefreshLockBox();
        t.SetLocalPosition(startPosition);
        if (tray != nullptr) tray->SetCurrentItem(nullptr);
        engine::Tweens::Scale(t, DEFAULT_SCALE, 0.15f).SetEase(engine::Ease::OutBack);
    });
}

// --- the touch receiver --------------------------------------------------------------------

void GardeningSeedItemObject::Click() {
    if (seedItem == nullptr) return;
    if (!Tutorial::IsTutorialFinished()) {
        const bool carrot = seedItem->Data() != nullptr && seedItem->Data()->type == Plants::GardeningPlantType::carrot;
        if (Tutorial::CurrentTutorialStep() != ClickableObject::GardeningClickableObjectType::Seed || !carrot) return;
        Tutorial::SetTutorialStep(ClickableObject::GardeningClickableObjectType::Plant);
    }
    HandleObjectClick();
}

void GardeningSeedItemObject::HandleObjectClick() {
    GardeningClickableObject::HandleObjectClick();
    if (seedItem != nullptr) seedItem->TryBuy();
}

Vector3 GardeningSeedItemObject::WorldPoint(const engine::ui::PointerEventData& e) {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return e.pointerCurrentRaycast.worldPosition;
    return camera->ScreenToWorldPoint({e.position.x, e.position.y, 10.0f});
}

void GardeningSeedItemObject::OnBeginDrag(engine::ui::PointerEventData&) {
    if (seedItem == nullptr || !Tutorial::IsTutorialFinished()) return;
    dragging = true;
    seedItem->OnDragStart();
}

void GardeningSeedItemObject::OnDrag(engine::ui::PointerEventData& e) {
    if (seedItem == nullptr || !dragging) return;
    seedItem->OnDrag(WorldPoint(e));
}

void GardeningSeedItemObject::OnEndDrag(engine::ui::PointerEventData&) {
    if (seedItem == nullptr || !dragging) return;
    dragging = false;
    seedItem->OnDragEnd();
}

}  // namespace Gardening::Seeds
