/*
 * Drives a popup through a small state machine: Show and Hide only request a change, and Update
 * carries it out frame by frame. Active, Inactive and CoolDown are left untouched by Update.
 */
#include "game/framework/popups/PopupBase.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

void PopupBase::Start() {
    state = defaultState;
    if (state == PopupState::BeginShow) {
        Show();
    } else if (state == PopupState::BeginHide) {
        Hide();
    }
}

void PopupBase::Show() {
    state = PopupState::BeginShow;
    scale = 0.0f;
    // The first step runs before activation, so the popup never appears at its old scale; it needs
    // popupTransform, which Awake sets.
    DampStep();
    GetGameObject().SetActive(true);
}

void PopupBase::DampStep() {
    // velocity is carried from frame to frame by the smoothing and must not be changed between
    // steps.
    scale = engine::Mathf::SmoothDamp(scale, 1.0f, velocity, smoothTime, std::numeric_limits<float>::infinity(),
                                      engine::Time::DeltaTime());
    popupTransform->SetLocalScale({scale, scale, scale});
}

void PopupBase::Update() {
    if (state == PopupState::BeginHide) {
        state = PopupState::Inactive;
        GetGameObject().SetActive(false);
    } else if (state == PopupState::BeginShow) {
        DampStep();
        if (scale >= 1.0f) state = PopupState::Active;
    }
}
