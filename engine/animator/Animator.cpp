/*
 * Runs layered state machines that announce their switches and timed clip events to listeners.
 * Enabling the component enters it in a registry whose per-frame system calls Advance, which steps
 * the layers in order. StepLayer picks a transition, fires the clip events passed on the way, then
 * enters the target and spends the rest of the step there. The setters only store parameter values
 * for the next step to test, while Play switches at once. Listeners run in the middle of a step
 * and may destroy, rebind or switch the animator, so StepLayer checks a Ref and two version
 * counters after calling them.
 */
#include "engine/animator/Animator.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// A step longer than this many loops of a state fires the events of the last ones only.
constexpr int MAX_EVENT_LOOPS = 64;

// The animators of one engine lifetime, stepped in the Animation phase after the tweens.
struct AnimatorRegistry {
    // Starts at the largest value so that the first Current() sees a different epoch and installs
    // the system.
    std::uint64_t epoch = ~std::uint64_t{0};
    std::vector<Ref<Animator>> animators;

    // Go through this rather than a stored reference: on the first call in a new engine epoch it
    // drops the animators of the old one and adds the step system again, once.
    static AnimatorRegistry& Current() {
        static AnimatorRegistry registry;
        const std::uint64_t epoch = Engine::Instance().Epoch();
        if (registry.epoch != epoch) {
            registry.animators.clear();
            registry.epoch = epoch;
            Engine::Instance().AddSystem(FramePhase::Animation, [] { Current().StepAll(); }, 10);
        }
        return registry;
    }

    // Disabled animators stay in the list and are turned away by Advance, so only destroyed ones
    // are removed.
    void StepAll() {
        const float scaled = Time::DeltaTime();
        const float unscaled = Time::UnscaledDeltaTime();
        const std::size_t count = animators.size();  // animators enabled by these steps wait a frame
        // By index, because a listener that enables another animator appends to this vector and
        // may move its storage.
        for (std::size_t i = 0; i < count; ++i) {
            Animator* animator = animators[i].Get();
            if (animator) animator->Advance(animator->UnscaledTime() ? unscaled : scaled);
        }
        std::erase_if(animators, [](const Ref<Animator>& a) { return !a; });
    }
};

// Reads just the one of f, i and b that the mode and type call for. It relies on
// AnimatorController having refused modes that do not fit the type: Equals looks at i alone, which
// a float parameter never fills.
bool ConditionHolds(const AnimatorController::Condition& c, AnimatorParameterType type, float f, int i, bool b) {
    switch (c.mode) {
        case AnimatorConditionMode::If: return b;
        case AnimatorConditionMode::IfNot: return !b;
        case AnimatorConditionMode::Greater:
            return type == AnimatorParameterType::Int ? static_cast<float>(i) > c.threshold : f > c.threshold;
        case AnimatorConditionMode::Less:
            return type == AnimatorParameterType::Int ? static_cast<float>(i) < c.threshold : f < c.threshold;
        // The threshold is held as a float, so it is rounded to the nearest integer first; 2.6
        // compares as 3.
        case AnimatorConditionMode::Equals: return i == static_cast<int>(std::lround(c.threshold));
        case AnimatorConditionMode::NotEqual: return i != static_cast<int>(std::lround(c.threshold));
    }
    return false;
}

}  // namespace

// Enabling again within one engine epoch must not add a second entry, or the animator would be
// stepped twice a frame.
void Animator::OnEnable() {
    AnimatorRegistry& registry = AnimatorRegistry::Current();
    if (registeredEpoch_ == registry.epoch) return;
    registeredEpoch_ = registry.epoch;
    registry.animators.emplace_back(this);
}

std::string Animator::Describe() const { return "animator on '" + GetGameObject().Name() + "'"; }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Rebind();
}

