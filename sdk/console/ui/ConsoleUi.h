// ConsoleUi: builds the developer console's widgets from data. A node of a layout asset
// names one object and says what it has; the console's prefab builders build the tree,
// then find the parts they wire by name.
//
//   {"name": "Copy", "rect": {"anchor_min": [1, 0], "anchor_max": [1, 0], "pivot": [1, 0],
//                             "position": [-4, 4], "size": [80, 30]},
//    "look": {"shape": "RoundedRectangle", "color": "#DDDDDD", "cornerRadius": 6},
//    "button": true,
//    "children": [{"name": "Text", "rect": {"stretch": true},
//                  "text": {"text": "Copy", "font_size": 14, "color": "#000", "align": "center"}}]}
//
//   engine::GameObject* row = ConsoleUi::Build(ConsoleUi::Asset("console/rows")["log_entry"], parent);
//   auto* copy = ConsoleUi::Part<engine::ui::Button>(*row, "Copy");
//
// Keys of a node (all optional but "name"): "rect" (anchors, pivot, position, size, or
// "stretch" with "offset_min"/"offset_max"), "look" (a PlaceholderLook drawn by an
// Image), "raycast" (false: the image lets touches through), "text", "button", "input"
// (a text field shown by its children "Text" and "Placeholder"; with "masked": true it
// shows "*"s), "layout" (vertical,
// horizontal or grid), "fit" ("vertical"/"horizontal"/"both": sized to the children),
// "element" (layout sizes), "scroll" (a vertical or horizontal scroll view whose child
// "Content" scrolls, clipped), "mask", "canvas" (a nested canvas with its own sorting
// order), "active" and "children".
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace Wrenfield::Utils::Debug::Console {

class ConsoleUi {
public:
    // A layout asset of the console (assets/<path>.json); an empty object, logged, when
    // it is missing, so a broken asset gives empty widgets rather than a crash.
    static const nlohmann::json& Asset(std::string_view path);
    // The node at `pointer` ("/window/header") of an asset; an empty object when absent.
    static const nlohmann::json& Node(std::string_view path, std::string_view pointer);

    static engine::GameObject* Build(const nlohmann::json& node, engine::Transform* parent);
    // Adds what the node describes to an existing object and builds its children.
    static void Apply(const nlohmann::json& node, engine::GameObject& object);

    // The first object of that name at or below `root` (inactive ones included).
    static engine::GameObject* Find(engine::GameObject& root, std::string_view name);
    template <typename T>
    static T* Part(engine::GameObject& root, std::string_view name) {
        engine::GameObject* found = Find(root, name);
        return found ? found->GetComponent<T>() : nullptr;
    }

    static engine::Color ColorOf(const nlohmann::json& value, const engine::Color& fallback);
    static std::string TextOf(const nlohmann::json& node, std::string_view key, std::string_view fallback = {});
    static float NumberOf(const nlohmann::json& node, std::string_view key, float fallback);
};

}  // namespace Wrenfield::Utils::Debug::Console
