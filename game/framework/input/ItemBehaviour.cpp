#include "game/framework/input/ItemBehaviour.h"

#include <algorithm>

#include "engine/core/Prefabs.h"
#include "engine/render/Screen.h"
#include "engine/core/Time.h"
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
    itemTransform = &GetTransform();
    itemObj = &GetGameObject();
    touchScreenOffset = static_cast<float>(engine::Screen::Width()) * (1.0f - EDGE_SHARE);
    PlaceAtSlot();
    Hide();
}

void ItemBehaviour::PlaceAtSlot() {
    if (slot != nullptr) GetTransform().SetPosition(slot->Position());
}

void ItemBehaviour::Show() {
    PlaceAtSlot();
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
        GetTransform().SetPosition(at + (slot->Position() - at) * t);
    }
    if (timer >= 1.0f) {
        PlaceAtSlot();
        state = ItemState::None;
        timer = 0.0f;
    }
}

void ItemBehaviour::UpdateCameraPosition() {
    if (!activeTouch) return;
    CameraMovement* camera = CameraMovement::Instance();
    if (camera == nullptr) return;
    const float width = static_cast<float>(engine::Screen::Width());
    const float margin = width * EDGE_SHARE;
    const float x = activeTouch->screenPos.x;
    const float dt = engine::Time::DeltaTime();
    if (x < margin) {
        camera->MovePosition(-(margin - x) / margin * dt * 16.0f);
    } else if (x > width - margin) {
        camera->MovePosition((x - (width - margin)) / margin * dt * 16.0f);
    }
}

void ItemBehaviour::PlayAttentionEffect() {
    if (!engine::Prefabs::Has("StarParticles")) return;
    const engine::Vector3 at = GetTransform().Position();
    engine::Prefabs::Instantiate("StarParticles", {at.x, at.y, at.z - 5.0f}, engine::Quaternion::Identity());
}
