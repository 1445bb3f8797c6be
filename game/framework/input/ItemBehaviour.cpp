/*
 * Moves a tray item between its slot and the finger's drag by switching its state and timer. A
 * touch starts the drag, its end goes through CancelInteraction, and the glide and camera
 * scrolling advance one frame per call, so a subclass has to call them from its own Update.
 */
#include "game/framework/input/ItemBehaviour.h"

#include <algorithm>

#include "engine/core/Prefabs.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/framework/CurrentRoom.h"
#include "game/framework/camera/CameraMovement.h"

void ItemBehaviour::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    Touchable::OnTouch(touch);
    state = ItemState::Dragging;
}

void ItemBehaviour::OnTouchEnd(bool force) {
    Touchable::OnTouchEnd(force);
    CancelInteraction(force);
}

void ItemBehaviour::Init() {
    // UpdateCameraPosition needs this value: left at 0, nearly every touch would count as being at
    // the right edge. A width of 1000 gives 980.
    touchScreenOffset = static_cast<float>(engine::Screen::Width()) * (1.0f - EDGE_SHARE);
    PlaceAtSlot();
    Hide();
}

void ItemBehaviour::PlaceAtSlot() {
    if (slot != nullptr) GetTransform().SetPosition(slot->Position());
}

void ItemBehaviour::Show() {
    PlaceAtSlot();
    // Unforced, so the state becomes Returning although the item already stands at its slot.
    CancelInteraction(false);
}

void ItemBehaviour::CancelInteraction(bool force) {
    if (force) {
        PlaceAtSlot();
        state = ItemState::None;
    } else {
        state = ItemState::Returning;
    }
    activeTouch = nullptr;
    timer = 0.0f;
}

void ItemBehaviour::UpdateInitialPos(engine::Transform* newSlot) {
    slot = newSlot;
    PlaceAtSlot();
}

void ItemBehaviour::ReturnToInitialPosition() {
    timer += engine::Time::DeltaTime();
    const float t = std::clamp(timer, 0.0f, 1.0f);
    if (slot != nullptr) {
        const engine::Vector3 at = GetTransform().Position();
        // Covers a share t of the gap still left, not of the whole way, so the glide speeds up; at
        // 0.5 s a frame closes half the remainder. The slot is read afresh because it may move.
        GetTransform().SetPosition(at + (slot->Position() - at) * t);
    }
    if (timer >= 1.0f) {
        PlaceAtSlot();
        state = ItemState::None;
        timer = 0.0f;
    }
}

float ItemBehaviour::WidthOffset() { return static_cast<float>(engine::Screen::Width()) * EDGE_SHARE; }

float ItemBehaviour::MoveXValue(float distance) { return engine::Time::DeltaTime() * 16.0f * distance; }

void ItemBehaviour::UpdateCameraPosition() {
    if (!activeTouch) return;
    CameraMovement* camera = CameraMovement::Instance();
    if (camera == nullptr) return;
    const float margin = WidthOffset();
    if (margin <= 0.0f) return;
    const float x = activeTouch->screenPos.x;
    if (x > touchScreenOffset) {
        // With width 1000, x = 990 lies (990 - 980) / 20 = 0.5 margins in, giving half speed.
        camera->MovePosition(MoveXValue((x - touchScreenOffset) / margin));
    } else if (x < margin) {
        camera->MovePosition(-MoveXValue((margin - x) / margin));
    }
}

void ItemBehaviour::PlayAttentionEffect() {
    CurrentRoom::Source* room = CurrentRoom::GetSource();
    const std::string prefab = room ? room->StarEffectPrefab() : std::string();
    engine::Camera* camera = room ? room->RoomCamera() : nullptr;
    if (camera == nullptr || prefab.empty() || !engine::Prefabs::Has(prefab)) return;
    const engine::Vector3 at = GetTransform().Position();
    const float z = camera->GetTransform().Position().z + 5.0f;
    engine::Prefabs::Instantiate(prefab, {at.x, at.y, z}, engine::Quaternion::Identity(), &camera->GetTransform());
}
