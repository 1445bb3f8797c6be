// RoomDoorControl: the door between the two rooms as a plain control: a door-shaped look on
// the wall that, tapped, leaves for the other room through the room's scene change. The
// door with its own unlock, creature carrying and animation replaces it; until then the
// rooms' `roomDoor` is this object, and the teleport tutorial switches its touch area off
// while it runs.
//
//   RoomDoorControl* door = RoomDoorControl::Create({-2.2f, 0.0f, 1.0f}, layout["door"]);
#pragma once

#include <nlohmann/json.hpp>

#include "engine/math/Vector3.h"
#include "game/framework/Scenes.h"
#include "game/framework/input/Touchable.h"

namespace engine {
class Collider2D;
}

class RoomDoorControl : public Touchable {
public:
    engine::Collider2D* touchArea = nullptr;

    // A door standing at `position` with the part's "look" and "colliderSize", named "RoomDoor".
    static RoomDoorControl* Create(const engine::Vector3& position, const nlohmann::json& part);

    bool CameraMovementAllowed() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    // The scene on the other side of the current room's door.
    static Scenes OtherRoom();
};
