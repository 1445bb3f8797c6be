// AttachmentLook: how a skeleton attachment is drawn: a flat shape of one colour, or an
// SVG drawing (VectorDrawing.h), sized and placed in its bone's space.
//
//   AttachmentLook look{.shape = LookShape::Ellipse, .color = Color::Yellow(), .size = {1, 0.6f}};
//   std::optional<LookShape> s = LookShapeFromName("capsule");
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class VectorDrawing;

enum class LookShape { Rectangle, RoundedRectangle, Ellipse, Triangle, Capsule };

// "rectangle", "rounded", "ellipse", "triangle", "capsule"; nullopt for anything else.
std::optional<LookShape> LookShapeFromName(std::string_view name);
const char* LookShapeName(LookShape shape);

struct AttachmentLook {
    LookShape shape = LookShape::Rectangle;
    Color color = Color::White();
    Vector2 size{1.0f, 1.0f};    // world units, before bone scale
    Vector2 offset{0.0f, 0.0f};  // centre in the bone's space
    float rotation = 0.0f;       // degrees, counter-clockwise, about the centre
    std::string label;           // optional text drawn on the shape
    // An SVG drawing over the look's rectangle in place of the shape, tinted by `color`.
    const VectorDrawing* drawing = nullptr;

    friend bool operator==(const AttachmentLook&, const AttachmentLook&) = default;
};

}  // namespace engine
