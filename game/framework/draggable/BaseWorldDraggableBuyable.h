// The buying and paging trays on top of the tray bases: each item is a stock of uses that
// is bought with coins or earned with a rewarded ad, shown on the item as a price button,
// an ad button or its count ("x3"), and kept in the saved data under the item's key; a paged
// tray turns its data like a carousel and closes the gap an item leaves when its data goes.
//
//   class SoapItem : public Draggable::BaseWorldDraggableBuyable<SoapData> {
//       std::string SavedDataSuffix() const override { return "_soap"; }
//       std::string SavedDataKey() const override { return Data() ? Data()->name + SavedDataSuffix() : SavedDataSuffix(); }
//       ...
//   };
//   class SoapTray : public Draggable::Buyable::BaseWorldBuyableDraggablePageListHandler<SoapData> {};
//   tray->NextPage();      // ignored while the tray animates or an item is out
//
// `T` derives from Draggable::Buyable::BuyableScriptableObject (lock type, price, uses per
// purchase). A lock type the tray does not sell is logged and buys nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tweens.h"
#include "game/framework/EnumNames.h"
#include "game/framework/data/BuyableScriptableObject.h"
#include "game/framework/draggable/BaseWorldDraggable.h"
#include "sdk/core/SavedData.h"

namespace Draggable {

namespace Buyable {
template <typename T>
class BaseWorldBuyableDraggableHandler;
}

template <typename T>
class BaseWorldDraggableBuyable : public BaseWorldDraggable<T> {
public:
    using Base = BaseWorldDraggable<T>;
    using typename Base::DataPtr;
    using typename Base::Tray;
    using BuyableTray = Buyable::BaseWorldBuyableDraggableHandler<T>;
    using Base::OnDrag;

    static constexpr float BUTTON_SCALE_DOWN = 0.9f;
    static constexpr float BUTTON_PRESS_TIME = 0.15f;

    // --- the lock box, set with the item template ---
    engine::WorldText* amountText = nullptr;
    engine::GameObject* coinsBuyButton = nullptr;
    engine::GameObject* adWatchButton = nullptr;
    engine::WorldText* priceText = nullptr;

    int Amount() const { return amount; }

    virtual std::string SavedDataSuffix() const = 0;
    virtual std::string SavedDataKey() const { return SavedDataSuffix(); }

    bool IsInactive() const override {
        if (Base::IsInactive()) return true;
        return amount < 1 && this->data->LockType() != ::LockType::Unlocked;
    }

    void Initialize(DataPtr itemData, Tray* tray, const engine::Vector3& position, engine::Transform* dragParent) override {
        if (adWatchButton != nullptr) initialButtonScale = adWatchButton->GetTransform().LocalScale();
        Base::Initialize(std::move(itemData), tray, position, dragParent);
    }

    void Refresh(DataPtr itemData, const engine::Vector3& position) override {
        this->data = std::move(itemData);
        amount = this->data ? Wrenfield::SavedData::GetInt(SavedDataKey(), 0) : 0;
        this->startPos = position;
        RefreshLockBox();
    }

    void RefreshLockBox() override {
        if (!this->data || this->data->LockType() == ::LockType::Unlocked) {
            DisableUI();
            return;
        }
        if (amount > 0) {
            SetActive(coinsBuyButton, false);
            SetActive(adWatchButton, false);
            SetActive(amountText, true);
            if (amountText != nullptr) amountText->SetText("x" + std::to_string(amount));
            return;
        }
        const bool forCoins = this->data->LockType() == ::LockType::Coins || !TrayServices::RewardedAdsEnabled();
        SetActive(coinsBuyButton, forCoins);
        SetActive(adWatchButton, !forCoins);
        if (forCoins && priceText != nullptr) priceText->SetText(std::to_string(this->data->Price()));
        SetActive(amountText, false);
    }

    virtual void DisableUI() {
        SetActive(coinsBuyButton, false);
        SetActive(adWatchButton, false);
        SetActive(amountText, false);
    }

    void OnDragStart(engine::ui::PointerEventData* eventData) override {
        const Tray* tray = this->manager.Get();
        if (IsInactive() || (tray != nullptr && tray->CurrentDraggedItem() != nullptr)) return;
        Base::OnDragStart(eventData);
        DisableUI();
    }

    void OnDragEnd(engine::ui::PointerEventData* eventData) override {
        if (!this->MayFollowDrag()) return;
        Base::OnDragEnd(eventData);
        DisableUI();  // the lock box comes back when the use or move-back animation ends
    }

