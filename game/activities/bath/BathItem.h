// BathItem and BathItemManager: the bath tray's items (bath bombs, foams, shampoos, sponges
// and other toys) and the paged, buyable tray that holds them. A locked item with no uses
// left is bought by picking it up (coins or a rewarded ad); a foam, shampoo or sponge that
// is not free uses one of its uses as it is picked up, a bath bomb when it is used. Picked up,
// an item blows bubbles, may tilt, and a shampoo pours its coloured particles.
//
//   tray->Initialize(BathItemData::LoadAll(BATH_ITEMS), onReleased, nullptr, dragParent);
//   tray->SetOnItemDraggingListener([](BathItem& item) { PaintWater(item); });
//   tray->ShowItem(0);
//
// Uses left are saved under the item's name + "_bath".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/framework/draggable/BaseWorldDraggableBuyable.h"
#include "game/activities/bath/BathItemData.h"

namespace engine {
class CircleCollider2D;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

class BubbleSpawner;
class BathItemManager;

struct ShampooParticleData {
    engine::ParticleSystem* ParticleSystem = nullptr;
    ShampooType shampooType = ShampooType::None;
};

class BathItem : public Draggable::BaseWorldDraggableBuyable<BathItemData> {
public:
    using Base = Draggable::BaseWorldDraggableBuyable<BathItemData>;
    using Base::OnDrag;

    static constexpr float ROTATION_FORWARD_TIME = 1.0f;
    static constexpr float START_MOVE_TIME = 0.1f;
    static constexpr float ROTATION_BACK_TIME = 0.3f;
    static constexpr const char* SAVED_DATA_SUFFIX = "_bath";

    // --- set with the item template ---
    engine::SpriteRenderer* spriteRenderer = nullptr;
    BubbleSpawner* bubbleSpawner = nullptr;
    std::vector<ShampooParticleData> shampooParticleData;
    engine::Transform* particleHolderTransform = nullptr;
    float particleHolderZOffset = -0.1f;
    engine::CircleCollider2D* col2D = nullptr;
    engine::ParticleSystem* buyParticles = nullptr;

    std::string SavedDataSuffix() const override { return SAVED_DATA_SUFFIX; }
    std::string SavedDataKey() const override { return Data() ? Data()->name + SAVED_DATA_SUFFIX : SAVED_DATA_SUFFIX; }

    bool IsInactive() const override;
    void Initialize(DataPtr itemData, Tray* tray, const engine::Vector3& position, engine::Transform* dragParent) override;
    void Refresh(DataPtr itemData, const engine::Vector3& position) override;
    void Enable(bool on) override;
    void OnDragStart(engine::ui::PointerEventData* eventData) override;
    void OnDrag(engine::ui::PointerEventData* eventData) override;
    void OnDragEnd(engine::ui::PointerEventData* eventData) override;
    void AnimateMoveBack() override;
    void AddAmount(int n) override;
    void DisableUI() override;

private:
    void ConfigureBubbles();
    void MoveToStart();
    void StopShampoo();

    float initialColRadius = 0.5f;
    BathItemManager* castedManager = nullptr;
    bool pickingUp_ = false;
};

class BathItemManager : public Draggable::Buyable::BaseWorldBuyableDraggablePageListHandler<BathItemData> {
public:
    std::string AD_TYPE() const override { return "Bath"; }

    // The tray starts at that item (the bathtub calls it when its activity starts).
    void ShowItem(int index);
    void SetOnItemDraggingListener(std::function<void(BathItem&)> action) { onItemDragging = std::move(action); }
    void Dragging(BathItem& item);

private:
    std::function<void(BathItem&)> onItemDragging;
};
