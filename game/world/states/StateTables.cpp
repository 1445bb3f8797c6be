/*
 * Maps a state value to a newly allocated state object, with one table for creatures and one for
 * the puppy. The caller owns the result, and entering it is left to the host, whose
 * SwitchStateObject stores it and calls OnStateEnter. Because each call allocates, a state's
 * counters start from their initial values. The init states are in neither table, as no
 * AnimalState value names them.
 */
#include "game/world/states/StateTables.h"

using namespace StateMachine::AnimalStateBehaviours;

std::unique_ptr<StateBehaviour<AnimalBehaviour>> CreateAdultState(AnimalState state) {
    switch (state) {
        case AnimalState::Walking: return std::make_unique<AnimalWalkingState>();
        case AnimalState::Waiting: return std::make_unique<AnimalWaitingState>();
        // AgentBehaviour::OnDragEnd casts the current object to the host's DraggingState, so an
        // object of an unrelated type here would make the end of a drag do nothing.
        case AnimalState::Dragging: return std::make_unique<AnimalDraggingState>();
        case AnimalState::GetBackUp: return std::make_unique<AnimalGetBackUpState>();
        case AnimalState::Talking: return std::make_unique<AnimalTalkingState>();
        case AnimalState::InToy: return std::make_unique<AnimalInToyState>();
        case AnimalState::Eating: return std::make_unique<AnimalEatingState>();
        case AnimalState::InPod: return std::make_unique<AnimalInPodState>();
        case AnimalState::Sleeping: return std::make_unique<AnimalSleepingState>();
        case AnimalState::PhysicsTakeOver: return std::make_unique<AnimalPhysicsTakeOverState>();
        case AnimalState::MidAir: return std::make_unique<AnimalMidAirState>();
        case AnimalState::ShowAffection: return std::make_unique<AnimalShowAffectionState>();
        case AnimalState::Pooping: return std::make_unique<AnimalPoopingState>();
        case AnimalState::InBed: return std::make_unique<AnimalInBedState>();
        case AnimalState::WaitingForFood: return std::make_unique<AnimalWaitingForFoodState>();
        case AnimalState::StopForFood: return std::make_unique<AnimalStopForFoodState>();
        case AnimalState::Dizzy: return std::make_unique<AnimalDizzyState>();
        case AnimalState::Teleported: return std::make_unique<AnimalTeleportedState>();
        case AnimalState::Hungry: return std::make_unique<AnimalHungryState>();
        case AnimalState::EatingBottle: return std::make_unique<AnimalEatingBottleState>();
        case AnimalState::TransitioningWalkState: return std::make_unique<AnimalTransitioningWalkState>();
        case AnimalState::TransitionPacifier: return std::make_unique<AnimalTransitionPacifierState>();
        case AnimalState::Petting: return std::make_unique<AnimalPettingState>();
        case AnimalState::Birthday: return std::make_unique<AnimalBirthdayState>();
        // None and Running end here. Given null, SwitchStateObject exits and re-enters the current
        // object, which keeps its fields, while State() already reports the requested value:
        // Running asked for during Walking leaves the AnimalWalkingState in place.
        default: return nullptr;
    }
}

std::unique_ptr<StateBehaviour<PuppyBehaviour>> CreatePuppyState(AnimalState state) {
    switch (state) {
        case AnimalState::Walking: return std::make_unique<PuppyWalkingState>();
        case AnimalState::Waiting: return std::make_unique<PuppyWaitingState>();
        case AnimalState::Dragging: return std::make_unique<PuppyDraggingState>();
        case AnimalState::GetBackUp: return std::make_unique<PuppyGetBackUpState>();
        case AnimalState::Sleeping: return std::make_unique<PuppySleepingState>();
        case AnimalState::PhysicsTakeOver: return std::make_unique<PuppyPhysicsTakeOverState>();
        case AnimalState::MidAir: return std::make_unique<PuppyMidAirState>();
        case AnimalState::Petting: return std::make_unique<PuppyPettingState>();
        // The puppy has objects for eight values only; a creature's state such as Eating gives
        // null and so re-enters whatever the puppy was doing.
        default: return nullptr;
    }
}
