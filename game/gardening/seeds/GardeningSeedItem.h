// GardeningSeedItem: one seed bag of the seed bubble's tray. A bag in stock (or one whose
// lock is Unlocked) is tapped to plant in the hole under the bubble, or dragged onto any
// empty hole; a bag out of stock is bought with coins or unlocked by a rewarded ad (for
// coins when rewarded ads are unavailable); a bag whose tier lies above the saved garden
// tier shows a padlock and ignores taps. The stock is saved under "<kind>_gardeningTool".
//
//   item->Refresh(carrotData, {0, 0, 0});
//   item->OnAvailableSeedItemClicked += [](GardeningSeedItem& bag) { Plant(bag); };
//   item->OnSeedBought += [](GardeningSeedItem& bag) { Track(bag); };
//
// GardeningSeedItemObject is the bag's touch receiver: the garden tutorial lets only the
// carrot bag react, only at its Seed step, and no bag be dragged.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"
#include "game/framework/gardening/GardeningClickableObject.h"
#include "game/framework/sound/SoundHandle.h"

namespace engine {
class AudioSource;
class BoxCollider2D;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Gardening::Plants {
class PlantData;
}

namespace Gardening::Seeds {

class GardeningSeedMenu;

class GardeningSeedItem : public engine::Behaviour {
public:
    static constexpr float DEFAULT_SCALE = 0.5f;
    static constexpr const char* SAVED_DATA_SUFFIX = "_gardeningTool";

    engine::SpriteRenderer* fruitImage = nullptr;
    engine::GameObject* lockImage = nullptr;
    engine::SpriteRenderer* amountText = nullptr;   // a look with only a label
    engine::GameObject* coinButton = nullptr;
    engine::SpriteRenderer* priceText = nullptr;
    engine::GameObject* adButton = nullptr;
    engine::BoxCollider2D* collider = nullptr;
    float draggingScale = 0.65f;
    engine::Color lockedColor{0.45f, 0.45f, 0.45f, 1.0f};
    GardeningSeedMenu* tray = nullptr;
    engine::Transform* dragParent = nullptr;

    engine::Event<GardeningSeedItem&> OnSeedBought;
    engine::Event<GardeningSeedItem&> OnAvailableSeedItemClicked;

    void Initialize(const Plants::PlantData& data, GardeningSeedMenu* owner, const engine::Vector3& position,
                    engine::Transform* dragTo);
    void Refresh(const Plants::PlantData& data, const engine::Vector3& position);
    void RefreshLockBox();
    bool IsInactive() const;
    bool IsLocked() const { return IsInactive(); }
    bool IsTierLocked() const;
    void TryBuy();
    void AddAmount(int n);
    std::string SavedDataKey() const;

    void OnDragStart();
    void OnDrag(const engine::Vector3& worldPoint);
    void OnDragEnd();
    void AnimateMoveBack();
    void AnimateUse();

    const Plants::PlantData* Data() const { return data; }
    int Amount() const { return amount; }
    bool IsBeingDragged() const { return isBeingDragged; }
    // The bag's world box, for the drop test against the holes.
    engine::Bounds WorldBox() const;
    const engine::Vector3& StartPosition() const { return startPosition; }

    void OnEnable() override;

private:
    void Buy();
    void DisableUI();

    const Plants::PlantData* data = nullptr;
    engine::Vector3 startPosition;
    int amount = 0;
    int currentTier = 0;
    bool canBeDragged = false;
    bool isBeingDragged = false;
    bool adRunning = false;
    SoundHandle itemAudioSource;
    engine::Tween moveTween;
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
    static engine::Vector3 WorldPoint(const engine::ui::PointerEventData& e);
    bool dragging = false;
};

}  // namespace Gardening::Seeds
