// GardeningToolItem: one tool of the tool bubble's tray, a buyable tray item named
// "Tool_<kind>". A tool in stock is tapped to use it on the plant under the bubble; one out
// of stock is bought with coins or unlocked by a rewarded ad (coins when rewarded ads are
// unavailable). A tool the plant already received shows a check mark in place of its stock
// and cannot be used on it. The stock is saved under "<kind>_gardeningTool".
//
//   item->Initialize(tool, menu, {1.2f, 0, 0}, dragParent);
//   item->OnAvailableToolItemClicked += [](GardeningToolItem& tool) { UseOnPlant(tool); };
//
// A usable tool is also dragged: it leaves a trail, grows and tilts, and the tray hears the
// drag's end (the garden then tries it on the plant under it): it is used or moves back.
//
// GardeningToolItemObject is the tool's touch receiver: during the garden tutorial only the
// watering can reacts, only at the tutorial's Tool step, and no tool is dragged. The tool
// takes no drag straight from the event system: every drag comes through the receiver.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"
#include "game/framework/draggable/BaseWorldDraggableBuyable.h"
#include "game/framework/gardening/GardeningClickableObject.h"
#include "game/gardening/tools/GardeningToolData.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

namespace Gardening::Tools {

class GardeningToolItem : public Draggable::BaseWorldDraggableBuyable<const GardeningToolData> {
public:
    using Base = Draggable::BaseWorldDraggableBuyable<const GardeningToolData>;
    using Base::OnDrag;
    static constexpr const char* SAVED_DATA_SUFFIX = "_gardeningTool";
    static constexpr float GRAB_SCALE_TIME = 0.15f;
    static constexpr float TILT_TIME = 0.3f;

    engine::SpriteRenderer* image = nullptr;             // the picture of a tool without skeleton
    engine::SkeletonAnimation* spineObj = nullptr;       // the skeletal picture of a tool with one
    engine::GameObject* glowSprite = nullptr;  // shown while the tool rests in the tray
    engine::GameObject* checkMark = nullptr;
    float draggingScale = 1.2f;                       // times the tool's scale in the tray
    engine::ParticleSystem* moveParticles = nullptr;  // the trail, made from the tool's data

    engine::Event<GardeningToolItem&> OnAvailableToolItemClicked;
    engine::Event<GardeningToolItem&> OnToolBought;

    GardeningToolItem() { defaultScale = 1.0f; }

    void Initialize(DataPtr itemData, Tray* tray, const engine::Vector3& position, engine::Transform* dragParent) override;
    void Refresh(DataPtr itemData, const engine::Vector3& position) override;
    void RefreshLockBox() override;
    // A tap: buys when out of stock, else asks to be used when the plant can take it.
    void TryBuy() override;
    void AddAmount(int n) override;
    void AddAmountSilent(int n);
    // One unit used: the stock drops and the tool pops back in its place, upright.
    void AnimateUse() override;
    void AnimateMoveBack() override;
    std::string SavedDataSuffix() const override { return SAVED_DATA_SUFFIX; }
    std::string SavedDataKey() const override;

    void OnDragStart(engine::ui::PointerEventData* eventData) override;
    void OnDragEnd(engine::ui::PointerEventData* eventData) override;
    // Drags reach the tool only through its touch receiver.
    void OnBeginDrag(engine::ui::PointerEventData&) override {}
    void OnDrag(engine::ui::PointerEventData&) override {}
    void OnEndDrag(engine::ui::PointerEventData&) override {}
    // Where the last drag ended (world), for the drop test against the plants.
    const engine::Vector3& DropPoint() const { return dropPoint; }

    ToolType Type() const { return Data() ? Data()->toolType : ToolType::Bee; }
    bool CanUse() const { return canUse; }
    void SetCanUse(bool value);
    bool IsLocked() const { return IsInactive(); }

    void OnDestroy() override { OnAvailableToolItemClicked.Clear(); }

private:
    bool CoinButtonShowing() const;
    void ShowCheckOrAmount();
    void MakeTrail(const GardeningToolData& tool);
    void TiltTo(float degrees);

    const GardeningToolData* shownData = nullptr;  // the data the pictures and trail were made for
    engine::Vector3 dropPoint;
    bool canUse = true;
};

class GardeningToolItemObject : public ClickableObject::GardeningClickableObject,
                                public engine::ui::IBeginDragHandler,
                                public engine::ui::IDragHandler,
                                public engine::ui::IEndDragHandler {
public:
    GardeningToolItem* toolItem = nullptr;

    ClickableObject::GardeningClickableObjectType Type() const override {
        return ClickableObject::GardeningClickableObjectType::Tool;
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

}  // namespace Gardening::Tools