    // One use: the stock drops by one, never below none (an Unlocked item keeps no stock).
    void AnimateUse() override {
        if (amount > 0) AddAmount(-1);
        Base::AnimateUse();
    }

    virtual void AddAmount(int n) {
        amount += n;
        Wrenfield::SavedData::SetInt(SavedDataKey(), amount);
        RefreshLockBox();
    }

    // Bound to both buy buttons.
    virtual void TryBuy() {
        PressButton(adWatchButton);
        PressButton(coinsBuyButton);
        if (amount > 0 || !this->data) return;
        BuyableTray* tray = dynamic_cast<BuyableTray*>(this->manager.Get());
        if (tray == nullptr) return;
        const DataPtr bought = this->data;
        switch (bought->LockType()) {
            case ::LockType::Unlocked:
                return;
            case ::LockType::Coins:
                BuyWithCoins(*tray);
                return;
            case ::LockType::Ad: {
                if (!TrayServices::RewardedAdsEnabled()) {
                    BuyWithCoins(*tray);
                    return;
                }
                engine::Ref<BaseWorldDraggableBuyable> self(this);
                tray->TryShowAd(bought, [self, bought](bool watched) {
                    // The slot may show other data by the time the ad ends.
                    if (watched && self && self->data == bought) self->AddAmount(bought->AmountGiven());
                });
                return;
            }
            case ::LockType::Special:
                tray->TryShowSpecialCost(bought);
                return;
            default:
                engine::Log::Error("Tray item " + this->GetGameObject().Name() + ": lock type " +
                                   std::string(EnumName(bought->LockType())) + " cannot be bought here; nothing bought");
                return;
        }
    }

protected:
    int amount = 0;
    engine::Vector3 initialButtonScale{1.0f, 1.0f, 1.0f};

private:
    void BuyWithCoins(BuyableTray& tray) {
        if (tray.TryBuyWithCoins(this->data)) AddAmount(this->data->AmountGiven());
    }

    void PressButton(engine::GameObject* button) {
        if (button == nullptr) return;
        engine::Transform& t = button->GetTransform();
        engine::Tweens::Kill(t);
        t.SetLocalScale(initialButtonScale);
        engine::Tweens::Scale(t, initialButtonScale * BUTTON_SCALE_DOWN, BUTTON_PRESS_TIME).SetLoops(2, engine::LoopType::Yoyo);
    }

    static void SetActive(engine::GameObject* go, bool on) {
        if (go != nullptr && go->ActiveSelf() != on) go->SetActive(on);
    }
    static void SetActive(engine::WorldText* text, bool on) {
        if (text != nullptr) SetActive(&text->GetGameObject(), on);
    }
};

namespace Buyable {

template <typename T>
class BaseWorldBuyableDraggableHandler : public BaseWorldDraggableHandler<T> {
public:
    using typename BaseWorldDraggableHandler<T>::DataPtr;

    engine::Ref<engine::Transform> dragParentTransform;  // set with the scene; handed to Initialize

    virtual std::string AD_TYPE() const { return "rewardedAd"; }
    bool IsShowingAd() const { return isShowingAd; }

    virtual bool TryBuyWithCoins(const DataPtr& item) { return item && TrayServices::TryBuyWithCoins(item->Price()); }

    // One rewarded ad at a time: a request while one is pending is ignored and its handler
    // never called.
    virtual void TryShowAd(const DataPtr&, std::function<void(bool)> onAdFinished) {
        if (isShowingAd) return;
        isShowingAd = true;
        engine::Ref<BaseWorldBuyableDraggableHandler> self(this);
        TrayServices::ShowRewardedAd([self, onAdFinished = std::move(onAdFinished)](bool result) {
            if (onAdFinished) onAdFinished(result);
            if (self) self->isShowingAd = false;
        });
    }

    virtual void TryShowSpecialCost(const DataPtr&) { TrayServices::PlayNotEnoughSound(); }

protected:
    bool isShowingAd = false;
};

template <typename T>
class BaseWorldBuyableDraggablePageListHandler : public BaseWorldBuyableDraggableHandler<T>, public IPageListHandler {
public:
    using Handler = BaseWorldDraggableHandler<T>;
    using typename Handler::DataPtr;
    using typename Handler::Item;

    engine::Event<> OnItemsScrollAnimationFinished;
    int currentStartIndex = 0;

    Item* RemovedItem() const { return removedItem.Get(); }

