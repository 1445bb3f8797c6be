// ScreenCamera: what touch routing needs of a camera: screen pixels to world points and
// rays. The scene's camera is handed to the router behind this seam, so that routing
// runs (and is tested) with any camera, or a stand-in:
//
//   class FixedScale : public ScreenCamera {
//       Vector3 ScreenToWorldPoint(const Vector3& s) const override { return {s.x / 100, s.y / 100, 0}; }
//       Ray ScreenPointToRay(const Vector3& s) const override { ... }
//   };
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics3d/Ray.h"

class ScreenCamera {
public:
    virtual ~ScreenCamera() = default;
    // (screen x, screen y, depth) to a world point `depth` in front of the camera.
    virtual engine::Vector3 ScreenToWorldPoint(const engine::Vector3& screen) const = 0;
    // A ray from the camera through a screen point, for 3D ray casts.
    virtual engine::Ray ScreenPointToRay(const engine::Vector3& screen) const = 0;
    // False once the camera behind it is gone: nothing is routed through it then.
    virtual bool Alive() const { return true; }
};
