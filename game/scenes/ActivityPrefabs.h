// The main room's activity pieces, laid out by LAYOUT: the activity manager and its UI
// switch, the exit control on the room's canvas, the two invisible walls and the room
// camera's ray caster that the activity trays take their drags through. RegisterPrefabs
// registers the activity toys' prefabs (the bathtub, its tray items).
//
//   ActivityPrefabs::BuildRoomActivities(*room, *cameraObject, roomUi);
#pragma once

namespace engine {
class GameObject;
}
class RoomBase;
class RoomUIManager;

namespace ActivityPrefabs {

constexpr const char* LAYOUT = "data/rooms/Activities";

void RegisterPrefabs();
void BuildRoomActivities(RoomBase& room, engine::GameObject& camera, RoomUIManager* roomUi);

}  // namespace ActivityPrefabs
