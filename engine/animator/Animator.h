// Animator: a small state machine for the simple moving parts of a scene (buttons, doors,
// timers, decorations): named states with lengths, transitions on parameters, clip events.
// It moves nothing by itself; code listens to its states and events (not the skeletal
// runtime, which has its own animation state).
//
//   auto* animator = go->AddComponent<Animator>();
//   animator->SetController(AnimatorController::Load("data/animators/button"));
//   animator->SetTrigger("Clicked");                 // taken at the next animation step
//   if (animator->GetCurrentStateInfo(0).IsName("Pressed")) ...
//   animator->ClipEvents() += [](const AnimationEvent& e) { if (e.name == "jump") ... };
//   animator->Play("toy_slide_slideDown");           // straight into a state
//
// Stepping: every enabled animator on an active object advances once a frame in the
// engine's Animation phase (after Update and routines) by Time::DeltaTime() (unscaled
// with SetUnscaledTime) times Speed(); so a trigger set in Update shows in the state info
// from the same frame's LateUpdate on. Advance(dt) steps one animator by hand (tests).
// Each step, per layer: the state's time advances; the first transition that holds is
// taken, any-state transitions first, then the state's own in their order; clip events
// of the old state up to the switch point fire, then those of the new state from its
// start. One transition per layer per step; no blending, a transition switches at once,
// and an exit-time transition hands the time left after the exit point to the next state.
// A trigger stays set until a transition uses it or ResetTrigger clears it.
//
// Clip events go to ClipEvents() and to every AnimationEventReceiver component on the same
// object; a looping state fires each event once per loop.
// Names that do not exist (parameters, states, layers) are logged as warnings and ignored.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animator/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;           // empty when there is no controller
    int layer = 0;
    float normalizedTime = 0.0f;  // whole loops in the integer part; a state that does not loop goes past 1
    float length = 0.0f;          // seconds
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

struct AnimationEvent {
    std::string name;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string state;
    int layer = 0;
    float time = 0.0f;  // seconds into the state
};

// Components on the animator's object that want its clip events derive from this too.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

class Animator : public Behaviour {
public:
    // Parameters and layers start from the controller's defaults; null stops the animator.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    // Of a trigger: whether it is set.
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Switches to the state now. Without normalizedTime: from its start, or, when the state
    // plays already, on where it is; with it: from that fraction of the length.
    void Play(std::string_view stateName, int layer = 0, std::optional<float> normalizedTime = std::nullopt);
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    int LayerCount() const;
    bool HasState(int layer, std::string_view stateName) const;
    // Back to the controller's defaults: parameter values and each layer's default state.
    void Rebind();

    float Speed() const { return speed_; }
    void SetSpeed(float speed);
    bool UnscaledTime() const { return unscaledTime_; }
    void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

    // One step by deltaTime seconds (before Speed()); nothing while not active and enabled.
    void Advance(float deltaTime);

    Event<const AnimationEvent&>& ClipEvents() { return clipEvents_; }
    Event<int /*layer*/, const std::string& /*state*/>& StateEntered() { return stateEntered_; }
    Event<int /*layer*/, const std::string& /*state*/>& StateExited() { return stateExited_; }

    void OnEnable() override;

private:
    struct LayerState {
        int state = 0;
        float time = 0.0f;          // seconds into the state, state speed included
        bool entered = true;        // events at the very start still to fire
        std::uint32_t version = 0;  // advanced on every switch, so a step can tell it was overtaken
    };
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    int Parameter(std::string_view name, AnimatorParameterType type, bool forWriting) const;
    template <typename T>
    void Write(std::string_view name, AnimatorParameterType type, T Value::*field, T value);
    template <typename T>
    T Read(std::string_view name, AnimatorParameterType type, T Value::*field) const;
    bool Holds(const AnimatorController::Transition& transition, float from, float to, bool loop, bool entered,
               float& switchAt) const;
    void StepLayer(int layer, float deltaTime);
    void Enter(int layer, int state, float normalizedTime);
    void FireEvents(int layer, const AnimatorStateDefinition& state, float from, float to, bool includeStart);
    void Deliver(const AnimationEvent& event);
    std::string Describe() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::uint32_t controllerVersion_ = 0;  // advanced by SetController and Rebind
    std::vector<Value> values_;
    std::vector<LayerState> layers_;
    float speed_ = 1.0f;
    bool unscaledTime_ = false;
    std::uint64_t registeredEpoch_ = ~std::uint64_t{0};  // the engine lifetime it was registered in
    Event<const AnimationEvent&> clipEvents_;
    Event<int, const std::string&> stateEntered_;
    Event<int, const std::string&> stateExited_;
};

}  // namespace engine
