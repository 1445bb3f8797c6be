// InputProvider: pointer queries that read the platform's touches directly, without the
// router: where the finger is, whether it began this frame, what a ray from the main
// camera through it hits in the 3D world or the UI.
//
//   Vector3 world;
//   if (InputProvider::IsWorldTouchedThisFrame(world)) SpawnSplash(world);
//   Plant* plant = nullptr;
//   if (InputProvider::IsTouching(plant)) plant->Water();
//
// Unless said otherwise "the touch" is the last one of the platform's touch array. With no
// touch every query answers false, zero positions and empty lists. The main camera and
// the UI's ray cast of the whole event system are wired in through the two setters.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/LayerCollisionMatrix.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/RaycastHit.h"
#include "game/framework/input/ScreenCamera.h"
#include "game/framework/input/UiRayCaster.h"

class InputProvider {
public:
    static constexpr int MAX_RAY_INTERSECTIONS = 10;

    // The main camera is looked up through `source` and kept until it is no longer Alive().
    using CameraSource = std::function<std::shared_ptr<const ScreenCamera>()>;
    static void SetMainCameraSource(CameraSource source);
    // The UI ray cast of the whole event system.
    static void SetEventSystemRayCaster(std::shared_ptr<UiRayCaster> caster);

    // The FIRST touch's screen position.
    static bool TryGetTouch(engine::Vector3& screenPosition);
    static bool TryGetTouchScreenPos(engine::Vector3& screenPosition);
    static bool TryGetTouchScreenPos(engine::Vector2& screenPosition);
    // There is a touch and it has neither ended nor been cancelled.
    static bool IsTouching();
    static bool IsScreenTouchedThisFrame();
    static bool IsWorldTouchedThisFrame(engine::Vector3& worldPosition);
    static bool IsWorldTouchedThisFrame(engine::LayerMask mask, engine::Vector3& worldPosition);
    static bool TryGetTouchWorldPos(engine::Vector3& worldPosition);
    static bool TryGetTouchWorldPos(engine::LayerMask mask, engine::Vector3& worldPosition);

    // The nearest hit of the touch's ray carries a T.
    template <typename T>
    static bool IsTouching(T*& found);
    // Every hit (at most MAX_RAY_INTERSECTIONS, nearest first) whose collider carries a T.
    template <typename T>
    static bool IsTouching(std::vector<T*>& found);
    // The same with the hit points; true when the ray hit anything at all.
    template <typename T>
    static bool IsTouching(std::vector<T*>& found, std::vector<engine::Vector3>& points);
    // The first hit of the touch's ray carries a T (the argument does not enter the
    // answer, and the phase is not tested).
    template <typename T>
    static bool IsObjectTouchedThisFrame(const T& object);
    // The first UI object under the touch that carries a T.
    template <typename T>
    static bool IsTouchingUI(T*& found);

private:
    static std::optional<engine::Touch> LastTouch();
    // The hits of the ray through the last touch, nearest first; empty without a touch
    // or a camera.
    static std::span<const engine::RaycastHit> RayHits();
    static bool NearestHit(engine::LayerMask mask, engine::RaycastHit& hit);
    static std::vector<engine::GameObject*>& UiHits();
};

template <typename T>
bool InputProvider::IsTouching(T*& found) {
    found = nullptr;
    engine::RaycastHit hit;
    if (NearestHit(engine::layers::DEFAULT_RAYCAST_LAYERS, hit)) found = hit.collider->GetGameObject().template GetComponent<T>();
    return found != nullptr;
}

template <typename T>
bool InputProvider::IsTouching(std::vector<T*>& found) {
    found.clear();
    for (const engine::RaycastHit& hit : RayHits()) {
        if (T* component = hit.collider->GetGameObject().template GetComponent<T>()) found.push_back(component);
    }
    return !found.empty();
}

template <typename T>
bool InputProvider::IsTouching(std::vector<T*>& found, std::vector<engine::Vector3>& points) {
    found.clear();
    points.clear();
    const auto hits = RayHits();
    for (const engine::RaycastHit& hit : hits) {
        if (T* component = hit.collider->GetGameObject().template GetComponent<T>()) {
            found.push_back(component);
            points.push_back(hit.point);
        }
    }
    return !hits.empty();
}

template <typename T>
bool InputProvider::IsObjectTouchedThisFrame(const T& /*object*/) {
    const auto hits = RayHits();
    return !hits.empty() && hits.front().collider->GetGameObject().template GetComponent<T>() != nullptr;
}

template <typename T>
bool InputProvider::IsTouchingUI(T*& found) {
    found = nullptr;
    for (engine::GameObject* object : UiHits()) {
        if (T* component = object->template GetComponent<T>()) {
            found = component;
            return true;
        }
    }
    return false;
}
