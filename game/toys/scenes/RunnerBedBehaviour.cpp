/*
 * Takes a creature into the bed and carries it through to the runner scene. BeginEquip puts the
 * creature into the equipping state, Update then advances the jump frame by frame through LieDown,
 * and the landing starts a coroutine that waits and leaves the room. Progress is kept on the
 * creature itself, in its jump state and bed state, so both must be set before Update can do
 * anything.
 */
#include "game/toys/scenes/RunnerBedBehaviour.h"

#include "engine/physics3d/Physics.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/analytics/AnalyticsTracker.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/toys/scenes/SceneToySteps.h"
#include "game/world/creatures/AnimalBehaviour.h"

namespace Toys {

engine::Event<>& RunnerBedBehaviour::OnRunnerBedEntered() {
    static engine::Event<> event;
    return event;
}

void RunnerBedBehaviour::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    if (state == ToyState::Empty) ToyBase::OnTouch(touch);
}

bool RunnerBedBehaviour::EquipToy(AnimalBehaviour* creature, bool selfEquipped, bool instant) {
    PlayerDataManager::Instance().SetIsMinigamePlayed(GamesList::Runner);
    return ToyBase::EquipToy(creature, selfEquipped, instant);
}

// Works on the toy's own animal reference instead of the parameter, so that must be set
// beforehand. A creature that cannot interact or use this bed is turned away before anything is
// changed.
void RunnerBedBehaviour::BeginEquip(AnimalBehaviour* /*creature*/, bool /*instant*/) {
    AnimalBehaviour* creature = animal.Get();
    if (creature == nullptr || !creature->CanInteract() || !creature->CanUseObject(*this)) return;
    creature->SetState(AnimalState::InBed);
    if (creature->bedData) creature->bedSeat = creature->bedData->seat;
    TakeCreatureIn(*this, *creature);
    SavedDataHelper::SetBool(RUNNER_BED_SAVED_DATA_KEY, true);
    // Stays off until LeaveRoomWith switches it on again at the end of SwitchScene.
    SetRoomInputEnabled(false);
    OnRunnerBedEntered()();
    ToyBase::BeginEquip(creature, false);
}

void RunnerBedBehaviour::Update() {
    CheckForTouchEnd();
    AnimalBehaviour* creature = animal.Get();
    // LieDown runs only while equipping; once it marks the creature as equipped it is not called
    // again, so the scene switch starts once per entry.
    if (creature != nullptr && creature->animalBedState == AnimalBedState::Equipping) LieDown(*creature);
}

void RunnerBedBehaviour::LieDown(AnimalBehaviour& creature) {
    const engine::Vector3 lyingPoint = GetTransform().Position() + layingDownOffset;
    switch (creature.jumpState) {
        case AnimalJumpState::InAir:
            // Called every frame until it reports arrival; the End case then runs on the next
            // frame.
            if (AnimateFromTo(lyingPoint, 0.0f)) {
                creature.jumpState = AnimalJumpState::End;
                creature.GetTransform().SetPosition(lyingPoint);
                // Pushes the moved transform to physics at once, so the colliders do not lag
                // behind the snap to the lying point.
                engine::Physics::SyncTransforms();
            }
            break;
        case AnimalJumpState::End:
            if (const AnimalAnimationsData* animations = creature.animationsData.get()) {
                creature.PlayAnimation(animations->laying.Right(), true);
                creature.PlayAnimation(animations->eyesClose, false);
            }
            creature.animalBedState = AnimalBedState::Equipped;
            StartCoroutine(SwitchScene(timeToSwitchScene));
            break;
        default: break;
    }
}

engine::Routine RunnerBedBehaviour::SwitchScene(float seconds) {
    // The kind is taken now: the creature is gone from the room by the time the runner starts.
    const BabyTypes kind = animal ? animal->AnimalType() : BabyTypes::None;
    if (CameraMovement* camera = CameraMovement::Instance()) {
        const engine::Vector3 at = animal ? animal->GetTransform().Position() : GetTransform().Position();
        // The last argument is four times the wait: 2 s gives 8.
        camera->ZoomAndMoveIn(at.x, at.y, CAMERA_ZOOM, 4.0f * seconds);
    }
    co_await engine::WaitForSeconds(seconds);
    TempDataManager::instance().SelectedAnimalForRunner = kind;
    AnalyticsTracker::TrackActivityEnter("Runner", "RunnerBed");
    LeaveRoomWith(kind, Scenes::Runner);
}

}  // namespace Toys