    void NextPage() override {
        if (this->isAnimating || this->CurrentDraggedItem() != nullptr) return;
        Animate(true);
    }
    void PreviousPage() override {
        if (this->isAnimating || this->CurrentDraggedItem() != nullptr) return;
        Animate(false);
    }

    // Every slot shows the data at its place from currentStartIndex, around the data.
    virtual void RefreshItems() {
        const std::size_t count = this->data.size();
        for (std::size_t i = 0; i < this->currentItems.size(); ++i) {
            Item* item = this->currentItems[i].Get();
            if (item == nullptr) continue;
            DataPtr shown = count == 0 ? nullptr : this->data[(i + static_cast<std::size_t>(currentStartIndex)) % count];
            item->Refresh(std::move(shown), this->GetPos(i));
        }
    }

    bool RemoveItem(Item& item) override {
        if (!Handler::RemoveItem(item)) return false;
        removedItem = &item;
        return true;
    }

    // When the used item's animation ends: the items after the removed one close the gap
    // and the removed one comes back in at the last slot with the next data.
    void ResetDraggable() override {
        if (Item* removed = removedItem.Get()) {
            removedItem.Reset();
            auto& items = this->currentItems;
            std::size_t k = 0;
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (items[i].Get() == removed) k = i;
            }
            std::vector<engine::Ref<Item>> order;
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (i == k) continue;
                if (i > k && items[i]) {
                    engine::Tweens::LocalMove(items[i]->GetTransform(), this->GetPos(order.size()), this->animateTime)
                        .SetEase(engine::Ease::OutBack);
                }
                order.push_back(items[i]);
            }
            order.emplace_back(items.empty() ? nullptr : items[k].Get());
            if (Item* last = order.back().Get()) last->GetTransform().SetLocalPosition(this->GetPos(order.size() - 1));
            items = std::move(order);
            this->isAnimating = true;
            RefreshItems();
            ScaleIn(items.back().Get());
        }
        Handler::ResetDraggable();
    }

    static int WrapIndex(int index, std::size_t count) {
        if (count == 0) return 0;
        const int n = static_cast<int>(count);
        const int r = index % n;
        return r < 0 ? r + n : r;
    }

protected:
    virtual void Animate(bool forward) {
        auto& items = this->currentItems;
        const std::size_t n = items.size();
        if (n == 0) return;
        TrayServices::PlayToySound(MainRoomToysSounds::EatingActivityItemSwipe);
        this->isAnimating = true;
        const float half = this->animateTime / 2.0f;
        if (forward) {
            for (std::size_t i = 1; i < n; ++i) MoveTo(items[i].Get(), i - 1);
        } else {
            for (std::size_t i = 0; i + 1 < n; ++i) MoveTo(items[i].Get(), i + 1);
        }
        const std::size_t leaving = forward ? 0 : n - 1;
        Item* out = items[leaving].Get();
        if (out == nullptr) {
            this->isAnimating = false;
            return;
        }
        engine::Vector3 at = this->GetPos(leaving);
        at.z += 0.01f;
        out->GetTransform().SetLocalPosition(at);
        engine::Tweens::Scale(out->GetTransform(), 0.0f, half).SetEase(engine::Ease::OutExpo).OnComplete([this, forward] {
            auto& list = this->currentItems;
            const std::size_t count = list.size();
            if (forward) {
                std::rotate(list.begin(), list.begin() + 1, list.end());
            } else {
                std::rotate(list.rbegin(), list.rbegin() + 1, list.rend());
            }
            Item* moved = (forward ? list.back() : list.front()).Get();
            if (moved) moved->GetTransform().SetLocalPosition(this->GetPos(forward ? count - 1 : 0));
            currentStartIndex = WrapIndex(currentStartIndex + (forward ? 1 : -1), this->data.size());
            RefreshItems();
            ScaleIn(moved);
        });
    }

    engine::Ref<Item> removedItem;

private:
    void MoveTo(Item* item, std::size_t slot) {
        if (item == nullptr) return;
        engine::Tweens::LocalMove(item->GetTransform(), this->GetPos(slot), this->animateTime).SetEase(engine::Ease::OutBack);
    }

    void ScaleIn(Item* item) {
        auto finish = [this] {
            this->isAnimating = false;
            OnItemsScrollAnimationFinished();
        };
        if (item == nullptr) {
            finish();
            return;
        }
        engine::Tweens::Scale(item->GetTransform(), this->itemScale, this->animateTime / 2.0f)
            .SetEase(engine::Ease::OutBack)
            .OnComplete(finish);
    }
};

}  // namespace Buyable
}  // namespace Draggable
