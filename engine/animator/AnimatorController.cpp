/*
 * Turns a JSON description or a ready definition into an immutable controller that animators can
 * share. Load and Parse obtain the JSON and pass it to FromJson, where Reader checks its shape and
 * fills a definition; Create then has Resolve check the meaning, replace names by indexes and sort
 * the events. Animator steps on those indexes and divides by state lengths without testing them
 * again, so the checks in Resolve are what it relies on. The first problem found stops the work
 * and gives a null controller with a message.
 */
#include "engine/animator/AnimatorController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

using nlohmann::json;

// The same words the JSON uses for "type", so that messages speak the language of the data.
const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

// Keeps out pairs that ConditionHolds can't evaluate sensibly: equality reads only the integer
// slot, so it is for Int alone, and a trigger can only be tested for being set.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using M = AnimatorConditionMode;
    switch (type) {
        case AnimatorParameterType::Trigger: return mode == M::If;
        case AnimatorParameterType::Bool: return mode == M::If || mode == M::IfNot;
        case AnimatorParameterType::Float: return mode == M::Greater || mode == M::Less;
        case AnimatorParameterType::Int: return mode != M::If && mode != M::IfNot;
    }
    return false;
}

std::string Quote(std::string_view text) { return "'" + std::string(text) + "'"; }

// --- JSON reading: every problem names where it is ("layers[0].states[2].length") ---

class Reader {
public:
    // Holds the first problem only. Once it is set, the readers return false up the whole chain.
    std::string error;

