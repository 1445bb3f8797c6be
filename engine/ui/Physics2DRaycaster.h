// Physics2DRaycaster: lets the event system reach world objects with 2D colliders, so
// that pointer handlers on them (taps, drags) work as on UI elements, below every
// screen-space canvas.
//
//   cameraObject->AddComponent<ui::Physics2DRaycaster>();       // on the camera's object
//   raycaster->SetEventMask(1u << creatureLayer);
//
// The touch is turned into a world point by the event camera (the camera on the same
// object, or the main camera); every collider under that point is a hit. Hits are
// ordered by the sorting layer and order of a renderer on the hit object (top-most
// first), then by distance from the camera, then as the physics query gives them.
#pragma once

#include <cstdint>

#include "engine/ui/Raycasters.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Physics2DRaycaster : public BaseRaycaster {
public:
    std::uint32_t EventMask() const { return mask_; }
    void SetEventMask(std::uint32_t mask) { mask_ = mask; }
    // The world depth at which touches meet the colliders (0 unless set): with a
    // perspective camera, the depth the touchable objects stand at.
    float PlaneZ() const { return planeZ_; }
    void SetPlaneZ(float z) { planeZ_ = z; }
    // The camera on this object, or the main camera.
    Camera* EventCamera() const;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;

private:
    std::uint32_t mask_ = 0xFFFFFFFFu;
    float planeZ_ = 0.0f;
};

}  // namespace engine::ui
