// AnimatorController: the parameters, states and transitions that an Animator plays, made
// in code from the definition structs or read from a JSON data asset.
//
//   auto button = AnimatorController::Load("data/animators/button");   // assets/.../button.json
//   animator->SetController(button);
//
//   AnimatorControllerDefinition def;                                   // the same in code
//   def.parameters = {{.name = "Clicked", .type = AnimatorParameterType::Trigger}};
//   def.layers = {{.name = "Base", .states = {{.name = "Idle", .length = 1, .loop = true,
//       .transitions = {{.to = "Pressed", .conditions = {{.parameter = "Clicked"}}}}},
//       {.name = "Pressed", .length = 0.3f, .transitions = {{.to = "Idle", .hasExitTime = true}}}}}};
//   std::string error;
//   auto controller = AnimatorController::Create(def, &error);          // null + error if wrong
//
// The JSON form (every key but the names optional):
//   {
//     "parameters": [{"name": "Clicked", "type": "trigger"},
//                    {"name": "Working", "type": "bool", "default": true},
//                    {"name": "Speed", "type": "float", "default": 0.5},
//                    {"name": "Stage", "type": "int", "default": 0}],
//     "layers": [{
//       "name": "Base",
//       "default": "Idle",                                // else the first state
//       "states": [
//         {"name": "Idle", "length": 1.0, "loop": true, "speed": 1.0,
//          "events": [{"time": 0.5, "name": "Step", "string": "left", "float": 1, "int": 2}],
//          "transitions": [
//            {"to": "Pressed", "when": ["Clicked"]},
//            {"to": "Run", "when": ["Speed > 0.1", "!Working"]},
//            {"to": "Rest", "exitTime": 0.75, "offset": 0}]},
//         {"name": "Pressed", "length": 0.3, "transitions": [{"to": "Idle", "exitTime": 1}]}],
//       "anyState": [{"to": "Pressed", "when": ["Clicked"], "toSelf": false}]
//     }]
//   }
// A document with "states" at the top and no "layers" is one layer named "Base".
// Conditions: "Name" (a trigger is set, or a bool is true), "!Name" (a bool is false),
// "Name > 0.5" and "Name < 0.5" (float or int), "Name == 2" and "Name != 2" (int).
// Times: "length" in seconds (1 when left out), event "time" in seconds into the state,
// "exitTime" and "offset" as fractions of the length (an exitTime below 1 on a looping
// state comes round every loop). A transition needs conditions, an exit time or both.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If: trigger set or bool true. IfNot: bool false. The rest compare with threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransitionDefinition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;    // fraction of the state's length
    float offset = 0.0f;      // where the next state starts, as a fraction of its length
    bool canTransitionToSelf = true;  // any-state transitions only
};

// A named moment of a state, delivered to the animator's listeners once per pass.
struct AnimatorClipEvent {
    float time = 0.0f;  // seconds into the state
    std::string name;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
};

struct AnimatorStateDefinition {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimatorClipEvent> events;
    std::vector<AnimatorTransitionDefinition> transitions;
};

struct AnimatorLayerDefinition {
    std::string name;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorStateDefinition> states;
    std::vector<AnimatorTransitionDefinition> anyStateTransitions;
};

struct AnimatorControllerDefinition {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayerDefinition> layers;
};

class AnimatorController {
public:
    // A transition with its names turned into indices.
    struct Condition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int target;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
        float offset;
        bool canTransitionToSelf;
    };

    // Checks everything; on failure null, with the reason in error (layer, state, what).
    static std::shared_ptr<const AnimatorController> Create(AnimatorControllerDefinition definition,
                                                            std::string* error = nullptr);
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& json, std::string* error = nullptr);
    static std::shared_ptr<const AnimatorController> Parse(std::string_view text, std::string* error = nullptr);
    // A JSON data asset by resource path; problems are logged with the path.
    static std::shared_ptr<const AnimatorController> Load(std::string_view path);

    const AnimatorControllerDefinition& Definition() const { return definition_; }
    int LayerCount() const { return static_cast<int>(definition_.layers.size()); }
    const AnimatorStateDefinition& State(int layer, int state) const { return definition_.layers[layer].states[state]; }
    // -1 when missing.
    int FindParameter(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;
    int DefaultState(int layer) const { return layers_[layer].defaultState; }
    const std::vector<Transition>& Transitions(int layer, int state) const { return layers_[layer].transitions[state]; }
    const std::vector<Transition>& AnyStateTransitions(int layer) const { return layers_[layer].anyState; }

private:
    struct ResolvedLayer {
        int defaultState = 0;
        std::map<std::string, int, std::less<>> states;
        std::vector<std::vector<Transition>> transitions;  // per state
        std::vector<Transition> anyState;
    };

    AnimatorController() = default;
    bool Resolve(std::string& error);

    AnimatorControllerDefinition definition_;
    std::map<std::string, int, std::less<>> parameters_;
    std::vector<ResolvedLayer> layers_;
};

}  // namespace engine
