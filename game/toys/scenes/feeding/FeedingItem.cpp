/*
 * Loads foods from JSON and keeps each tray item's picture, marker and stock in step with its
 * food. Refresh puts a food in a slot, and AnimateUse spends a portion, clears the new mark and
 * takes a used-up garden food off the tray.
 */
#include "game/toys/scenes/feeding/FeedingItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/analytics/AnalyticsTracker.h"
#include "game/framework/gardening/GardeningDataManager.h"
#include "game/framework/prefabs/PrefabLayout.h"

namespace Activity::Feeding {

std::shared_ptr<FeedingItemData> FeedingItemData::FromJson(const nlohmann::json& json, std::string_view asset) {
    // The name is required because it is also the key for the saved amount and the new mark.
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string()) {
        engine::Log::Warning("FeedingItemData: a food without a name in '" + std::string(asset) + "' is left out");
        return nullptr;
    }
    auto item = std::make_shared<FeedingItemData>();
    // Assigns only the buyable base part of the item; the food's own members are filled in below.
    static_cast<Draggable::Buyable::BuyableScriptableObject&>(*item) = Draggable::Buyable::BuyableScriptableObject::FromJson(json, asset);
    item->name = json["name"].get<std::string>();
    item->sprite = PrefabLayout::Look(json, "sprite");
    item->spriteOffset = PrefabLayout::Vec(json, "spriteOffset", {0.0f, 0.0f});
    item->eatingAnim = json.value("eatingAnim", std::string("foodEat01"));
    item->eatingSound = json.value("eatingSound", std::string());
    return item;
}

void FeedingItem::Refresh(DataPtr itemData, const engine::Vector3& position) {
    Base::Refresh(std::move(itemData), position);
    // Read back through Data(), since `itemData` has been moved from. A slot without a food hides
    // its picture.
    const FeedingItemData* food = Data().get();
    if (food != nullptr) GetGameObject().SetName(NAME_PREFIX + food->name);
    if (spriteRenderer != nullptr) {
        spriteRenderer->SetEnabled(food != nullptr);
        if (food != nullptr) {
            spriteRenderer->SetLook(food->sprite);
            spriteRenderer->GetTransform().SetLocalPosition({food->spriteOffset.x, food->spriteOffset.y, 0.0f});
        }
    }
    RefreshLockBox();
}

void FeedingItem::RefreshLockBox() {
    Base::RefreshLockBox();
    if (newItemMarker != nullptr) {
        const bool isNew = Data() && Gardening::GardeningDataManager::GetIsFeedingItemNew(Data()->name);
        // Switches the object only when its state really changes.
        if (newItemMarker->ActiveSelf() != isNew) newItemMarker->SetActive(isNew);
    }
}

void FeedingItem::AnimateUse() {
    const DataPtr food = Data();
    if (!food) return;
    AnalyticsTracker::TrackFoodAte(food->name);
    // Base::Base skips the buyable layer, where the stock is handled.
    if (food->LockType() == LockType::Unlocked) {
        // A free food has no stock to count down.
        Base::Base::AnimateUse();
    } else {
        Base::AnimateUse();
    }
    Gardening::GardeningDataManager::SetIsFeedingItemNew(food->name, false);
    // Must follow the base call, which takes the portion: a Special food with 1 left now has 0 and
    // leaves the tray. `food` keeps the data alive for the log line after the removal.
    if (food->LockType() == LockType::Special && Amount() < 1) {
        Tray* tray = Manager();
        if (tray != nullptr && tray->RemoveItem(*this)) engine::Log::Info("FeedingItem: " + food->name + " leaves the tray, none is left");
    }
}

void FeedingItem::DisableUI() {
    Base::DisableUI();
    if (newItemMarker != nullptr && newItemMarker->ActiveSelf()) newItemMarker->SetActive(false);
}

void FeedingItemManager::ShowItem(int index) {
    // The index is wrapped against the current `data`, so the tray has to be initialized with its
    // foods first.
    currentStartIndex = WrapIndex(index, data.size());
    RefreshItems();
}

}  // namespace Activity::Feeding
