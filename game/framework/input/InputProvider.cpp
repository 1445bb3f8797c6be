/*
 * Answers pointer questions by polling the engine's input on each call, keeping no touch state in
 * between. Most queries start from LastTouch; the world ones turn that touch into a camera ray and
 * cast it into the physics scene. One shared object holds the wired camera source, the cached
 * camera, the UI caster and the result buffers, so both setters must have run before world or UI
 * queries can find anything.
 */
#include "game/framework/input/InputProvider.h"

#include "engine/input/Input.h"
#include "engine/physics3d/Physics.h"

using engine::TouchPhase;
using engine::Vector3;

namespace {

// The class's shared buffers, made once.
struct Shared {
    InputProvider::CameraSource cameraSource;
    std::shared_ptr<const ScreenCamera> cachedCamera;
    std::shared_ptr<UiRayCaster> eventSystem;
    std::array<engine::RaycastHit, InputProvider::MAX_RAY_INTERSECTIONS> hits{};
    std::vector<engine::GameObject*> uiResults;
};

// Built on the first call, so a setter that runs during static initialisation still finds it
// constructed.
Shared& State() {
    static Shared shared;
    return shared;
}

// The source is asked again whenever nothing is cached or the cached camera has died. The second
// Alive() test covers a source that hands back a dead camera; callers then get null.
std::shared_ptr<const ScreenCamera> MainCamera() {
    Shared& s = State();
    if ((!s.cachedCamera || !s.cachedCamera->Alive()) && s.cameraSource) s.cachedCamera = s.cameraSource();
    return s.cachedCamera && s.cachedCamera->Alive() ? s.cachedCamera : nullptr;
}

Vector3 ScreenOf(const engine::Touch& touch) { return {touch.position.x, touch.position.y, 0.0f}; }

}  // namespace

void InputProvider::SetMainCameraSource(CameraSource source) {
    State().cameraSource = std::move(source);
    // Without this reset the old camera would stay in use for as long as it lived.
    State().cachedCamera.reset();
}

void InputProvider::SetEventSystemRayCaster(std::shared_ptr<UiRayCaster> caster) { State().eventSystem = std::move(caster); }

std::optional<engine::Touch> InputProvider::LastTouch() {
    const int count = engine::Input::TouchCount();
    if (count == 0) return std::nullopt;
    // With three touches this reads index 2 while TryGetTouch reads index 0, so the two can report
    // different fingers.
    return engine::Input::GetTouch(count - 1);
}

bool InputProvider::TryGetTouch(Vector3& screenPosition) {
    if (engine::Input::TouchCount() == 0) {
        screenPosition = Vector3::Zero();
        return false;
    }
    screenPosition = ScreenOf(engine::Input::GetTouch(0));
    return true;
}

bool InputProvider::TryGetTouchScreenPos(Vector3& screenPosition) {
    const auto touch = LastTouch();
    screenPosition = touch ? ScreenOf(*touch) : Vector3::Zero();
    return touch.has_value();
}

bool InputProvider::TryGetTouchScreenPos(engine::Vector2& screenPosition) {
    const auto touch = LastTouch();
    screenPosition = touch ? touch->position : engine::Vector2::Zero();
    return touch.has_value();
}

bool InputProvider::IsTouching() {
    const auto touch = LastTouch();
    return touch && touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled;
}

bool InputProvider::IsScreenTouchedThisFrame() {
    const auto touch = LastTouch();
    return touch && touch->phase == TouchPhase::Began;
}

bool InputProvider::IsWorldTouchedThisFrame(Vector3& worldPosition) {
    return IsWorldTouchedThisFrame(engine::Physics::DEFAULT_RAYCAST_LAYERS, worldPosition);
}

bool InputProvider::IsWorldTouchedThisFrame(engine::LayerMask mask, Vector3& worldPosition) {
    // Zeroed before the phase test, so the early return leaves no stale point with the caller.
    worldPosition = Vector3::Zero();
    if (!IsScreenTouchedThisFrame()) return false;
    return TryGetTouchWorldPos(mask, worldPosition);
}

bool InputProvider::TryGetTouchWorldPos(Vector3& worldPosition) {
    return TryGetTouchWorldPos(engine::Physics::DEFAULT_RAYCAST_LAYERS, worldPosition);
}

bool InputProvider::TryGetTouchWorldPos(engine::LayerMask mask, Vector3& worldPosition) {
    engine::RaycastHit hit;
    const bool touched = NearestHit(mask, hit);
    worldPosition = touched ? hit.point : Vector3::Zero();
    return touched;
}

bool InputProvider::NearestHit(engine::LayerMask mask, engine::RaycastHit& hit) {
    const auto touch = LastTouch();
    if (!touch) return false;
    const auto camera = MainCamera();
    if (!camera) return false;
    return engine::Physics::Raycast(camera->ScreenPointToRay(ScreenOf(*touch)), hit, engine::Mathf::Infinity, mask);
}

std::span<const engine::RaycastHit> InputProvider::RayHits() {
    const auto touch = LastTouch();
    if (!touch) return {};
    const auto camera = MainCamera();
    if (!camera) return {};
    Shared& s = State();
    const int count = engine::Physics::RaycastNonAlloc(camera->ScreenPointToRay(ScreenOf(*touch)), s.hits);
    // The span looks into the shared buffer, so the next call overwrites it; use the hits before
    // querying again.
    return {s.hits.data(), static_cast<std::size_t>(count)};
}

std::vector<engine::GameObject*>& InputProvider::UiHits() {
    Shared& s = State();
    // The list is shared and refilled per call; clearing it first keeps old objects out when there
    // is no touch or caster.
    s.uiResults.clear();
    const auto touch = LastTouch();
    if (touch && s.eventSystem) s.eventSystem->Raycast(touch->position, s.uiResults);
    return s.uiResults;
}
