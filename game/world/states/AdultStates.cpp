/*
 * Sets up a new creature and ends a drag. Setup goes from kind to record, size, skin and idle
 * animation, then to ShowAffection; a released creature goes to GetBackUp. Both request the next
 * state last, because the switch can replace the state object still running.
 */
#include "game/world/states/AdultStates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/input/InputManager.h"
#include "game/world/creatures/AnimalBehaviour.h"

namespace StateMachine::AnimalStateBehaviours {

void AnimalInitState::OnStateEnter(AnimalBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    engine::Log::Error("Called the wrong OnStateEnter(), use the one with two parameters");
}

void AnimalInitState::OnStateEnter(AnimalBehaviour& host, BabyTypes kind) {
    StateBehaviour::OnStateEnter(host);
    host.animalType = kind;
    // A fake keeps the spawnId and lifeType it already has, as does a creature whose kind has no
    // record.
    if (!host.IsFake) {
        if (const AnimalData* record = AnimalDataManager::Instance().GetAnimalData(kind)) {
            host.spawnId = record->SpawnId;
            if (record->LifeType == BabyLifeTypes::Baby || record->LifeType == BabyLifeTypes::Adult) {
                host.lifeType = record->LifeType;
            }
        }
    }
    // Must follow the record lookup, which may change lifeType: a Baby gets -20, other life types
    // 0.
    host.babyScale = host.lifeType == BabyLifeTypes::Baby ? -20.0f : 0.0f;
    host.ScaleBy(host.babyScale);

    if (!host.animationsData) host.animationsData = AnimalAnimationsData::Load(AnimalBehaviour::ANIMATIONS_DATA_PATH);
    if (host.skeletonAnimation) {
        AnimalSkinsManager::instance().SetCustomizationSkin(kind, *host.skeletonAnimation);
        if (!host.animController) host.animController = std::make_unique<SpineAnimationsController>(*host.skeletonAnimation);
        if (host.animationsData) host.PlayAnimation(host.animationsData->idle0, true);
    }
    host.BeginStartupWait();
    host.SetState(AnimalState::ShowAffection);
}

void AnimalDraggingState::OnDragEnd(bool /*checkIfShouldEquip*/) {
    // Held in a local so that nothing reads this state's own field once SetState has switched.
    AnimalBehaviour& host = *behaviour;
    InputManager::EndDraggingAgent(host);
    host.setTouch(nullptr);
    host.SetState(AnimalState::GetBackUp);
}

}  // namespace StateMachine::AnimalStateBehaviours