    // Always returns false, so a reader can report and leave in one return statement.
    bool Fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = where + ": " + what;
        return false;
    }

    // An explicit null counts as missing. Callers make sure first that they hold an object.
    const json* Field(const json& object, const char* key) {
        auto it = object.find(key);
        return it == object.end() || it->is_null() ? nullptr : &*it;
    }

    bool String(const json& object, const char* key, const std::string& where, std::string& out, bool required) {
        const json* value = Field(object, key);
        // An optional text that is missing leaves out untouched, so whatever the caller put there
        // serves as the default.
        if (!value) return !required || Fail(where + "." + key, "missing");
        if (!value->is_string()) return Fail(where + "." + key, "expected text");
        out = value->get<std::string>();
        return true;
    }

    // A number or (for bool) true/false, left as it is when missing.
    template <typename T>
    bool Scalar(const json& object, const char* key, const std::string& where, T& out) {
        const json* value = Field(object, key);
        if (!value) return true;
        constexpr bool IS_BOOL = std::is_same_v<T, bool>;
        // Strict about kind: true is no number and 1 is no bool. Any number passes for an int
        // field, though, and a fraction is cut off, so 2.7 reads as 2.
        if (IS_BOOL ? !value->is_boolean() : !value->is_number()) {
            return Fail(where + "." + key, IS_BOOL ? "expected true or false" : "expected a number");
        }
        out = value->get<T>();
        return true;
    }

    // Calls fn(element, where) for each element of an optional array.
    template <typename Fn>
    bool Each(const json& object, const char* key, const std::string& where, Fn&& fn) {
        const json* value = Field(object, key);
        if (!value) return true;
        if (!value->is_array()) return Fail(where + "." + key, "expected a list");
        for (std::size_t i = 0; i < value->size(); ++i) {
            // The path grows with the nesting, for example "controller.layers[0].states[2]", and
            // ends up in the error text.
            if (!fn((*value)[i], where + "." + key + "[" + std::to_string(i) + "]")) return false;
        }
        return true;
    }

    bool Parameter(const json& item, const std::string& where, AnimatorParameter& out) {
        if (!item.is_object()) return Fail(where, "expected an object");
        // A parameter without a type is a trigger, because String leaves this value alone when the
        // field is missing.
        std::string type = "trigger";
        if (!String(item, "name", where, out.name, true) || !String(item, "type", where, type, false)) return false;
        if (type == "float") {
            out.type = AnimatorParameterType::Float;
            // Only the default slot of the parameter's own type is read; the other two keep their
            // initial values.
            return Scalar(item, "default", where, out.defaultFloat);
        }
        if (type == "int") {
            out.type = AnimatorParameterType::Int;
            return Scalar(item, "default", where, out.defaultInt);
        }
        if (type == "bool") {
            out.type = AnimatorParameterType::Bool;
            return Scalar(item, "default", where, out.defaultBool);
        }
        if (type == "trigger") {
            // A trigger always starts unset: a "default" given for it is not read.
            out.type = AnimatorParameterType::Trigger;
            return true;
        }
        return Fail(where + ".type", "expected float, int, bool or trigger, not " + Quote(type));
    }

    // Accepts "Name", "!Name" and "Name op number" with <, >, == or !=. Whether the parameter
    // exists and suits the comparison is left to Resolve.
    bool Condition(const json& item, const std::string& where, AnimatorCondition& out) {
        if (!item.is_string()) return Fail(where, "expected a condition text such as \"Speed > 0.5\"");
        const std::string text = item.get<std::string>();
        auto trim = [](std::string_view s) {
            const auto first = s.find_first_not_of(" \t");
            if (first == std::string_view::npos) return std::string_view{};
            return s.substr(first, s.find_last_not_of(" \t") - first + 1);
        };
        std::string_view rest = trim(text);
        // A leading ! means "not set" only if no other operator follows. Text such as "!Speed > 1"
        // goes on to the comparison branch and is refused there.
        if (!rest.empty() && rest.front() == '!' && rest.find_first_of("<>=", 1) == std::string_view::npos &&
            rest.find('!', 1) == std::string_view::npos) {
            out.mode = AnimatorConditionMode::IfNot;
            out.parameter = std::string(trim(rest.substr(1)));
            return !out.parameter.empty() || Fail(where, "no parameter name in " + Quote(text));
        }
        const auto op = rest.find_first_of("<>=!");
        if (op == std::string_view::npos) {
            out.mode = AnimatorConditionMode::If;
            // The whole trimmed text is the name, so spaces inside it are kept.
            out.parameter = std::string(rest);
            return !out.parameter.empty() || Fail(where, "empty condition");
        }
        // In "Speed > 0.5" the operator is at index 6, the name is "Speed" and the number text is
        // " 0.5", trimmed before it is parsed.
        out.parameter = std::string(trim(rest.substr(0, op)));
        std::string_view number = rest.substr(op + 1);
        const char c = rest[op];
        if (c == '<' || c == '>') {
            out.mode = c == '<' ? AnimatorConditionMode::Less : AnimatorConditionMode::Greater;
        } else if (!number.empty() && number.front() == '=') {
            out.mode = c == '=' ? AnimatorConditionMode::Equals : AnimatorConditionMode::NotEqual;
            number.remove_prefix(1);
        } else {
            return Fail(where, "unknown comparison in " + Quote(text) + " (use <, >, == or !=)");
        }
        number = trim(number);
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), out.threshold);
        // The number must use up all the text. That also refuses ">=" and "<=": the = is still in
        // front of the number, where from_chars can't read it.
        if (out.parameter.empty() || ec != std::errc{} || end != number.data() + number.size()) {
            return Fail(where, "expected a parameter, a comparison and a number in " + Quote(text));
        }
        return true;
    }

    // Reads the target and parameters as names. They can't be looked up yet, as the target may be
    // a state further down the list.
    bool Transition(const json& item, const std::string& where, AnimatorTransitionDefinition& out) {
        if (!item.is_object()) return Fail(where, "expected an object");
        if (!String(item, "to", where, out.to, true)) return false;
        // Presence decides, not the value, so an exit time of 0 counts as one.
        out.hasExitTime = Field(item, "exitTime") != nullptr;
        return Scalar(item, "exitTime", where, out.exitTime) && Scalar(item, "offset", where, out.offset) &&
               Scalar(item, "toSelf", where, out.canTransitionToSelf) &&
               Each(item, "when", where, [&](const json& c, const std::string& at) {
                   // The condition is built in place inside the list. If reading it fails, a
                   // partly filled entry stays behind, which does no harm because FromJson drops
                   // the whole definition.
                   return Condition(c, at, out.conditions.emplace_back());
               });
    }

    // Only the name is required. The time is checked against the state's length in Resolve, when
    // both are known.
    bool Event(const json& item, const std::string& where, AnimatorClipEvent& out) {
        if (!item.is_object()) return Fail(where, "expected an object");
        return String(item, "name", where, out.name, true) && Scalar(item, "time", where, out.time) &&
               String(item, "string", where, out.stringParameter, false) &&
               Scalar(item, "float", where, out.floatParameter) && Scalar(item, "int", where, out.intParameter);
    }

    // Fields left out keep the defaults of AnimatorStateDefinition, and ranges are not looked at
    // here.
    bool State(const json& item, const std::string& where, AnimatorStateDefinition& out) {
        if (!item.is_object()) return Fail(where, "expected an object");
        return String(item, "name", where, out.name, true) && Scalar(item, "length", where, out.length) &&
               Scalar(item, "loop", where, out.loop) && Scalar(item, "speed", where, out.speed) &&
               Each(item, "events", where,
                    [&](const json& e, const std::string& at) { return Event(e, at, out.events.emplace_back()); }) &&
               Each(item, "transitions", where, [&](const json& t, const std::string& at) {
                   return Transition(t, at, out.transitions.emplace_back());
               });
    }

    // Both the name and the default state may be missing: Resolve makes up a name, and without a
    // default state it leaves the resolved index as it was initialised.
    bool Layer(const json& item, const std::string& where, AnimatorLayerDefinition& out) {
        if (!item.is_object()) return Fail(where, "expected an object");
        return String(item, "name", where, out.name, false) && String(item, "default", where, out.defaultState, false) &&
               Each(item, "states", where,
                    [&](const json& s, const std::string& at) { return State(s, at, out.states.emplace_back()); }) &&
               Each(item, "anyState", where, [&](const json& t, const std::string& at) {
                   return Transition(t, at, out.anyStateTransitions.emplace_back());
               });
    }

    // Accepts two layouts: a list of layers, or a single layer written straight into the root.
    bool Controller(const json& root, AnimatorControllerDefinition& out) {
        if (!root.is_object()) return Fail("controller", "expected an object");
        if (!String(root, "name", "controller", out.name, false) ||
            !Each(root, "parameters", "controller", [&](const json& p, const std::string& at) {
                return Parameter(p, at, out.parameters.emplace_back());
            })) {
            return false;
        }
        // The short form applies only when "layers" is absent; if both are present, the root's
        // "states" are not read.
        if (!Field(root, "layers") && Field(root, "states")) {
            AnimatorLayerDefinition& layer = out.layers.emplace_back();
            layer.name = "Base";
            // The root is read as the layer, so its "default" and "anyState" apply, and its
            // "name", if given, replaces "Base" as the layer's name too.
            return Layer(root, "controller", layer);
        }
        // With neither "layers" nor "states" this succeeds with an empty list, and Resolve reports
        // it as "no layers".
        return Each(root, "layers", "controller",
                    [&](const json& l, const std::string& at) { return Layer(l, at, out.layers.emplace_back()); });
    }
};

}  // namespace

