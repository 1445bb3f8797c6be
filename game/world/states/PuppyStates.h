// The pet puppy's states (the table is in StateTables.h). Like the adult's, each gets its
// work with the puppy's behaviours; the puppy host hands the end of a drag to its
// PuppyDraggingState.
#pragma once

#include "game/world/states/StateBehaviour.h"

class PuppyBehaviour;

namespace StateMachine::AnimalStateBehaviours {

class PuppyDraggingState : public StateBehaviour<PuppyBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
    virtual void OnDragEnd(bool /*checkIfShouldEquip*/) {}
};

class PuppyInitState : public StateBehaviour<PuppyBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class PuppyWalkingState : public StateBehaviour<PuppyBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class PuppyWaitingState : public StateBehaviour<PuppyBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class PuppyGetBackUpState : public StateBehaviour<PuppyBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class PuppySleepingState : public StateBehaviour<PuppyBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class PuppyPhysicsTakeOverState : public StateBehaviour<PuppyBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class PuppyMidAirState : public StateBehaviour<PuppyBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

class PuppyPettingState : public StateBehaviour<PuppyBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};
}  // namespace StateMachine::AnimalStateBehaviours
