// GardeningToolItem: one tool of the tool bubble's tray, named "Tool_<kind>". A tool in
// stock is tapped to use it on the plant under the bubble; one out of stock is bought with
// coins or unlocked by a rewarded ad (coins when rewarded ads are unavailable). A tool the
// plant already received shows a check mark in place of its stock and cannot be used on it.
// The stock is saved under "<kind>_gardeningTool".
//
//   item->Initialize(tools[1], {1.2f, 0, 0});
//   item->OnAvailableToolItemClicked += [](GardeningToolItem& tool) { UseOnPlant(tool); };
//
// A usable tool is also dragged: the tray hears the drag's start and end (the garden then
// tries it on the plant under it), and the tool is used or moves back to its place.
//
// GardeningToolItemObject is the tool's touch receiver: during the garden tutorial only the
// watering can reacts, only at the tutorial's Tool step, and no tool is dragged.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/math/Vector3.h"
#include "game/framework/gardening/GardeningClickableObject.h"
#include "game/gardening/tools/GardeningToolData.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace Gardening::Tools {

class GardeningToolsMenu;

class GardeningToolItem : public engine::Behaviour {
public:
    static constexpr const char* SAVED_DATA_SUFFIX = "_gardeningTool";

    engine::SpriteRenderer* image = nullptr;
    engine::GameObject* glowSprite = nullptr;  // shown while the tool rests in the tray
    engine::GameObject* checkMark = nullptr;
    engine::SpriteRenderer* amountText = nullptr;
    engine::GameObject* coinButton = nullptr;
    engine::SpriteRenderer* priceText = nullptr;
    engine::GameObject* adButton = nullptr;
    GardeningToolsMenu* tray = nullptr;
    engine::Transform* dragParent = nullptr;  // a dragged tool leaves the shrinking bubble
    float draggingScale = 1.2f;
    engine::ParticleSystem* moveParticles = nullptr;  // the trail, made from the tool's data

    engine::Event<GardeningToolItem&> OnAvailableToolItemClicked;
    engine::Event<GardeningToolItem&> OnToolBought;

    void Initialize(const GardeningToolData& tool, const engine::Vector3& position);
    void RefreshLockBox();
    // A tap: buys when out of stock, else asks to be used when the plant can take it.
    void TryBuy();
    void AddAmount(int n);
    void AddAmountSilent(int n);
    // One unit used: the stock drops and the tool pops back in its place.
    void AnimateUse();
    void AnimateMoveBack();

    void OnDragStart();
    void OnDrag(const engine::Vector3& worldPoint);
    void OnDragEnd();
    bool IsBeingDragged() const { return isBeingDragged; }
    // Where the last drag ended (world), for the drop test against the plants.
    const engine::Vector3& DropPoint() const { return dropPoint; }

    ToolType Type() const { return data != nullptr ? data->toolType : ToolType::Bee; }
    const GardeningToolData* Data() const { return data; }
    bool CanUse() const { return canUse; }
    void SetCanUse(bool value);
    bool IsLocked() const;
    int Amount() const { return amount; }
    std::string SavedDataKey() const;

    void OnDestroy() override { OnAvailableToolItemClicked.Clear(); }

private:
    bool CoinButtonShowing() const;
    void ShowCheckOrAmount();

    const GardeningToolData* data = nullptr;
    engine::Vector3 startPosition;
    engine::Vector3 defaultScale{1.0f, 1.0f, 1.0f};
    int amount = 0;
    bool isBeingDragged = false;
    engine::Vector3 dropPoint;
    bool canUse = true;
    bool adRunning = false;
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
