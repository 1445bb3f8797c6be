// The main room's scene ("MainRoom"): the room object with its managers, the camera, the
// floor and walls, the on-screen controls and the milk bottle, laid out from the data
// asset data/rooms/MainRoom. The egg and the adult creature are prefabs the room's
// creature manager places ("AnimalBaby", "AnimalAdult").
#pragma once

namespace engine {
class Scene;
}

void RegisterMainRoomPrefabs();
void BuildMainRoom(engine::Scene& scene);
