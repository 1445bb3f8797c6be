// The steps the runner bed and the sink share: taking a creature in (it becomes a
// kinematic child of the toy, shadowless, about to jump), switching the room's touch
// router and camera drag off and on, and leaving the room for a scene with the creature's
// kind kept loaded.
#pragma once

#include "game/framework/BabyTypes.h"
#include "game/framework/Scenes.h"

class AnimalBehaviour;
class ToyBase;

namespace Toys {

void SetRoomInputEnabled(bool enabled);
void TakeCreatureIn(ToyBase& toy, AnimalBehaviour& creature);
// Input back on, the kind kept loaded, the room's change of scene and the music stopped.
void LeaveRoomWith(BabyTypes kind, Scenes scene);

}  // namespace Toys
