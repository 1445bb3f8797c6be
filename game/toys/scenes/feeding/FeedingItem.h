// The feeding chair's tray of food: FeedingItemData (one food: its picture, the creature's
// eating animation and sound, how it is bought), FeedingItem (a food on the tray, dragged
// onto the creature to be eaten) and FeedingItemManager (the paged tray).
//
//   tray->Initialize(foods, [](auto& item) { ... item.AnimateUse(); ... }, nullptr, dragParent);
//   tray->ShowItem(3);         // the page starts at the fourth food
//
// A food's stored amount is the saved integer name + "_foodItem". A food made in the garden
// (lock type Special) carries the new-food marker until it is first eaten, and leaves the
// tray when its last portion is eaten. Free foods (Unlocked) show no price, button or
// amount and are never counted down.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/math/Vector2.h"
#include "engine/render/PlaceholderLook.h"
#include "game/framework/data/BuyableScriptableObject.h"
#include "game/framework/draggable/BaseWorldDraggableBuyable.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace Activity::Feeding {

struct FeedingItemData : Draggable::Buyable::BuyableScriptableObject {
    std::string name;
    engine::PlaceholderLook sprite;
    engine::Vector2 spriteOffset;
    std::string eatingAnim;
    std::string eatingSound;

    virtual ~FeedingItemData() = default;
    // None (logged with the asset) without a name; other members that do not read keep their defaults.
    static std::shared_ptr<FeedingItemData> FromJson(const nlohmann::json& json, std::string_view asset);
};

// A food drawn in two layers around the creature's mouth.
struct FeedingItemDataWithFrontBackSprites : FeedingItemData {
    engine::PlaceholderLook frontSprite;
    engine::PlaceholderLook backSprite;
    engine::Vector2 mainSpriteOffset;
};

class FeedingItem : public Draggable::BaseWorldDraggableBuyable<FeedingItemData> {
public:
    using Base = Draggable::BaseWorldDraggableBuyable<FeedingItemData>;
    static constexpr const char* FOOD_ITEM_SUFFIX = "_foodItem";
    static constexpr const char* NAME_PREFIX = "FeedingItem_";  // + the food's name, for scripts

    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::GameObject* newItemMarker = nullptr;

    void Refresh(DataPtr itemData, const engine::Vector3& position) override;
    void RefreshLockBox() override;
    void AnimateUse() override;
    std::string SavedDataSuffix() const override { return FOOD_ITEM_SUFFIX; }
    std::string SavedDataKey() const override { return Data() ? Data()->name + FOOD_ITEM_SUFFIX : FOOD_ITEM_SUFFIX; }
    void DisableUI() override;
};

class FeedingItemManager : public Draggable::Buyable::BaseWorldBuyableDraggablePageListHandler<FeedingItemData> {
public:
    // The page starts at that food and every slot is filled again.
    void ShowItem(int index);
};

}  // namespace Activity::Feeding