// Raises no StateExited or StateEntered. Speed and listeners are kept, and the fresh layers have
// their entered flag set, so events at time 0 fire on the next step.
void Animator::Rebind() {
    // Goes up even when the controller is null, so that a step in progress notices and stops using
    // the old layers.
    ++controllerVersion_;
    values_.clear();
    layers_.clear();
    if (!controller_) return;
    // The order matters: values_ is indexed by the parameter's place in the definition, as are the
    // resolved conditions.
    for (const AnimatorParameter& p : controller_->Definition().parameters) {
        values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    for (int layer = 0; layer < controller_->LayerCount(); ++layer) {
        LayerState& state = layers_.emplace_back();
        state.state = controller_->DefaultState(layer);
    }
}

// Negative speeds become 0, and NaN or infinity falls back to 1, so layer times never run
// backwards.
void Animator::SetSpeed(float speed) { speed_ = std::isfinite(speed) ? std::max(0.0f, speed) : 1.0f; }

// --- parameters ---------------------------------------------------------------------

int Animator::Parameter(std::string_view name, AnimatorParameterType type, bool forWriting) const {
    // Without a controller the parameter calls do nothing and log nothing; an unknown name or a
    // wrong type does log.
    if (!controller_) return -1;
    const int index = controller_->FindParameter(name);
    if (index < 0) {
        Log::Warning(Describe() + ": parameter '" + std::string(name) + "' does not exist");
        return -1;
    }
    const AnimatorParameterType actual = controller_->Definition().parameters[index].type;
    // GetBool also reads whether a trigger is set.
    const bool fits = actual == type || (!forWriting && type == AnimatorParameterType::Bool &&
                                         actual == AnimatorParameterType::Trigger);
    if (!fits) {
        Log::Warning(Describe() + ": parameter '" + std::string(name) + "' has another type");
        return -1;
    }
    return index;
}

// The member pointer picks the slot, so one body serves float, int and bool. Triggers share the b
// slot with bools and are told apart by the declared type alone.
template <typename T>
void Animator::Write(std::string_view name, AnimatorParameterType type, T Value::*field, T value) {
    const int i = Parameter(name, type, true);
    if (i >= 0) values_[i].*field = value;
}

// A failed lookup reads as 0 or false, which callers can't tell from a stored value; HasParameter
// can.
template <typename T>
T Animator::Read(std::string_view name, AnimatorParameterType type, T Value::*field) const {
    const int i = Parameter(name, type, false);
    return i >= 0 ? values_[i].*field : T{};
}

void Animator::SetTrigger(std::string_view name) { Write(name, AnimatorParameterType::Trigger, &Value::b, true); }
void Animator::ResetTrigger(std::string_view name) { Write(name, AnimatorParameterType::Trigger, &Value::b, false); }
void Animator::SetBool(std::string_view name, bool value) { Write(name, AnimatorParameterType::Bool, &Value::b, value); }
bool Animator::GetBool(std::string_view name) const { return Read(name, AnimatorParameterType::Bool, &Value::b); }
void Animator::SetInteger(std::string_view name, int value) { Write(name, AnimatorParameterType::Int, &Value::i, value); }
int Animator::GetInteger(std::string_view name) const { return Read(name, AnimatorParameterType::Int, &Value::i); }
void Animator::SetFloat(std::string_view name, float value) {
    Write(name, AnimatorParameterType::Float, &Value::f, value);
}
float Animator::GetFloat(std::string_view name) const { return Read(name, AnimatorParameterType::Float, &Value::f); }

bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

// --- states -------------------------------------------------------------------------

int Animator::LayerCount() const { return static_cast<int>(layers_.size()); }

bool Animator::HasState(int layer, std::string_view stateName) const {
    return controller_ && controller_->FindState(layer, stateName) >= 0;
}

// A missing controller or a layer out of range gives the default info with its empty name, so
// IsName is false for it.
AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || layer >= LayerCount()) return info;
    const LayerState& current = layers_[layer];
    const AnimatorStateDefinition& state = controller_->State(layer, current.state);
    info.name = state.name;
    info.layer = layer;
    info.length = state.length;
    // Not wrapped: 3 seconds into a 2 second state gives 1.5. The division is sound because the
    // controller accepts positive lengths only.
    info.normalizedTime = current.time / state.length;
    info.speed = state.speed;
    info.loop = state.loop;
    return info;
}

void Animator::Play(std::string_view stateName, int layer, std::optional<float> normalizedTime) {
    if (!controller_) {
        Log::Warning(Describe() + ": Play('" + std::string(stateName) + "') without a controller");
        return;
    }
    if (layer < 0 || layer >= LayerCount()) {
        Log::Warning(Describe() + ": no layer " + std::to_string(layer));
        return;
    }
    const int state = controller_->FindState(layer, stateName);
    if (state < 0) {
        Log::Warning(Describe() + ": no state '" + std::string(stateName) + "' on layer " + std::to_string(layer));
        return;
    }
    // Asking for the state that already plays is no restart. Passing 0 explicitly restarts it and
    // raises the exit and enter events.
    if (state == layers_[layer].state && !normalizedTime) return;
    Enter(layer, state, normalizedTime.value_or(0.0f));
}

