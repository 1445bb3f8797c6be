// The adult creature's states, one class per AnimalState value that has a state object
// (the table is in StateTables.h). Each state's own work is added to its class as the
// creature's behaviours are built; until then a state only holds its host, so a creature
// stays in it until something else sets another state.
#pragma once

#include "game/framework/BabyTypes.h"
#include "game/world/states/StateBehaviour.h"

class AnimalBehaviour;

namespace StateMachine::AnimalStateBehaviours {

// The first state of a creature: shows it (skin, size, first animation) and goes on to
// ShowAffection. The host enters it with its kind through the two-argument entry.
class AnimalInitState : public StateBehaviour<AnimalBehaviour> {
public:
    void OnStateEnter(AnimalBehaviour& host) override;  // logs: the kind is missing
    void OnStateEnter(AnimalBehaviour& host, BabyTypes kind);
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

// Held by a finger. The end of the drag lets go of the router and the finger and sets the
// creature falling (GetBackUp).
class AnimalDraggingState : public StateBehaviour<AnimalBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
    virtual void OnDragEnd(bool checkIfShouldEquip);
};

class AnimalWalkingState : public StateBehaviour<AnimalBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class AnimalWaitingState : public StateBehaviour<AnimalBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class AnimalGetBackUpState : public StateBehaviour<AnimalBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class AnimalTalkingState : public StateBehaviour<AnimalBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class AnimalInToyState : public StateBehaviour<AnimalBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class AnimalEatingState : public StateBehaviour<AnimalBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class AnimalInPodState : public StateBehaviour<AnimalBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class AnimalSleepingState : public StateBehaviour<AnimalBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class AnimalPhysicsTakeOverState : public StateBehaviour<AnimalBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class AnimalMidAirState : public StateBehaviour<AnimalBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class AnimalShowAffectionState : public StateBehaviour<AnimalBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class AnimalPoopingState : public StateBehaviour<AnimalBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class AnimalInBedState : public StateBehaviour<AnimalBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class AnimalWaitingForFoodState : public StateBehaviour<AnimalBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class AnimalStopForFoodState : public StateBehaviour<AnimalBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class AnimalDizzyState : public StateBehaviour<AnimalBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class AnimalTeleportedState : public StateBehaviour<AnimalBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class AnimalHungryState : public StateBehaviour<AnimalBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class AnimalEatingBottleState : public StateBehaviour<AnimalBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class AnimalTransitioningWalkState : public StateBehaviour<AnimalBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class AnimalTransitionPacifierState : public StateBehaviour<AnimalBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class AnimalPettingState : public StateBehaviour<AnimalBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class AnimalBirthdayState : public StateBehaviour<AnimalBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};
}  // namespace StateMachine::AnimalStateBehaviours
