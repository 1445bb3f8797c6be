// The second room's scene ("SecondRoom"), laid out from data/rooms/SecondRoom: the shared
// room parts (BuildRoomScene; parts it leaves out, such as the on-screen controls and the
// tray, come from the main room's layout), the kitchen and restricted areas, the vacuum
// cleaner's path, the door control back to the main room, the teleport tutorial and its
// reduced shop.
#pragma once

namespace engine {
class Scene;
}

void RegisterSecondRoomScene();
void BuildSecondRoom(engine::Scene& scene);
