// Selectable: the base of the controls (Button, Toggle, Slider, Scrollbar, InputField,
// Dropdown): an interactable flag and colour states shown on a target graphic.
//
//   auto* button = go->AddComponent<ui::Button>();
//   button->SetTargetGraphic(go->GetComponent<ui::Image>());   // the default when present
//   ui::ColorBlock colors = button->Colors();
//   colors.pressedColor = Color::Gray();
//   button->SetColors(colors);
//   button->SetInteractable(false);                           // shown in disabledColor
//
// A control is interactable when its own flag is on and every canvas group above it
// allows interaction. States: normal, highlighted (pointer over it), pressed, disabled.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class Transition { None, ColorTint };

class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // The own flag and the canvas groups above.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition transition) { transition_ = transition; }

    SelectionState CurrentSelectionState() const;
    bool IsPressed() const { return pressed_; }
    bool IsHighlighted() const { return hovered_; }

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Re-applies the state colour (the canvas groups above may have changed).
    void LateUpdate() override { UpdateVisuals(); }

protected:
    void UpdateVisuals();

private:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> target_;
    bool targetSet_ = false;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine::ui
