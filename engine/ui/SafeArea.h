// SafeArea: keeps a panel inside the part of the screen free of notches and rounded
// corners, by setting its anchors to the safe area (Screen::SafeArea) as a share of
// the screen. Put it on a full-screen child of a screen-space canvas.
//
//   GameObject* safe = ui::CreateUiObject("Safe", &canvasObject->GetTransform());
//   safe->AddComponent<ui::SafeArea>();        // buttons below stay reachable
#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

class SafeArea : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    ~SafeArea() override;
    // Called by the canvas update; also usable after Screen::SetSafeArea.
    void Apply();
    static void ApplyAll();
};

}  // namespace engine::ui
