/*
 * Translates between shape names and LookShape values through one table, scanned in both
 * directions, so a new shape needs a single entry.
 */
#include "engine/skeleton/AttachmentLook.h"

#include <array>
#include <utility>

namespace engine {

namespace {

constexpr std::array<std::pair<std::string_view, LookShape>, 5> SHAPE_NAMES{{
    {"rectangle", LookShape::Rectangle},
    {"rounded", LookShape::RoundedRectangle},
    {"ellipse", LookShape::Ellipse},
    {"triangle", LookShape::Triangle},
    {"capsule", LookShape::Capsule},
}};

}  // namespace

std::optional<LookShape> LookShapeFromName(std::string_view name) {
    for (const auto& [text, shape] : SHAPE_NAMES) {
        if (text == name) return shape;
    }
    return std::nullopt;
}

const char* LookShapeName(LookShape shape) {
    for (const auto& [text, value] : SHAPE_NAMES) {
        // Returning data() as a C string works because each view spans a whole string literal,
        // which ends in a null.
        if (value == shape) return text.data();
    }
    return "rectangle";
}

}  // namespace engine
