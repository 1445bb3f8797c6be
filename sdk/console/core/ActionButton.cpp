#include "sdk/console/core/ActionButton.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Wrenfield::Utils::Debug::Console {

void ActionButton::Start() {
    if (!rect_transform) rect_transform = &engine::ui::RectOf(GetGameObject());
    engine::ui::Canvas::ForceUpdateCanvases();
    screenRect = rect_transform->WorldRect();
    ActionCounted = 0;
}

void ActionButton::Update() {
    engine::Vector2 point;
    if (PrimaryPressed(point)) Press(point);
}

void ActionButton::Press(const engine::Vector2& screenPoint) {
    if (screenRect.Contains(screenPoint)) {
        ++ActionCounted;
    } else {
        ActionCounted = 0;
    }
}

bool ActionButton::PrimaryPressed(engine::Vector2& screenPoint) {
    // The first finger and the mouse stand in for each other, so the mouse's left button
    // sees both a click and the first touch.
    if (!engine::Input::GetMouseButtonDown(0)) return false;
    const engine::Vector3 mouse = engine::Input::MousePosition();
    screenPoint = {mouse.x, mouse.y};
    return true;
}

}  // namespace Wrenfield::Utils::Debug::Console
