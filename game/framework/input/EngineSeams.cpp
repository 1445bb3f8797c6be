/*
 * Adapts the engine's cameras and UI ray casters to the interfaces the input router calls. Both
 * casters write the screen point into a pointer object they keep, cast into their own hit list and
 * then pass the objects on in hit order.
 */
#include "game/framework/input/EngineSeams.h"

namespace {

// Appends without clearing, so a caller that wants only this cast's hits empties its list first.
// Hits whose object is gone are skipped.
void AppendObjects(const std::vector<engine::ui::RaycastResult>& hits, std::vector<engine::GameObject*>& results) {
    for (const auto& hit : hits) {
        if (engine::GameObject* object = hit.gameObject.Get()) results.push_back(object);
    }
}

}  // namespace

engine::Vector3 CameraScreenSpace::ScreenToWorldPoint(const engine::Vector3& screen) const {
    const engine::Camera* camera = camera_.Get();
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

engine::Ray CameraScreenSpace::ScreenPointToRay(const engine::Vector3& screen) const {
    const engine::Camera* camera = camera_.Get();
    return camera ? camera->ScreenPointToRay(screen) : engine::Ray(screen, engine::Vector3::Forward());
}

// Wraps the camera that is main at the time of the call, so a kept result does not follow a later
// change.
std::shared_ptr<const ScreenCamera> CameraScreenSpace::MainCamera() {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? std::make_shared<const CameraScreenSpace>(camera) : nullptr;
}

void UiRaycasterSeam::Raycast(const engine::Vector2& screenPosition, std::vector<engine::GameObject*>& results) {
    engine::ui::BaseRaycaster* caster = caster_.Get();
    if (caster == nullptr || !caster->IsActiveAndEnabled()) return;
    pointer_.position = screenPosition;
    hits_.clear();
    caster->Raycast(pointer_, hits_);
    AppendObjects(hits_, results);
}

void EventSystemSeam::Raycast(const engine::Vector2& screenPosition, std::vector<engine::GameObject*>& results) {
    engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
    if (events == nullptr) return;
    pointer_.position = screenPosition;
    hits_.clear();
    events->RaycastAll(pointer_, hits_);
    AppendObjects(hits_, results);
}
