#include "game/gardening/tools/GardeningToolItem.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/framework/ads/AdViewer.h"
#include "game/framework/gardening/GardeningTutorialController.h"
#include "game/framework/sound/SoundController.h"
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
    amount = Wrenfield::SavedData::GetInt(SavedDataKey(), 0);
    GetTransform().SetLocalPosition(position);
    GetGameObject().SetName("Tool_" + EnumName(tool.toolType));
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
    const Vector3 scale = t.LocalScale();
    engine::Tweens::Scale(t, 0.0f, 0.15f).OnComplete([this, &t, scale] {
        t.SetLocalPosition(startPosition);
        engine::Tweens::Scale(t, scale.x, 0.15f).SetEase(engine::Ease::OutBack);
    });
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

}  // namespace Gardening::Tools
