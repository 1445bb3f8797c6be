/*
 * Builds the door object and turns a tap on it into a scene change. Create puts the look, control,
 * box collider and Collideable on one object and points the Collideable at the control; OnTouch
 * then asks the current room to leave for whatever OtherRoom picks.
 */
#include "game/world/rooms/RoomDoorControl.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/rooms/RoomBase.h"

RoomDoorControl* RoomDoorControl::Create(const engine::Vector3& position, const nlohmann::json& part) {
    engine::GameObject* object = engine::GameObject::Create("RoomDoor");
    object->GetTransform().SetPosition(position);
    object->AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(part, "look"));
    auto* door = object->AddComponent<RoomDoorControl>();
    auto* area = object->AddComponent<engine::BoxCollider2D>();
    area->SetSize(PrefabLayout::Vec(part, "colliderSize", {1.5f, 3.4f}));
    door->touchArea = area;
    object->AddComponent<Collideable>()->touchable = door;
    return door;
}

// Works by exclusion: anything but the second room, no live room included, leads to
// Scenes::SecondRoom.
Scenes RoomDoorControl::OtherRoom() {
    const RoomBase* room = RoomBase::instance();
    return room && room->roomID == RoomID::Second ? Scenes::MainRoom : Scenes::SecondRoom;
}

void RoomDoorControl::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    Touchable::OnTouch(touch);
    RoomBase* room = RoomBase::instance();
    // With no live room the tap ends here, before the click sound.
    if (room == nullptr) return;
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::ButtonClick);
    room->ToScene(OtherRoom());
}
