/*
 * Left clicks and scripted presses share one path, so both pass the same checks before onClick is
 * raised.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    Press();
}

bool Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    onClick();
    return true;
}

}  // namespace engine::ui
