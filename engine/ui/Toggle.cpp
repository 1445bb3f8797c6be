/*
 * Keeps an on/off state, shows or hides a graphic with it, and lets a group hold its toggles to
 * one on. A toggle is registered with its group only while active and enabled, so a disabled one
 * neither turns others off nor is turned off by them. A change asked for by a caller or a click
 * goes through Set, which stores the state, updates the graphic, has the group turn the others off
 * and raises the toggle's own event last.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = group;
    if (group && IsActiveAndEnabled()) {
        group->Register(this);
        // Joining while on turns the group's other toggles off and raises their events; OnEnable
        // does the same silently.
        if (isOn_) group->TurnedOn(this, true);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = group_.Get()) {
        group->Register(this);
        if (isOn_) group->TurnedOn(this, false);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* group = group_.Get()) group->Unregister(this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = group_.Get()) group->Unregister(this);
}

void Toggle::Set(bool value, bool notify) {
    ToggleGroup* group = group_.Get();
    // The last toggle on in a group that must keep one on stays on.
    if (!value && isOn_ && group && IsActiveAndEnabled() && !group->AllowSwitchOff()) {
        const auto active = group->ActiveToggles();
        if (active.size() == 1 && active.front() == this) return;
    }
    // Setting the value it already has raises no event.
    if (isOn_ == value) return;
    isOn_ = value;
    ShowGraphic();
    if (value && group && IsActiveAndEnabled()) group->TurnedOn(this, notify);
    if (notify) onValueChanged(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void ToggleGroup::Register(Toggle* toggle) {
    if (std::none_of(toggles_.begin(), toggles_.end(), [toggle](const Ref<Toggle>& t) { return t.Get() == toggle; })) {
        toggles_.emplace_back(toggle);
    }
}

void ToggleGroup::Unregister(Toggle* toggle) {
    // Entries whose reference has gone empty are swept out in the same pass.
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::TurnedOn(Toggle* toggle, bool notify) {
    // Walks a copy, because a listener called in the loop may register or unregister toggles and
    // so change toggles_.
    for (const Ref<Toggle>& ref : std::vector<Ref<Toggle>>(toggles_)) {
        Toggle* other = ref.Get();
        if (!other || other == toggle || !other->isOn_) continue;
        other->isOn_ = false;
        other->ShowGraphic();
        if (notify) other->onValueChanged(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& ref : toggles_) {
        if (Toggle* t = ref.Get(); t && t->isOn_) on.push_back(t);
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allow = allowSwitchOff_;
    // Set refuses to turn off the last toggle on in a group that must keep one, so switching off
    // is allowed for the loop and the old setting put back.
    allowSwitchOff_ = true;
    for (Toggle* t : ActiveToggles()) t->Set(false, notify);
    allowSwitchOff_ = allow;
}

}  // namespace engine::ui
