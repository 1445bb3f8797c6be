// The main room's scene ("MainRoom"): the room object with its managers, the camera, the
// floor and walls, the on-screen controls and the milk bottle, laid out from the data
// asset data/rooms/MainRoom. The egg and the adult creature are prefabs the room's
// creature manager places ("AnimalBaby", "AnimalAdult").
//
// BuildRoomScene builds what both rooms share from a room's layout asset: camera, sky,
// wall, floor and its collider, walls, the touch router, the managers, popups, on-screen
// controls, the food tray, paintings and, where the layout has a "door" part (the second
// room), the room's door. The main room's door is its item `KitchenDoor`. The room and its
// item display come from the caller, made at the point of the order where the room object
// stands.
#pragma once

#include <functional>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace engine {
class Transform;
}

class ItemsDisplayBase;
class MindBubble;
class RoomBase;

using RoomFactory = std::function<RoomBase&(engine::GameObject& roomObject)>;
using DisplayFactory = std::function<ItemsDisplayBase*(engine::GameObject& displayObject)>;

void RegisterMainRoomPrefabs();
RoomBase& BuildRoomScene(const nlohmann::json& layout, const char* roomName, const RoomFactory& addRoom,
                         const DisplayFactory& addDisplay);
void BuildMainRoom(engine::Scene& scene);