// Takes a definition built in code or read from JSON through the same checks. On failure it
// returns null and fills error if one was passed; on success error is not written.
std::shared_ptr<const AnimatorController> AnimatorController::Create(AnimatorControllerDefinition definition,
                                                                     std::string* error) {
    std::shared_ptr<AnimatorController> controller(new AnimatorController());
    // Moved in before resolving, because Resolve names layers and sorts events in the stored copy.
    controller->definition_ = std::move(definition);
    std::string problem;
    if (!controller->Resolve(problem)) {
        if (error) *error = "animator controller " + Quote(controller->definition_.name) + ": " + problem;
        return nullptr;
    }
    return controller;
}

// Shape errors come from Reader with a path into the JSON, errors of meaning from Create with the
// names of layer and state.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& json, std::string* error) {
    Reader reader;
    AnimatorControllerDefinition definition;
    if (!reader.Controller(json, definition)) {
        if (error) *error = "animator controller: " + reader.error;
        return nullptr;
    }
    return Create(std::move(definition), error);
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text, std::string* error) {
    // The last argument turns exceptions off, so bad text comes back as a discarded value.
    const json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        if (error) *error = "animator controller: the text is not JSON";
        return nullptr;
    }
    return FromJson(parsed, error);
}

// Reports through the log instead of an error string. The null it returns on failure can go to
// Animator::SetController, which then has nothing to step.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
    const std::optional<json> parsed = Resources::LoadJson(path);
    if (!parsed) {
        Log::Error("animator controller " + Quote(path) + " could not be loaded");
        return nullptr;
    }
    std::string error;
    auto controller = FromJson(*parsed, &error);
    if (!controller) Log::Error(std::string(path) + ": " + error);
    return controller;
}

// The index is the place in the definition's list, which Animator uses for its values too. An
// unknown name gives -1.
int AnimatorController::FindParameter(std::string_view name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? -1 : it->second;
}

// The index holds only within its layer, since two layers may use the same state name.
int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= LayerCount()) return -1;
    const auto& states = layers_[layer].states;
    auto it = states.find(name);
    return it == states.end() ? -1 : it->second;
}