// Makes the switch and tells the listeners, but fires no clip events. Those at the start wait for
// StepLayer, which finds the entered flag set.
void Animator::Enter(int layer, int state, float normalizedTime) {
    LayerState& current = layers_[layer];
    const std::string exited = controller_->State(layer, current.state).name;
    const AnimatorStateDefinition& next = controller_->State(layer, state);
    // Also counts a switch from a state to itself, which the state index alone would not show.
    ++current.version;
    current.state = state;
    current.time = std::max(0.0f, normalizedTime) * next.length;
    current.entered = true;
    const std::string entered = next.name;  // a copy: handlers may replace the controller
    // Both events go out after the layer has changed, so a StateExited listener that asks for the
    // current state already gets the new one.
    stateExited_(layer, exited);
    stateEntered_(layer, entered);
}

// --- stepping -----------------------------------------------------------------------

void Animator::Advance(float deltaTime) {
    if (!controller_ || !IsActiveAndEnabled()) return;
    // A step of 0, from a paused clock or a speed of 0, still goes through the layers: transitions
    // on conditions are taken and events at the very start fire.
    const float step = std::isfinite(deltaTime) ? std::max(0.0f, deltaTime) * speed_ : 0.0f;
    const Ref<Animator> self(this);
    const std::uint32_t version = controllerVersion_;
    // Layers share the parameter values, so a trigger used up by layer 0 is already clear when
    // layer 1 is tested.
    for (int layer = 0; layer < LayerCount(); ++layer) {
        StepLayer(layer, step);
        if (!self || controllerVersion_ != version) return;  // destroyed or rebuilt by a listener
    }
}

bool Animator::Holds(const AnimatorController::Transition& transition, float from, float to, bool loop, bool entered,
                     float& switchAt) const {
    const auto& parameters = controller_->Definition().parameters;
    // All conditions must hold. An empty list passes, which leaves the exit time to decide.
    for (const AnimatorController::Condition& c : transition.conditions) {
        const Value& v = values_[c.parameter];
        if (!ConditionHolds(c, parameters[c.parameter].type, v.f, v.i, v.b)) return false;
    }
    if (!transition.hasExitTime) {
        // With no exit time the old state plays the whole step and the switch falls at its end,
        // leaving no time for the new state.
        switchAt = to;
        return true;
    }
    const float exit = transition.exitTime;
    if (!loop || exit >= 1.0f) {
        // Once the exit time has passed it stays open until the conditions hold.
        if (to < exit) return false;
        // Exit 0.8 with a step from 0.7 to 0.9 switches at 0.8. If the conditions first hold in a
        // step that starts at 1.2, it switches at 1.2 and the whole step goes to the next state.
        switchAt = std::max(from, exit);
        return true;
    }
    // Below 1 on a looping state: the exit time comes round in every loop.
    float point = std::floor(from - exit) + 1.0f + exit;
    // The formula finds the first exit point strictly after from: exit 0.25 and from 0.9 give
    // 1.25. A state just entered exactly on its exit point would then wait a full loop, so that
    // case counts from itself.
    if (entered && from == std::floor(from) + exit) point = from;
    if (point > to) return false;
    switchAt = point;
    return true;
}

