// PlaceholderLook: how a thing is drawn while there is no art for it: a shape with a
// fill colour, a size, an optional outline and an optional label, all from data.
//
//   {"shape": "RoundedRectangle", "color": "#FFD24DFF", "size": [1.6, 1.0],
//    "cornerRadius": 0.2, "outline": {"color": "#5A3C1E", "width": 0.05},
//    "pivot": [0.5, 0.0], "label": {"text": "Egg", "size": 0.3, "color": "#000000", "bold": true}}
//   {"drawing": "drawings/icons/close", "size": [1, 1]}      // assets/drawings/icons/close.svg
//   {"drawing": "drawings/rooms/wall", "size": [240, 6.4], "tile": [8, 6.4]}
//
//   std::string error;
//   auto look = PlaceholderLook::FromJson(json, &error);     // nullopt + error when bad
//   auto egg = PlaceholderLook::Load("looks/egg");           // assets/looks/egg.json
//
// Every key is optional; sizes are in the renderer's local units (world units for
// sprites, pixels for UI). Colours are HTML colours (#RGB, #RRGGBB, #RRGGBBAA or a name).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class VectorDrawing;

struct PlaceholderLabel {
    std::string text;
    float size = 0.3f;
    Color color = Color::Black();
    bool bold = false;
};

struct PlaceholderLook {
    Shape shape = Shape::Rectangle;
    Color color = Color::White();
    Vector2 size{1.0f, 1.0f};
    Vector2 pivot{0.5f, 0.5f};
    float cornerRadius = 0.0f;
    Color outlineColor = Color::Clear();
    float outlineWidth = 0.0f;
    PlaceholderLabel label;
    // An SVG drawing painted over the rectangle in place of the shape, tinted by `color`
    // (white draws it as it is). The shape stays the fallback while the drawing cannot
    // be rendered.
    const VectorDrawing* drawing = nullptr;
    // With a drawing on a sprite: the size of one copy of it; the rectangle is filled with
    // copies side by side (stretched a little so that a whole number fits), as a wall or a
    // floor is. Zero: one copy over the whole rectangle.
    Vector2 tile{0.0f, 0.0f};

    static std::optional<PlaceholderLook> FromJson(const nlohmann::json& json, std::string* error = nullptr);
    nlohmann::json ToJson() const;
    // From a data asset by resource path; nullopt (logged) when missing or malformed.
    static std::optional<PlaceholderLook> Load(std::string_view path);
};

// "Rectangle", "Ellipse", ...: the value names of Shape.
const char* ShapeName(Shape shape);
std::optional<Shape> ShapeFromName(std::string_view name);

}  // namespace engine
