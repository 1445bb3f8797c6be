// PopupBase: a simpler popup, not managed by a PopupsManager, that springs open by
// critically damped smoothing of its scale from 0 to 1.
//
//   popup->defaultState = PopupState::BeginShow;   // opens when it starts
//   popup->Hide();                                 // closes at the next frame
//
// Show activates the object and starts the spring; Hide deactivates it at the next frame.
// A derived popup may fill Init and use the CoolDown state for itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

enum class PopupState { Inactive = 0, BeginShow = 1, BeginHide = 2, Active = 3, CoolDown = 4 };

class PopupBase : public engine::Behaviour {
public:
    PopupState defaultState = PopupState::BeginHide;
    PopupState state = PopupState::Inactive;
    float smoothTime = 0.1f;
    float scale = 0.0f;
    float velocity = 0.0f;
    engine::Transform* popupTransform = nullptr;

    void Awake() override { popupTransform = &GetTransform(); }
    void Start() override;
    virtual void Init() {}
    virtual void Hide() { state = PopupState::BeginHide; }
    virtual void Show();
    void Update() override;

private:
    void DampStep();
};