// Appends to parameters_ and layers_, so it must run once, on a fresh controller. After a failure
// these are half filled, and Create discards the object.
bool AnimatorController::Resolve(std::string& error) {
    auto fail = [&](std::string text) {
        error = std::move(text);
        return false;
    };
    // Parameters come first, because the conditions of every layer look them up by name.
    for (std::size_t i = 0; i < definition_.parameters.size(); ++i) {
        const AnimatorParameter& p = definition_.parameters[i];
        if (p.name.empty()) return fail("a parameter has no name");
        // emplace refuses a name already present, which shows a duplicate without a separate
        // search.
        if (!parameters_.emplace(p.name, static_cast<int>(i)).second) return fail("two parameters named " + Quote(p.name));
    }
    if (definition_.layers.empty()) return fail("no layers");

    for (std::size_t li = 0; li < definition_.layers.size(); ++li) {
        AnimatorLayerDefinition& layer = definition_.layers[li];
        // Layers without a name are numbered from 0, so messages can still point at them.
        if (layer.name.empty()) layer.name = "Layer " + std::to_string(li);
        const std::string inLayer = "layer " + Quote(layer.name) + ": ";
        if (layer.states.empty()) return fail(inLayer + "no states");
        ResolvedLayer& resolved = layers_.emplace_back();
        // First pass over the states: all names must be known before any transition is resolved,
        // since one may lead to a later state.
        for (std::size_t si = 0; si < layer.states.size(); ++si) {
            AnimatorStateDefinition& state = layer.states[si];
            const std::string where = inLayer + "state " + Quote(state.name) + ": ";
            if (state.name.empty()) return fail(inLayer + "a state has no name");
            if (!resolved.states.emplace(state.name, static_cast<int>(si)).second) {
                return fail(inLayer + "two states named " + Quote(state.name));
            }
            // Animator divides by the length to get normalized time, so 0 must never get through.
            if (!std::isfinite(state.length) || state.length <= 0.0f) return fail(where + "length must be positive");
            // A speed of 0 is allowed and holds the state still; it can then be left through
            // conditions.
            if (!std::isfinite(state.speed) || state.speed < 0.0f) return fail(where + "speed must not be negative");
            for (const AnimatorClipEvent& event : state.events) {
                // Written as a negated range so that NaN fails as well. An event exactly at the
                // end of the state is accepted.
                if (!(event.time >= 0.0f && event.time <= state.length)) {
                    return fail(where + "event " + Quote(event.name) + " lies outside the state's length");
                }
            }
            // FireEvents walks the list in order, so events written at 0.4 and 0.1 must become 0.1
            // and 0.4. The stable sort keeps events of equal time in their written order.
            std::stable_sort(state.events.begin(), state.events.end(),
                             [](const AnimatorClipEvent& a, const AnimatorClipEvent& b) { return a.time < b.time; });
        }
        if (!layer.defaultState.empty()) {
            auto it = resolved.states.find(layer.defaultState);
            if (it == resolved.states.end()) return fail(inLayer + "default state " + Quote(layer.defaultState) + " does not exist");
            resolved.defaultState = it->second;
        }

        // Shared by the states' own transitions and the any-state ones; from serves only the
        // message. Targets are looked up in this layer, so a transition can't cross into another.
        auto resolveTransition = [&](const AnimatorTransitionDefinition& t, const std::string& from,
                                     Transition& out) {
            const std::string where = inLayer + "transition from " + from + " to " + Quote(t.to) + ": ";
            auto target = resolved.states.find(t.to);
            if (target == resolved.states.end()) return fail(where + "no such state");
            // With neither, the transition would hold on every step and the state would be left at
            // once.
            if (t.conditions.empty() && !t.hasExitTime) return fail(where + "needs conditions or an exit time");
            // Values above 1 are allowed: 2.5 means two and a half lengths into the state.
            if (t.hasExitTime && !(t.exitTime >= 0.0f)) return fail(where + "exit time must not be negative");
            if (!(t.offset >= 0.0f && t.offset <= 1.0f)) return fail(where + "offset must lie in 0..1");
            out = {target->second, {}, t.hasExitTime, t.exitTime, t.offset, t.canTransitionToSelf};
            for (const AnimatorCondition& c : t.conditions) {
                const int parameter = FindParameter(c.parameter);
                if (parameter < 0) return fail(where + "no parameter named " + Quote(c.parameter));
                const AnimatorParameterType type = definition_.parameters[parameter].type;
                if (!ModeFits(c.mode, type)) {
                    return fail(where + "the condition on " + Quote(c.parameter) + " does not fit a " + TypeName(type));
                }
                // Stores the index in place of the name, so stepping needs no lookup by text.
                out.conditions.push_back({parameter, c.mode, c.threshold});
            }
            return true;
        };
        // One list per state, even if empty, so that a state's index also finds its transitions.
        resolved.transitions.resize(layer.states.size());
        for (std::size_t si = 0; si < layer.states.size(); ++si) {
            // The written order is kept, and it is the priority: StepLayer takes the first
            // transition that holds.
            for (const AnimatorTransitionDefinition& t : layer.states[si].transitions) {
                if (!resolveTransition(t, Quote(layer.states[si].name), resolved.transitions[si].emplace_back())) {
                    return false;
                }
            }
        }
        for (const AnimatorTransitionDefinition& t : layer.anyStateTransitions) {
            if (!resolveTransition(t, "any state", resolved.anyState.emplace_back())) return false;
        }
    }
    return true;
}

}  // namespace engine
