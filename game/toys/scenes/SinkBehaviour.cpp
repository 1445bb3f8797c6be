/*
 * Sends a creature from the main room to the teeth cleaning scene by way of the sink. BeginEquip
 * shuts the room's input once the creature passes its checks, EndEquip starts a timed routine, and
 * SwitchScene ends it by leaving the room, which brings the input back.
 */
#include "game/toys/scenes/SinkBehaviour.h"

#include "engine/core/Log.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/toys/scenes/SceneToySteps.h"
#include "game/world/creatures/AnimalBehaviour.h"

namespace Toys {

engine::Event<>& SinkBehaviour::OnSinkEntered() {
    static engine::Event<> event;
    return event;
}

void SinkBehaviour::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    if (state == ToyState::Empty) ToyBase::OnTouch(touch);
}

bool SinkBehaviour::EquipToy(AnimalBehaviour* creature, bool selfEquipped, bool instant) {
    PlayerDataManager::Instance().SetIsActivityPlayed(ActivitiesList::Teeth);
    return ToyBase::EquipToy(creature, selfEquipped, instant);
}

// Works on the creature held in `animal`, not on the argument. The three checks come before any
// change, so a refused creature leaves the room's input on.
void SinkBehaviour::BeginEquip(AnimalBehaviour* /*creature*/, bool instant) {
    engine::Log::Info("SinkBehaviour: Called");
    AnimalBehaviour* creature = animal.Get();
    if (creature == nullptr) {
        engine::Log::Info("SinkBehaviour: No animal");
        return;
    }
    if (!creature->CanInteract()) {
        engine::Log::Info("SinkBehaviour: Cant interact");
        return;
    }
    if (!creature->CanUseObject(*this)) {
        engine::Log::Info("SinkBehaviour: Can't use object");
        return;
    }
    TakeCreatureIn(*this, *creature);
    SavedDataHelper::SetBool(SINK_FIRST_TIME, true);
    SetRoomInputEnabled(false);
    OnSinkEntered()();
    ToyBase::BeginEquip(creature, instant);
}

void SinkBehaviour::EndEquip() {
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayMainRoomToySound(MainRoomToysSounds::WardrobeClick, {.volume = 1.0f});
    }
    // Read before the wait, since `animal` may be empty when the routine resumes; with no creature
    // the kind is None.
    const BabyTypes kind = animal ? animal->AnimalType() : BabyTypes::None;
    StartCoroutine(SwitchScene(timeToSwitchScene, kind));
    ToyBase::EndEquip();
}

engine::Routine SinkBehaviour::SwitchScene(float seconds, BabyTypes kind) {
    co_await engine::WaitForSeconds(seconds);
    // Stored before the room is left, because LeaveRoomWith starts the change of scene.
    TempDataManager::instance().SelectedAnimalForTeeth = kind;
    LeaveRoomWith(kind, Scenes::TeethCleaning);
}

}  // namespace Toys
