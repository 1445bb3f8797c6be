/*
 * Ties a toy's seat to the room's zoomed activity. BeginEquip asks the activity manager to zoom in
 * on the next frame, EndEquip marks the toy as in use, and from then on a changed screen shape
 * refreshes the zoom until EndActivity clears the mark, sends the creature off and stops the
 * activity. Without an activity manager in the scene the zoom calls are skipped.
 */
#include "game/toys/base/ActivityToyBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "game/framework/camera/AspectRatioListener.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/activities/ActivityManager.h"

namespace {

ActivityManager* RoomActivities() { return engine::FindObjectOfType<ActivityManager>(); }

float ScreenRatio() {
    const float listened = AspectRatio::AspectRatioListener::CurrentAspectRatio();
    if (listened > 0.0f) return listened;
    const int height = engine::Screen::Height();
    return height > 0 ? static_cast<float>(engine::Screen::Width()) / static_cast<float>(height) : 1.0f;
}

}  // namespace

float ActivityToyBase::AdjustedZoom(float zoom, float referenceRatio, float screenRatio) {
    if (screenRatio <= 0.0f) return zoom;
    // A screen narrower than the reference raises the zoom, a wider one leaves it alone: with 5 at
    // ratio 1.5, a screen ratio of 1.25 gives 6, while 2.0 would give 3.75 and so stays at 5.
    return std::max(zoom, zoom * referenceRatio / screenRatio);
}

float ActivityToyBase::AdjustedZoomAmount() const { return AdjustedZoom(zoomAmount, zoomAspectRatio, ScreenRatio()); }

void ActivityToyBase::Awake() {
    ToyBase::Awake();
    AspectRatio::AspectRatioListener::OnAspectRatioChanged().Subscribe(this, [this](float ratio) { OnAspectRatioChanged(ratio); });
}

void ActivityToyBase::OnDestroy() {
    AspectRatio::AspectRatioListener::OnAspectRatioChanged().UnsubscribeAll(this);
    ToyBase::OnDestroy();
}

engine::Vector2 ActivityToyBase::Centre() const {
    const engine::Vector3 at = GetTransform().Position();
    return {at.x + activityCenterPos.x, at.y + activityCenterPos.y};
}

void ActivityToyBase::BeginEquip(AnimalBehaviour* creature, bool instant) {
    ToyBase::BeginEquip(creature, instant);
    StartCoroutine(NextFrameAction([this] {
        if (ActivityManager* activities = RoomActivities()) {
            activities->StartActivity(*this, Centre(), activityXBounds, AdjustedZoomAmount());
        }
    }));
}

void ActivityToyBase::EndEquip() {
    ToyBase::EndEquip();
    StartActivity();
}

void ActivityToyBase::StartActivity() {
    const SceneTransitionController* transition = SceneTransitionController::Instance();
    // During a scene fade the toy isn't marked as in use, so OnAspectRatioChanged leaves the zoom
    // alone.
    if (transition && transition->FadeActive) return;
    isObjectInUse = true;
}

const AnimalBehaviour* ActivityToyBase::SeatedAnimal() const { return animal.Get(); }

void ActivityToyBase::EndActivity() {
    // Cleared first, so an aspect ratio change from here on no longer touches the zoom.
    isObjectInUse = false;
    BeginRemove(animal.Get());
    if (ActivityManager* activities = RoomActivities()) activities->StopCurrentActivity();
}

void ActivityToyBase::BeginEquipNoActivity(AnimalBehaviour* creature, bool /*instant*/) {
    ToyBase::BeginEquip(creature, false);
}

void ActivityToyBase::OnAspectRatioChanged(float) {
    if (!isObjectInUse) return;
    if (ActivityManager* activities = RoomActivities()) activities->UpdateZoom(Centre(), AdjustedZoomAmount());
}
