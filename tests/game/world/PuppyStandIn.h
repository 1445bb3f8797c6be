// PuppyBehaviour for tests: the pet puppy's host as far as the state machine goes (its
// table, its shorter list of states in which a touch picks it up, no hover feedback under
// it). The puppy's own behaviour comes with the puppy; this stand-in goes then.
#pragma once

#include <algorithm>
#include <array>
#include <memory>

#include "game/world/states/AgentBehaviour.h"
#include "game/world/states/StateTables.h"

class PuppyBehaviour : public AgentBehaviour<PuppyBehaviour> {
public:
    using DraggingState = StateMachine::AnimalStateBehaviours::PuppyDraggingState;

    bool HasHoverFeedback() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override {
        constexpr std::array<AnimalState, 4> drags{AnimalState::Walking, AnimalState::Waiting, AnimalState::GetBackUp,
                                                   AnimalState::MidAir};
        if (std::find(drags.begin(), drags.end(), State()) == drags.end()) return;
        setTouch(touch);
        SetState(AnimalState::Dragging);
        InputManager::BeginDraggingAgent(*this);
    }
    void OnStateStart(AnimalState next) override { SwitchStateObject(CreatePuppyState(next)); }
};
