#include "game/gardening/tools/GardeningToolItem.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/framework/ads/AdViewer.h"
#include "game/framework/gardening/GardeningTutorialController.h"
#include "game/framework/sound/SoundController.h"
#include "game/gardening/tools/ToolShopBubble.h"
#include "game/gardening/ui/CoinsPayment.h"
#include "sdk/ads/AdServices.h"
#include "sdk/core/SavedData.h"

namespace Gardening::Tools {

using engine::Vector3;
using Tutorial = GardeningTutorialController;

namespace {
void Show(engine::GameObject* object, bool on) {
    if (object != nullptr) object->SetActive(on);
}
}  // namespace

std::string GardeningToolItem::SavedDataKey() const {
    return data == nullptr ? std::string() : EnumName(data->toolType) + SAVED_DATA_SUFFIX;
}

void GardeningToolItem::Initialize(const GardeningToolData& tool, const Vector3& position) {
    data = &tool;
    startPosition = position;
    defaultScale = GetTransform().LocalScale();
    amount = Wrenfield::SavedData::GetInt(SavedDataKey(), 0);
    GetTransform().SetLocalPosition(position);
    GetGameObject().SetName("Tool_" + EnumName(tool.toolType));
    if (moveParticles == nullptr && tool.moveParticlesTemplate) {
        const GardeningToolData::MoveParticles& trail = *tool.moveParticlesTemplate;
        engine::GameObject* go = engine::GameObject::Create("MoveParticles", &GetTransform());
        go->GetTransform().SetLocalPosition(tool.particlesOffset);
        moveParticles = go->AddComponent<engine::ParticleSystem>();
        auto& main = moveParticles->Main();
        main.loop = true;
        main.playOnAwake = false;
        main.startLifetime = trail.lifetime;
        main.startSpeed = trail.speed;
        main.startSize = trail.size;
        main.simulationSpace = engine::ParticleSimulationSpace::World;  // the trail stays where it was left
        moveParticles->Emission().rateOverTime = trail.rate;
        moveParticles->Shape().radius = 0.15f;
        moveParticles->ParticleLook() = trail.look;
        moveParticles->SizeOverLifetime().enabled = true;
        moveParticles->SizeOverLifetime().startScale = 1.0f;
        moveParticles->SizeOverLifetime().endScale = 0.2f;
        if (image != nullptr) moveParticles->SetSortingOrder(image->SortingOrder() - 1);
        moveParticles->Stop();
    }
    if (image != nullptr) {
        image->SetLook(tool.toolSprite);
        Vector3 scale = image->GetTransform().LocalScale();
        if (tool.flipVisuals && scale.x > 0.0f) scale.x = -scale.x;
        image->GetTransform().SetLocalScale(scale);
    }
    RefreshLockBox();
}

bool GardeningToolItem::IsLocked() const {
    return data == nullptr || (amount < 1 && data->LockType() != LockType::Unlocked);
}

bool GardeningToolItem::CoinButtonShowing() const { return coinButton != nullptr && coinButton->ActiveSelf(); }

void GardeningToolItem::ShowCheckOrAmount() {
    if (CoinButtonShowing()) {
        Show(checkMark, false);
        if (amountText != nullptr) amountText->GetGameObject().SetActive(false);
        return;
    }
    Show(checkMark, !canUse);
    if (amountText != nullptr) amountText->GetGameObject().SetActive(canUse && amount > 0);
}

void GardeningToolItem::SetCanUse(bool value) {
    canUse = value;
    ShowCheckOrAmount();
}

void GardeningToolItem::RefreshLockBox() {
    if (data == nullptr) return;
    bool coins = false, ad = false;
    if (data->LockType() != LockType::Unlocked && amount < 1) {
        if (data->LockType() == LockType::Coins || !Wrenfield::AdServices::RewardedAdsEnabled()) {
            coins = true;
        } else {
            ad = true;
        }
    }
    Show(coinButton, coins);
    Show(adButton, ad);
    if (amountText != nullptr) {
        engine::PlaceholderLook look = amountText->Look();
        look.label.text = "x" + std::to_string(amount);
        amountText->SetLook(look);
    }
    if (priceText != nullptr) {
        engine::PlaceholderLook look = priceText->Look();
        look.label.text = std::to_string(data->Price());
        priceText->SetLook(look);
    }
    ShowCheckOrAmount();
}

void GardeningToolItem::TryBuy() {
    if (data == nullptr) return;
    if (amount >= 1) {
        if (canUse) OnAvailableToolItemClicked.Invoke(*this);
        return;
    }
    switch (data->LockType()) {
        case LockType::Unlocked:
        case LockType::Included:
            return;
        case LockType::Coins:
            if (UI::PayWithCoins(data->Price())) AddAmount(data->AmountGiven());
            break;
        case LockType::Ad:
            UI::PayWithAdOrCoins<GardeningToolItem>(*this, adRunning, data->Price(), [](GardeningToolItem& item) {
                item.AddAmount(item.data->AmountGiven());
            });
            break;
        case LockType::Special:
            if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::NotEnough);
            break;
    }
    ShowCheckOrAmount();
}

