// The egg rewards' scene parts: the locked egg, the hints popup and the stickers' burst as
// prefabs, and the room's progress bar with its sticker controller.
//
//   RegisterEggRewardsPrefabs();
//   BuildRoomEggRewards(*room, canvas->GetTransform());   // after the popups are placed
#pragma once

namespace engine {
class Transform;
}
class RoomBase;
class StarsBar;

void RegisterEggRewardsPrefabs();
// The shared progress bar under a UI parent, laid out by prefabs/EggRewards "starsBar".
StarsBar* BuildStarsBar(engine::Transform& canvas);
// The room's sticker controller over its bar and popups, given to its egg-rewards controller;
// with a bar given (the star hunt's) the stickers share it, else one is built.
void BuildRoomEggRewards(RoomBase& room, engine::Transform& canvas, StarsBar* sharedBar = nullptr);
