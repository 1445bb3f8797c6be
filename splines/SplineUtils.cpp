/*
 * Supplies the frame, angle, projection and ray cast helpers for splines. All are stateless except
 * the ray cast, which goes through one shared, replaceable function. Until SetRayCaster installs
 * one, TryCastPoint reports no hit.
 */
#include "splines/SplineUtils.h"

#include <cmath>

#include "engine/math/Mathf.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

Vector3 NormalsUtils::CalculateNormal(Vector3& rotationAxis, const Vector3& prevPoint, const Vector3& currentPoint,
                                      const Vector3& prevTan, const Vector3& currenTan) {
    const Vector3 d1 = currentPoint - prevPoint;
    const float c1 = Vector3::Dot(d1, d1);
    // Reflects the axis and the previous tangent across the plane midway between the points; the
    // second reflection then turns that tangent onto the current one. Samples must be visited in
    // order, as each step continues from the last axis.
    const Vector3 rL = rotationAxis - d1 * ((2.0f / c1) * Vector3::Dot(d1, rotationAxis));
    const Vector3 tL = prevTan - d1 * ((2.0f / c1) * Vector3::Dot(d1, prevTan));
    const Vector3 d2 = currenTan - tL;
    const float c2 = Vector3::Dot(d2, d2);
    rotationAxis = rL - d2 * ((2.0f / c2) * Vector3::Dot(d2, rL));
    return Vector3::Cross(rotationAxis, currenTan).Normalized();
}

float QuaternionUtils::GetSignedAngle(const Quaternion& a, const Quaternion& b, const Vector3& axis) {
    const Quaternion q = b * Quaternion::Inverse(a);
    float angle = 0.0f;
    Vector3 qAxis;
    q.ToAngleAxis(angle, qAxis);
    if (std::sqrt(axis.SqrMagnitude() * qAxis.SqrMagnitude()) >= 1e-15f && Vector3::Angle(axis, qAxis) > 90.0f) {
        angle = -angle;
    }
    // Wraps into (-180, 180]: 270 becomes -90, and -270 becomes 90.
    angle = std::fmod(angle, 360.0f);
    if (angle < 0.0f) angle += 360.0f;
    return angle > 180.0f ? angle - 360.0f : angle;
}

Vector3 VectorUtils::RotateAround(const Vector3& targetPoint, const Vector3& pivotPoint, const Quaternion& rotation) {
    return pivotPoint + rotation * (targetPoint - pivotPoint);
}

// For a line from (0,0,0) to (4,0,0), the point (5,3,0) gives 20 / 16 = 1.25. The ends must
// differ, as the squared length divides.
float VectorUtils::InverseLerp(const Vector3& startPoint, const Vector3& endPoint, const Vector3& point) {
    const Vector3 line = endPoint - startPoint;
    return Vector3::Dot(line, point - startPoint) / Vector3::Dot(line, line);
}

namespace {
PhysicsUtils::RayCaster& Caster() {
    // Built on first use, so it can be set even during static initialisation.
    static PhysicsUtils::RayCaster caster;
    return caster;
}
}  // namespace

void PhysicsUtils::SetRayCaster(RayCaster caster) { Caster() = std::move(caster); }

bool PhysicsUtils::TryCastPoint(const Vector3& point, const Vector3& direction, Vector3& castedPoint) {
    castedPoint = point;
    if (!Caster()) return false;
    if (auto hit = Caster()(point, direction)) {
        castedPoint = *hit;
        return true;
    }
    return false;
}
