// ItemBehaviour: a tray item that rests in a slot at the edge of the screen and is dragged
// by finger into the room (the milk bottle, the food box, the birthday cake, the speaker).
// The base keeps the slot, the item's state, the glide back to the slot, and scrolls the
// room camera while the finger holds the item near the left or right screen edge.
//
//   None (in its slot) -> Dragging (OnTouch) -> Returning (let go, CancelInteraction)
//        -> None (back at the slot); Hidden: the item's own use (it fed a creature)
//
// The slot is a point that moves with the camera; the item stands there in state None.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/framework/EnumNames.h"
#include "game/framework/input/Touchable.h"

enum class ItemType : int { MilkBottle = 0, FoodBox = 1, BirthdayCake = 2 };
enum class ItemState : int { None = 0, Returning = 1, Dragging = 2, Hidden = 3 };

template <>
struct EnumNames<ItemType> {
    static constexpr std::array<std::pair<ItemType, std::string_view>, 3> entries{{
        {ItemType::MilkBottle, "MilkBottle"}, {ItemType::FoodBox, "FoodBox"}, {ItemType::BirthdayCake, "BirthdayCake"},
    }};
};

class ItemBehaviour : public Touchable {
public:
    static constexpr float EDGE_SHARE = 0.02f;  // of the screen width: the camera-scrolling margin

    ItemType itemType = ItemType::MilkBottle;
    engine::Transform* slot = nullptr;
    std::string tagFilter;
    float touchScreenOffset = 0.0f;  // screen width minus the margin
    ItemState state = ItemState::None;
    float timer = 0.0f;

    ItemType GetItemType() const { return itemType; }
    // The scroll margin at each side: 2 % of the screen width, in pixels.
    static float WidthOffset();
    // How far the camera moves this frame for a finger `distance` margins into the margin.
    static float MoveXValue(float distance);

    bool CameraMovementAllowed() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void OnTouchEnd(bool force) override;
    // Placed at its slot, object and margin cached, then hidden.
    virtual void Init();
    void Update() override {}
    // Placed at the slot, any drag cancelled.
    virtual void Show();
    virtual void Hide() {}
    // Forced: at the slot in state None; else gliding back (Returning). The touch is dropped.
    virtual void CancelInteraction(bool force);

    void UpdateInitialPos(engine::Transform* newSlot);
    // One frame of the glide back to the slot; None once there.
    void ReturnToInitialPosition();
    // Scrolls the room camera while the finger is within the margin of a side of the screen:
    // 16 units a second at the very edge, less toward the margin's inner border.
    void UpdateCameraPosition();
    // The room's star effect over the item, 5 units in front of the camera, riding with it.
    void PlayAttentionEffect();

protected:
    void PlaceAtSlot();
};
