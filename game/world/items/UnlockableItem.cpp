/*
 * Gives room items their shared touch handling and placement. Init picks the camera that
 * HasSwipedOnItem uses to turn a touch into a world point, and CheckForTouchEnd passes a finished
 * touch to OnTouchEnd only if it was no swipe.
 */
#include "game/world/items/UnlockableItem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics2d/Physics2D.h"
#include "game/framework/CurrentRoom.h"
#include "game/world/rooms/RoomBase.h"

void UnlockableItem::Init() {
    // The room's game camera (RoomBase's, or the current room's in a test or mini-game).
    CurrentRoom::Source* room = CurrentRoom::GetSource();
    mainCam = room ? room->RoomCamera() : nullptr;
}

void UnlockableItem::Awake() {
    itemTransform_ = &GetTransform();
    engine::Vector3 position = itemTransform_->Position();
    // Depth follows height, so z is worked out again from y and any z set beforehand is lost.
    position.z = RoomBase::GetZFromY(position.y);
    itemTransform_->SetPosition(position);
}

void UnlockableItem::CheckForTouchEnd() {
    if (!activeTouch || !collideable) return;
    if (activeTouch->touch.phase != engine::TouchPhase::Ended) return;
    if (HasSwipedOnItem()) return;
    OnTouchEnd(false);
}

// True means "not a tap on this item": no touch, nothing or another object under the finger, or
// movement beyond SWIPE_DELTA on either screen axis.
bool UnlockableItem::HasSwipedOnItem() const {
    if (!activeTouch) return true;
    const engine::Vector3 screen{activeTouch->screenPos.x, activeTouch->screenPos.y, 0.0f};
    const engine::Vector3 world = mainCam ? mainCam->ScreenToWorldPoint(screen) : activeTouch->pos;
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint({world.x, world.y});
    if (hit == nullptr) return true;
    if (!collideable || &hit->GetGameObject() != &collideable->GetGameObject()) return true;
    return std::abs(screen.x - firstTouchPos.x) > SWIPE_DELTA || std::abs(screen.y - firstTouchPos.y) > SWIPE_DELTA;
}

engine::Routine UnlockableItem::NextFrameAction(std::function<void()> action) {
    co_await engine::NextFrame();
    if (action) action();
}

bool UnlockableItem::TakeDroppedAnimal(AnimalBehaviour&) { return true; }
