/*
 * Each LateUpdate first waits out the delay, then moves one step towards the destination and tests
 * for arrival. Init or Clear resets the completed flag; after an arrival SetTarget alone does not
 * start another move.
 */
#include "game/framework/view/GoToTarget.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace {

// Frame times add up with rounding errors; a delay this close to run out has run out.
constexpr float DELAY_EPSILON = 1e-5f;

}  // namespace

void GoToTarget::Init(engine::Transform* newTarget, float newDelay, bool toScreenSpace) {
    target = newTarget;
    delay = newDelay;
    targetToScreenSpace = toScreenSpace;
    completed = false;
    SetEnabled(false);
}

void GoToTarget::Clear() {
    target.Reset();
    completed = false;
    SetEnabled(false);
}

void GoToTarget::DestroyGO() { engine::Object::Destroy(&GetGameObject()); }

// The caller must have checked the target. It is read anew each frame, so a moving target is
// followed; without a main camera the world position is used.
engine::Vector3 GoToTarget::Destination() const {
    const engine::Vector3 world = target->Position();
    if (!targetToScreenSpace) return world;
    const engine::Camera* camera = engine::Camera::Main();
    return camera != nullptr ? camera->WorldToScreenPoint(world) : world;
}

void GoToTarget::LateUpdate() {
    if (!target) return;
    // The frame that uses up the delay still returns, so movement begins on the next one.
    if (delay > DELAY_EPSILON) {
        delay -= engine::Time::DeltaTime();
        return;
    }
    if (completed) return;
    const engine::Vector3 destination = Destination();
    engine::Transform& transform = GetTransform();
    engine::Vector3 position = transform.Position();
    if (goToType == GoToType::LERP) {
        // With a share of 0.3 and 10 units to go, 7 remain after one frame and 4.9 after two.
        position = engine::Vector3::Lerp(position, destination, std::clamp(smoothTime, 0.0f, 1.0f));
    } else {
        position = engine::Vector3::SmoothDamp(position, destination, velocity, smoothTime, engine::Mathf::Infinity,
                                               engine::Time::DeltaTime());
    }
    transform.SetPosition(position);
    // Both sides are squared: the default 0.01 means a distance of 0.1.
    if ((destination - position).SqrMagnitude() < distanceThreshold) {
        // Set before the action is raised, so a handler may call Init for another trip without its
        // reset being overwritten.
        completed = true;
        if (snapToPosOnComplete) transform.SetPosition(destination);
        action.Invoke();
    }
}