void GardeningToolItem::AddAmountSilent(int n) {
    amount += n;
    Wrenfield::SavedData::SetInt(SavedDataKey(), amount);
    RefreshLockBox();
}

void GardeningToolItem::AddAmount(int n) {
    AddAmountSilent(n);
    if (n >= 1) OnToolBought.Invoke(*this);
}

void GardeningToolItem::AnimateUse() {
    if (amount > 0) AddAmountSilent(-1);
    engine::Transform& t = GetTransform();
    engine::Tweens::Kill(t);
    t.SetLocalEulerAngles(Vector3::Zero());
    engine::Tweens::Scale(t, 0.0f, 0.15f).OnComplete([this, &t] {
        t.SetLocalPosition(startPosition);
        engine::Tweens::Scale(t, defaultScale, 0.15f).SetEase(engine::Ease::OutBack);
    });
}

void GardeningToolItem::AnimateMoveBack() {
    engine::Transform& t = GetTransform();
    engine::Tweens::Kill(t);
    t.SetLocalEulerAngles(Vector3::Zero());
    engine::Tweens::LocalMove(t, startPosition, 0.3f).SetEase(engine::Ease::InOutCubic).OnComplete([] {
        if (SoundController* sounds = SoundController::Instance()) {
            sounds->PlayMainRoomToySound(MainRoomToysSounds::EatingActivityItemPlace);
        }
    });
    engine::Tweens::Scale(t, defaultScale, 0.15f).SetEase(engine::Ease::OutBack);
}

void GardeningToolItem::OnDragStart() {
    if (!canUse || IsLocked() || isBeingDragged) return;
    if (tray != nullptr && tray->DraggedItem() != nullptr) return;
    isBeingDragged = true;
    if (glowSprite != nullptr) glowSprite->SetActive(false);
    if (moveParticles != nullptr) moveParticles->Play();
    engine::Transform& t = GetTransform();
    engine::Tweens::Kill(t);
    if (dragParent != nullptr) {
        const Vector3 at = t.Position();
        t.SetParent(dragParent, false);
        t.SetPosition(at);
    }
    engine::Tweens::Scale(t, defaultScale * draggingScale, 0.15f).SetEase(engine::Ease::OutSine);
    engine::Tweens::LocalRotate(t, {0.0f, 0.0f, data->draggingTilt}, 0.3f).SetEase(engine::Ease::OutExpo);
    if (tray != nullptr) tray->ItemDragStarted(*this);
}

void GardeningToolItem::OnDrag(const Vector3& worldPoint) {
    if (!isBeingDragged) return;
    GetTransform().SetPosition({worldPoint.x, worldPoint.y, GetTransform().Position().z});
}

void GardeningToolItem::OnDragEnd() {
    if (!isBeingDragged) return;
    isBeingDragged = false;
    if (glowSprite != nullptr) glowSprite->SetActive(true);
    // What the trail has thrown out fades on its own.
    if (moveParticles != nullptr) moveParticles->Stop();
    // Back in the tray at once: the garden tests the drop point, then the tool plays its
    // use or its way back from there.
    engine::Transform& t = GetTransform();
    dropPoint = t.Position();
    engine::Tweens::Kill(t);
    if (tray != nullptr) t.SetParent(&tray->GetTransform(), false);
    t.SetLocalPosition(startPosition);
    t.SetLocalScale(defaultScale * draggingScale);
    if (tray != nullptr) {
        tray->ItemDragEnded(*this);
    } else {
        AnimateMoveBack();
    }
}

void GardeningToolItemObject::Click() {
    if (toolItem == nullptr) return;
    if (!Tutorial::IsTutorialFinished()) {
        if (Tutorial::CurrentTutorialStep() != ClickableObject::GardeningClickableObjectType::Tool ||
            toolItem->Type() != ToolType::WateringCan) {
            return;
        }
        Tutorial::SetIsToolUsed(true);
        Tutorial::SetTutorialStep(ClickableObject::GardeningClickableObjectType::Plant);
    }
    HandleObjectClick();
}

void GardeningToolItemObject::HandleObjectClick() {
    GardeningClickableObject::HandleObjectClick();
    if (toolItem != nullptr) toolItem->TryBuy();
}

void GardeningToolItemObject::OnBeginDrag(engine::ui::PointerEventData&) {
    if (toolItem == nullptr || !Tutorial::IsTutorialFinished()) return;
    dragging = true;
    toolItem->OnDragStart();
}

void GardeningToolItemObject::OnDrag(engine::ui::PointerEventData& e) {
    if (toolItem == nullptr || !dragging) return;
    engine::Camera* camera = engine::Camera::Main();
    toolItem->OnDrag(camera != nullptr ? camera->ScreenToWorldPoint({e.position.x, e.position.y, 10.0f})
                                       : e.pointerCurrentRaycast.worldPosition);
}

void GardeningToolItemObject::OnEndDrag(engine::ui::PointerEventData&) {
    if (toolItem == nullptr || !dragging) return;
    dragging = false;
    toolItem->OnDragEnd();
}

}  // namespace Gardening::Tools
