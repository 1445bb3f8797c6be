/*
 * Builds the raw events that back ends, scripts and tests post. Each function names just the
 * fields that matter for its kind of event and leaves the rest at the defaults in the struct, so a
 * reader must look at the type first.
 */
#include "engine/input/InputEvent.h"

#include <utility>

namespace engine {

InputEvent InputEvent::FingerDown(std::int64_t device, Vector2 position, float pressure) {
    return {.type = Type::FingerDown, .device = device, .position = position, .pressure = pressure};
}

InputEvent InputEvent::FingerMove(std::int64_t device, Vector2 position, float pressure) {
    return {.type = Type::FingerMove, .device = device, .position = position, .pressure = pressure};
}

InputEvent InputEvent::FingerUp(std::int64_t device, Vector2 position) {
    return {.type = Type::FingerUp, .device = device, .position = position};
}

InputEvent InputEvent::FingerCancel(std::int64_t device) { return {.type = Type::FingerCancel, .device = device}; }

InputEvent InputEvent::MouseMove(Vector2 position, bool fromTouch) {
    return {.type = Type::MouseMove, .position = position, .fromTouch = fromTouch};
}

InputEvent InputEvent::MouseButton(int button, bool down, Vector2 position, bool fromTouch) {
    // Designated initializers must follow the order in which the struct declares its fields, so
    // reordering the fields there breaks these lines.
    return {.type = Type::MouseButton, .position = position, .button = button, .down = down, .fromTouch = fromTouch};
}

InputEvent InputEvent::MouseScroll(Vector2 delta) { return {.type = Type::MouseScroll, .delta = delta}; }

// The name is stored as given: callers pass it in lower case already.
InputEvent InputEvent::Key(std::string name, bool down, bool repeat) {
    return {.type = Type::Key, .down = down, .repeat = repeat, .text = std::move(name)};
}

InputEvent InputEvent::Text(std::string utf8) { return {.type = Type::Text, .text = std::move(utf8)}; }

InputEvent InputEvent::CancelAll() { return {.type = Type::CancelAll}; }

}  // namespace engine
