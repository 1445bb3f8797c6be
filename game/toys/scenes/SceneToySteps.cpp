/*
 * Shared steps for toys that carry a creature off to another scene: TakeCreatureIn starts the
 * jump, LeaveRoomWith ends the visit.
 */
#include "game/toys/scenes/SceneToySteps.h"

#include "game/framework/camera/CameraMovement.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/sound/MusicController.h"
#include "game/toys/base/ToyBase.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/rooms/RoomBase.h"

namespace Toys {

void SetRoomInputEnabled(bool enabled) {
    if (CameraMovement* camera = CameraMovement::Instance()) camera->SetEnabled(enabled);
    if (InputManager* input = InputManager::Instance()) input->SetEnabled(enabled);
}

// Trigger and kinematic settings keep physics from pushing the creature during the jump. The start
// position is taken in world space, and reparenting keeps the creature there.
void TakeCreatureIn(ToyBase& toy, AnimalBehaviour& creature) {
    if (creature.sphereCollider) creature.sphereCollider->SetIsTrigger(true);
    if (creature.rb) creature.rb->SetIsKinematic(true);
    creature.jumpState = AnimalJumpState::InAir;
    toy.startPos = creature.GetTransform().Position();
    creature.GetTransform().SetParent(&toy.GetTransform(), true);
    creature.jumpTime = 0.0f;
    creature.EnableShadow(false);
    // This is the state the runner bed's Update waits for.
    creature.animalBedState = AnimalBedState::Equipping;
}

void LeaveRoomWith(BabyTypes kind, Scenes scene) {
    SetRoomInputEnabled(true);
    // The kind to keep loaded is named before the room is told to leave.
    if (AnimalsManager* animals = AnimalsManager::Instance()) animals->SetAnimalToKeepLoaded(kind);
    if (RoomBase* room = RoomBase::instance()) room->ToScene(scene);
    if (MusicController* music = MusicController::Instance()) music->StopCurrentTrack();
}

}  // namespace Toys
