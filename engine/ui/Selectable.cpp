/*
 * Turns pointer events and the interactable flag into one selection state and tints the target
 * graphic to match. The handlers and setters change the flags and then call UpdateVisuals, which
 * works out the state afresh and stores none.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

void Selectable::Awake() {
    // A graphic set before Awake is kept, even a null one, because targetSet_ records the call and
    // not the pointer.
    if (!targetSet_) target_ = GetGameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() { UpdateVisuals(); }

// Clears pointer state so the control doesn't come back pressed or highlighted, and takes its tint
// off the graphic.
void Selectable::OnDisable() {
    pressed_ = false;
    hovered_ = false;
    if (Graphic* g = TargetGraphic()) g->SetStateTint(Color::White());
}

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    if (!value) pressed_ = false;
    UpdateVisuals();
}

bool Selectable::IsInteractable() const {
    return interactable_ && GroupStateOf(GetGameObject()).interactable;
}

Graphic* Selectable::TargetGraphic() const { return target_.Get(); }

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The graphic being given up would otherwise keep the last state colour.
    if (Graphic* old = target_.Get(); old && old != graphic) old->SetStateTint(Color::White());
    target_ = graphic;
    targetSet_ = true;
    UpdateVisuals();
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    UpdateVisuals();
}

// The order decides when several flags hold: disabled wins over pressed, and pressed over
// highlighted.
SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateVisuals() {
    Graphic* graphic = TargetGraphic();
    if (!graphic || transition_ != Transition::ColorTint) return;
    Color tint = colors_.normalColor;
    switch (CurrentSelectionState()) {
        case SelectionState::Normal: tint = colors_.normalColor; break;
        case SelectionState::Highlighted: tint = colors_.highlightedColor; break;
        case SelectionState::Pressed: tint = colors_.pressedColor; break;
        case SelectionState::Disabled: tint = colors_.disabledColor; break;
    }
    graphic->SetStateTint(tint * colors_.colorMultiplier);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    UpdateVisuals();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    UpdateVisuals();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != InputButton::Left || !IsInteractable()) return;
    pressed_ = true;
    UpdateVisuals();
}

// Unlike a press, a release is accepted while not interactable, so a control disabled during a
// press doesn't stay pressed.
void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    pressed_ = false;
    UpdateVisuals();
}

}  // namespace engine::ui
