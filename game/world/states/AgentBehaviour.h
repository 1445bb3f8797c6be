// AgentBehaviour<T>: the base of a creature host T (AnimalBehaviour, PuppyBehaviour). The
// agent runs exactly one state object at a time, named by its AnimalState; a touch in a
// state that allows it picks the agent up, and the router tracks it as dragged.
//
//   class AnimalBehaviour : public AgentBehaviour<AnimalBehaviour> {
//   public:
//       using DraggingState = AnimalDraggingState;   // the state OnDragEnd is handed to
//       void OnStateStart(AnimalState next) override {
//           SwitchStateObject(CreateAdultState(next));   // none: re-enter the current one
//       }
//   };
//   creature->SetState(AnimalState::Walking);
//
// Switches nest: a state that asks for another state inside its OnStateEnter is exited
// again before the outer SetState returns, so a caller must not assume State() still holds
// what it asked for. State objects replaced during a switch are kept until the outermost
// switch returns, so a state whose entry or update switched away may still return safely.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics2d/Collider2D.h"
#include "game/framework/input/IDragableAgent.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/input/Touchable.h"
#include "game/world/states/AnimalState.h"
#include "game/world/states/StateBehaviour.h"

template <class T>
class AgentBehaviour : public Touchable, public IDragableAgent {
public:
    static constexpr const char* COL_NO_STANDING_TAG = "NoStanding";
    static constexpr const char* COL_BOTTOM_TAG = "Bottom";
    static constexpr const char* COL_BOUNDS_TAG = "Bounds";
    static constexpr const char* TAG_FILTER = "Animal";

    // The states in which a touch picks the agent up.
    static constexpr std::array<AnimalState, 10> DRAG_START_STATES{
        AnimalState::Walking,        AnimalState::Waiting,        AnimalState::GetBackUp,
        AnimalState::Talking,        AnimalState::InPod,          AnimalState::MidAir,
        AnimalState::WaitingForFood, AnimalState::Hungry,         AnimalState::TransitioningWalkState,
        AnimalState::TransitionPacifier,
    };

    // The agent's 2D touch collider (set with its template); states switch it off while
    // they look at what lies under the finger.
    engine::Collider2D* collideableCollider = nullptr;

    // Where random choices come from: (min, max exclusive) and 0..1. Tests script them.
    std::function<int(int, int)> drawIndex = [](int min, int max) { return engine::Random::Range(min, max); };
    std::function<float()> drawValue = [] { return engine::Random::Value(); };

    AnimalState State() const { return state_; }
    StateBehaviour<T>* CurrentStateBehaviour() const { return currentStateBehaviour_.get(); }

    // --- touches ------------------------------------------------------------------------
    bool CameraMovementAllowed() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override {
        if (std::find(DRAG_START_STATES.begin(), DRAG_START_STATES.end(), state_) == DRAG_START_STATES.end()) {
            return;
        }
        touchRecord_ = touch;
        SetState(AnimalState::Dragging);
        InputManager::BeginDraggingAgent(*this);
    }

    // --- IDragableAgent -------------------------------------------------------------------
    std::shared_ptr<WrenTouch> touch() const override { return touchRecord_; }
    void setTouch(std::shared_ptr<WrenTouch> touch) override { touchRecord_ = std::move(touch); }
    engine::Transform* AgentTransform() const override { return transform_ ? transform_ : &GetTransform(); }
    void SetAgentTransform(engine::Transform* transform) override { transform_ = transform; }
    bool HasHoverFeedback() const override { return true; }
    // Only a current dragging state acts on the end of a drag.
    void OnDragEnd(bool checkIfShouldEquip) override {
        if (state_ != AnimalState::Dragging) return;
        if (auto* dragging = dynamic_cast<typename T::DraggingState*>(currentStateBehaviour_.get())) {
            Running running(*this);
            dragging->OnDragEnd(checkIfShouldEquip);
        }
    }

    // --- frames -----------------------------------------------------------------------------
    void Awake() override { transform_ = &GetTransform(); }
    void Update() override {
        if (!currentStateBehaviour_) return;
        Running running(*this);
        currentStateBehaviour_->UpdateState();
    }
    void FixedUpdate() override {
        if (!currentStateBehaviour_) return;
        Running running(*this);
        currentStateBehaviour_->FixedUpdateState();
    }

    // --- states -------------------------------------------------------------------------------
    virtual void SetState(AnimalState next) {
        state_ = next;
        Running running(*this);
        OnStateStart(next);
    }
    // The host's switch: usually SwitchStateObject with the object of its table.
    virtual void OnStateStart(AnimalState next) = 0;

    // SetState with one of `states`, drawn uniformly.
    void SelectRandomState(std::span<const AnimalState> states) {
        if (states.empty()) return;
        SetState(states[static_cast<std::size_t>(drawIndex(0, static_cast<int>(states.size())))]);
    }

protected:
    // Exits the current object, makes `next` current when given, and enters the current
    // object (for a value without an object of its own, the one just exited again).
    void SwitchStateObject(std::unique_ptr<StateBehaviour<T>> next) {
        if (currentStateBehaviour_) currentStateBehaviour_->OnStateExit();
        if (next) {
            if (currentStateBehaviour_) retired_.push_back(std::move(currentStateBehaviour_));
            currentStateBehaviour_ = std::move(next);
        }
        if (currentStateBehaviour_) currentStateBehaviour_->OnStateEnter(Self());
    }
    // Makes `first` current without exiting anything (the host's initialisation).
    StateBehaviour<T>& SetFirstStateObject(std::unique_ptr<StateBehaviour<T>> first) {
        if (currentStateBehaviour_) retired_.push_back(std::move(currentStateBehaviour_));
        currentStateBehaviour_ = std::move(first);
        return *currentStateBehaviour_;
    }
    void SetStateValue(AnimalState value) { state_ = value; }

    // Whether the current state object is exactly of `required` type; logs why not.
    bool ValidateCurrentState(const std::type_info& required) const {
        if (!currentStateBehaviour_) {
            engine::Log::Error("Dragging state behaviour was null... Aborting");
            return false;
        }
        const std::type_info& actual = typeid(*currentStateBehaviour_);
        if (actual == required) return true;
        engine::Log::Error("Type mismatch! Expected " + StateTypeName(required) + ", got " + StateTypeName(actual));
        return false;
    }

    T& Self() { return static_cast<T&>(*this); }

private:
    // While a state's code runs, the objects it replaced stay alive; the outermost call
    // frees them as it returns.
    class Running {
    public:
        explicit Running(AgentBehaviour& agent) : agent_(agent) { ++agent_.switchDepth_; }
        ~Running() {
            if (--agent_.switchDepth_ == 0) agent_.retired_.clear();
        }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        AgentBehaviour& agent_;
    };

    std::shared_ptr<WrenTouch> touchRecord_;
    engine::Transform* transform_ = nullptr;
    AnimalState state_ = AnimalState::None;
    std::unique_ptr<StateBehaviour<T>> currentStateBehaviour_;
    std::vector<std::unique_ptr<StateBehaviour<T>>> retired_;
    int switchDepth_ = 0;
};
