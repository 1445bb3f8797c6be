// Ray for 3D ray casts: the engine's one Ray type (engine/math/Ray.h), also the one
// Camera::ScreenPointToRay gives.
//
//   Ray ray{camera.position, Vector3::Forward()};
//   if (Physics::Raycast(ray, hit, 100.0f)) { ... }
#pragma once

#include "engine/math/Ray.h"
