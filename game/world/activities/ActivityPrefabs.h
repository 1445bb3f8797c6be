// The main room's activity pieces, laid out by LAYOUT: the activity manager and its UI
// switch, the exit control on the room's canvas, the two invisible walls, the placeholder
// activity toy (the tub) and its bath tray with the "BathItem" prefab.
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
constexpr const char* BATH_ITEM_PREFAB = "BathItem";

void RegisterPrefabs();
void BuildRoomActivities(RoomBase& room, engine::GameObject& camera, RoomUIManager* roomUi);

}  // namespace ActivityPrefabs
