// Button: raises onClick when tapped while interactable.
//
//   auto* button = go->AddComponent<ui::Button>();
//   button->onClick += [] { OpenShop(); };
//   button->Press();                              // as a tap would, for scripts and tests
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks when active and interactable; returns whether it did.
    bool Press();
};

}  // namespace engine::ui
