// Small static helpers of the spline library: rotation-minimising normals, signed
// rotation angles, point helpers and a physics cast.
#pragma once

#include <functional>
#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class NormalsUtils {
public:
    // One step of the double-reflection method for rotation-minimising frames: carries
    // the reference `rotationAxis` (updated in place, not normalised) from the previous
    // sample to the current one and returns the unit normal there (zero when degenerate).
    static engine::Vector3 CalculateNormal(engine::Vector3& rotationAxis, const engine::Vector3& prevPoint,
                                           const engine::Vector3& currentPoint, const engine::Vector3& prevTan,
                                           const engine::Vector3& currenTan);
};

class QuaternionUtils {
public:
    // Angle of b * inverse(a) in (-180, 180], negative when its axis points away from `axis`.
    static float GetSignedAngle(const engine::Quaternion& a, const engine::Quaternion& b, const engine::Vector3& axis);
};

class VectorUtils {
public:
    static engine::Vector3 RotateAround(const engine::Vector3& targetPoint, const engine::Vector3& pivotPoint,
                                        const engine::Quaternion& rotation);
    // Where `point` projects on the line start -> end, as a fraction; not clamped.
    static float InverseLerp(const engine::Vector3& startPoint, const engine::Vector3& endPoint,
                             const engine::Vector3& point);
};

class PhysicsUtils {
public:
    // Casts a ray of unlimited length from `point` along `direction` against every physics
    // layer; on a hit `castedPoint` is the hit point, otherwise the start point.
    static bool TryCastPoint(const engine::Vector3& point, const engine::Vector3& direction,
                             engine::Vector3& castedPoint);

    // The ray cast used by TryCastPoint: the 3D physics world's nearest hit.
    using RayCaster = std::function<std::optional<engine::Vector3>(const engine::Vector3& origin,
                                                                   const engine::Vector3& direction)>;
    static void SetRayCaster(RayCaster caster);
};
