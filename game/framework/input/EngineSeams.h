// The engine's cameras and UI ray casters behind the router's seams.
//
//   router->gameCamera = std::make_shared<CameraScreenSpace>(camera);
//   router->uiRaycasters.push_back(std::make_shared<UiRaycasterSeam>(canvasCaster));
//   InputProvider::SetMainCameraSource(CameraScreenSpace::MainCamera);
//   InputProvider::SetEventSystemRayCaster(std::make_shared<EventSystemSeam>());
//
// Each holds its engine object weakly: once that is destroyed, a camera converts nothing
// (screen points pass through unchanged) and a caster hits nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Raycasters.h"
#include "game/framework/input/ScreenCamera.h"
#include "game/framework/input/UiRayCaster.h"

class CameraScreenSpace : public ScreenCamera {
public:
    explicit CameraScreenSpace(engine::Camera* camera) : camera_(camera) {}

    engine::Vector3 ScreenToWorldPoint(const engine::Vector3& screen) const override;
    engine::Ray ScreenPointToRay(const engine::Vector3& screen) const override;
    bool Alive() const override { return static_cast<bool>(camera_); }

    // The scene's main camera, or none.
    static std::shared_ptr<const ScreenCamera> MainCamera();

private:
    engine::Ref<engine::Camera> camera_;
};

// One UI ray caster, with one pointer-data object and one result list reused for every cast.
class UiRaycasterSeam : public UiRayCaster {
public:
    explicit UiRaycasterSeam(engine::ui::BaseRaycaster* caster) : caster_(caster) {}
    void Raycast(const engine::Vector2& screenPosition, std::vector<engine::GameObject*>& results) override;

private:
    engine::Ref<engine::ui::BaseRaycaster> caster_;
    engine::ui::PointerEventData pointer_;
    std::vector<engine::ui::RaycastResult> hits_;
};

// Every enabled UI ray caster of the current event system, merged.
class EventSystemSeam : public UiRayCaster {
public:
    void Raycast(const engine::Vector2& screenPosition, std::vector<engine::GameObject*>& results) override;

private:
    engine::ui::PointerEventData pointer_;
    std::vector<engine::ui::RaycastResult> hits_;
};
