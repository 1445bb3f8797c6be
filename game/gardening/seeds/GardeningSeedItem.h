// GardeningSeedItem: one seed bag of the seed bubble's tray, a buyable tray item. A bag in
// stock (or one whose lock is Unlocked) is tapped to plant in the hole under the bubble, or
// dragged onto any empty hole; a bag out of stock is bought with coins or unlocked by a
// rewarded ad (for coins when rewarded ads are unavailable); a bag whose tier lies above the
// saved garden tier shows a padlock, is greyed and ignores taps. The stock is saved under
// "<kind>_gardeningTool".
//
//   item->Initialize(carrotData, menu, {0, 0, 0}, dragParent);
//   item->OnAvailableSeedItemClicked += [](GardeningSeedItem& bag) { Plant(bag); };
//   item->OnSeedBought += [](GardeningSeedItem& bag) { Track(bag); };
//
// GardeningSeedItemObject is the bag's touch receiver: the garden tutorial lets only the
// carrot bag react, only at its Seed step, and no bag be dragged. The bag itself takes no
// drag straight from the event system: every drag comes through the receiver.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"
#include "game/framework/draggable/BaseWorldDraggableBuyable.h"
#include "game/framework/gardening/GardeningClickableObject.h"
#include "game/framework/sound/SoundHandle.h"
#include "game/gardening/plants/PlantData.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Gardening::Seeds {

class GardeningSeedItem : public Draggable::BaseWorldDraggableBuyable<const Plants::PlantData> {
public:
    using Base = Draggable::BaseWorldDraggableBuyable<const Plants::PlantData>;
    using Base::OnDrag;
    static constexpr float DEFAULT_SCALE = 0.5f;
    static constexpr float DRAG_SCALE_TIME = 0.15f;
    static constexpr const char* SAVED_DATA_SUFFIX = "_gardeningTool";

    engine::SpriteRenderer* fruitImage = nullptr;
    engine::GameObject* lockImage = nullptr;
    engine::BoxCollider2D* collider = nullptr;  // the bag's rectangle for the drop test
    float draggingScale = 0.65f;
    engine::Color lockedColor{0.45f, 0.45f, 0.45f, 1.0f};

    engine::Event<GardeningSeedItem&> OnSeedBought;
    engine::Event<GardeningSeedItem&> OnAvailableSeedItemClicked;

    GardeningSeedItem() { defaultScale = DEFAULT_SCALE; }

    void Initialize(DataPtr itemData, Tray* tray, const engine::Vector3& position, engine::Transform* dragParent) override;
    void Refresh(DataPtr itemData, const engine::Vector3& position) override;
    void RefreshLockBox() override;
    bool IsInactive() const override;
    bool IsLocked() const { return IsInactive(); }
    bool IsTierLocked() const;
    void TryBuy() override;
    void AddAmount(int n) override;
    std::string SavedDataSuffix() const override { return SAVED_DATA_SUFFIX; }
    std::string SavedDataKey() const override;

    void OnDragStart(engine::ui::PointerEventData* eventData) override;
    void OnDragEnd(engine::ui::PointerEventData* eventData) override;
    void AnimateMoveBack() override;

    // Drags reach the bag only through its touch receiver.
    void OnBeginDrag(engine::ui::PointerEventData&) override {}
    void OnDrag(engine::ui::PointerEventData&) override {}
    void OnEndDrag(engine::ui::PointerEventData&) override {}

    // The bag's world box, for the drop test against the holes.
    engine::Bounds WorldBox() const;
    const engine::Vector3& StartPosition() const { return startPos; }

    void OnEnable() override;

private:
    int currentTier = 0;
    SoundHandle itemAudioSource;
};

class GardeningSeedItemObject : public ClickableObject::GardeningClickableObject,
                                public engine::ui::IBeginDragHandler,
                                public engine::ui::IDragHandler,
                                public engine::ui::IEndDragHandler {
public:
    GardeningSeedItem* seedItem = nullptr;

    ClickableObject::GardeningClickableObjectType Type() const override {
        return ClickableObject::GardeningClickableObjectType::Seed;
    }
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;

protected:
    void Click() override;
    void HandleObjectClick() override;

private:
    bool dragging = false;
};

}  // namespace Gardening::Seeds
