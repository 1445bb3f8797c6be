#include "game/framework/decor/DeveloperTools.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/RaycastHit.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/Camera.h"

bool DragPlane::Raycast(const engine::Ray& ray, float& distance) const {
    const float facing = engine::Vector3::Dot(ray.direction, normal);
    if (std::abs(facing) < engine::Mathf::Epsilon) {
        distance = 0.0f;
        return false;
    }
    distance = engine::Vector3::Dot(point - ray.origin, normal) / facing;
    return distance > 0.0f;
}

void touch_test::Update() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::MousePosition());
    auto* body = GetGameObject().GetComponent<engine::Rigidbody>();
    if (engine::Input::GetMouseButtonDown(0)) {
        // As the tool was written: the cast starts at the camera ray's direction and points
        // at the object.
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(ray.direction, GetTransform().Position(), hit) && hit.transform &&
            &hit.transform->Root() == &GetTransform()) {
            isDragging = true;
            if (body) body->SetUseGravity(false);
            dragPlane = DragPlane{{0.0f, 1.0f, 0.0f}, GetTransform().Position() + engine::Vector3{0.0f, addToY, 0.0f}};
        }
    }
    if (isDragging) {
        float distance = 0.0f;
        if (dragPlane.Raycast(ray, distance)) moveTo = ray.GetPoint(distance);
    }
    if (engine::Input::GetMouseButtonUp(0) && isDragging) {
        isDragging = false;
        if (body) body->SetUseGravity(true);
    }
}

void touch_test::FixedUpdate() {
    if (!isDragging) return;
    auto* body = GetGameObject().GetComponent<engine::Rigidbody>();
    if (!body) return;
    const engine::Vector3 velocity = body->Velocity();
    const float pull = std::clamp(dragDamper * engine::Time::FixedDeltaTime(), 0.0f, 1.0f);
    body->SetVelocity(velocity + (moveTo - GetTransform().Position() - velocity) * pull);
}