// Both candidate lists are tested before any event goes out, so a parameter that a listener sets
// during this step counts for this layer from its next step.
void Animator::StepLayer(int layer, float deltaTime) {
    const std::shared_ptr<const AnimatorController> controller = controller_;  // kept alive through callbacks
    LayerState& current = layers_[layer];
    const AnimatorStateDefinition& state = controller->State(layer, current.state);
    const float length = state.length;
    const float from = current.time;
    const float to = from + deltaTime * state.speed;
    // Holds works in fractions of the length, as exit times are given, while FireEvents works in
    // seconds.
    const float fromNorm = from / length;
    const float toNorm = to / length;

    const AnimatorController::Transition* chosen = nullptr;
    float switchAt = toNorm;
    for (const auto& t : controller->AnyStateTransitions(layer)) {
        // Without this check an any-state transition whose bool stays true would restart its own
        // target on every step.
        if (t.target == current.state && !t.canTransitionToSelf) continue;
        if (Holds(t, fromNorm, toNorm, state.loop, current.entered, switchAt)) {
            chosen = &t;
            break;
        }
    }
    if (!chosen) {
        for (const auto& t : controller->Transitions(layer, current.state)) {
            if (Holds(t, fromNorm, toNorm, state.loop, current.entered, switchAt)) {
                chosen = &t;
                break;
            }
        }
    }

    const Ref<Animator> self(this);
    const std::uint32_t version = current.version;
    const std::uint32_t controllerVersion = controllerVersion_;
    auto overtaken = [&] {
        // The order of the tests matters: a destroyed animator has no members to read, and a
        // rebuilt one may have fewer layers than this index.
        return !self || controllerVersion_ != controllerVersion || layers_[layer].version != version;
    };
    // Events after the switch point belong to time the old state never plays, so the range ends
    // there.
    FireEvents(layer, state, from, chosen ? switchAt * length : to, current.entered);
    if (overtaken()) return;
    // Cleared only after the events have fired, since FireEvents needs the flag to include the
    // start.
    current.entered = false;
    current.time = to;
    if (!chosen) return;

    const auto& parameters = controller->Definition().parameters;
    for (const AnimatorController::Condition& c : chosen->conditions) {
        // Every trigger among the conditions is used up. This comes before Enter, so a trigger set
        // again by a StateEntered listener survives.
        if (parameters[c.parameter].type == AnimatorParameterType::Trigger) values_[c.parameter].b = false;
    }
    // Seconds of this step left after the switch point, in animator time.
    const float left = state.speed > 0.0f ? (toNorm - switchAt) * length / state.speed : 0.0f;
    Enter(layer, chosen->target, chosen->offset);
    // With no time left the entered flag stays set, and the new state's start events fire on the
    // next step.
    if (!self || controllerVersion_ != controllerVersion || left <= 0.0f) return;
    LayerState& next = layers_[layer];
    // Read back from the layer rather than from the chosen transition: a listener of Enter may
    // have called Play, and the remaining time then goes to that state.
    const AnimatorStateDefinition& nextState = controller->State(layer, next.state);
    const std::uint32_t nextVersion = next.version;
    const float start = next.time;
    const float end = start + left * nextState.speed;
    FireEvents(layer, nextState, start, end, true);
    if (!self || controllerVersion_ != controllerVersion || layers_[layer].version != nextVersion) return;
    next.time = end;
    next.entered = false;
}

// Takes a range in seconds that may span several loops. The caller must keep the controller alive,
// because state points into it while listeners run.
void Animator::FireEvents(int layer, const AnimatorStateDefinition& state, float from, float to, bool includeStart) {
    if (state.events.empty() || to < from) return;
    // The start is left out and the end included, so two steps that meet at 0.5 fire an event at
    // 0.5 once, in the first. Only a state just entered includes its start.
    auto due = [&](float at) { return (at > from || (includeStart && at >= from)) && at <= to; };
    const Ref<Animator> self(this);
    auto fire = [&](const AnimatorClipEvent& clip) {
        AnimationEvent event{clip.name, clip.stringParameter, clip.floatParameter, clip.intParameter,
                             state.name, layer, clip.time};
        Deliver(event);
        // Only the animator's destruction ends the round; after a mere switch of state the
        // remaining events of this range are still delivered.
        return static_cast<bool>(self);
    };
    if (!state.loop) {
        for (const AnimatorClipEvent& clip : state.events) {
            if (due(clip.time) && !fire(clip)) return;
        }
        return;
    }
    const float length = state.length;
    const int lastLoop = static_cast<int>(std::floor(to / length));
    // One loop earlier than from, because an event placed at the full length of loop 0 falls on
    // the same moment as the start of loop 1.
    const int firstLoop = std::max(static_cast<int>(std::floor(from / length)) - 1, lastLoop - MAX_EVENT_LOOPS);
    for (int loop = std::max(firstLoop, 0); loop <= lastLoop; ++loop) {
        for (const AnimatorClipEvent& clip : state.events) {
            // Length 2, an event at 0.5 and a step from 1.9 to 2.6: loop 0 gives 0.5, which is
            // past, and loop 1 gives 2.5, which fires.
            if (due(static_cast<float>(loop) * length + clip.time) && !fire(clip)) return;
        }
    }
}

// ClipEvents listeners come first. Receivers are gathered after them, so a component that a
// listener adds still gets this event, while one added by a receiver does not.
void Animator::Deliver(const AnimationEvent& event) {
    const Ref<Animator> self(this);
    clipEvents_(event);
    if (!self) return;
    // Refs: a receiver may destroy other components of the object.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : GetGameObject().Components()) {
        if (dynamic_cast<AnimationEventReceiver*>(component.get())) receivers.emplace_back(component.get());
    }
    for (const Ref<Component>& receiver : receivers) {
        // A receiver destroyed in the meantime leaves an empty Ref; the cast of null gives null
        // and it is skipped.
        if (auto* r = dynamic_cast<AnimationEventReceiver*>(receiver.Get())) r->OnAnimationEvent(event);
        if (!self) return;
    }
}

}  // namespace engine
