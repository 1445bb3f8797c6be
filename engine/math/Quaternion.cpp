/*
 * Builds rotations from Euler angles, an axis, directions or a basis, converts them back, and
 * blends between them. Trigonometry runs in double on half angles in radians, while callers see
 * degrees. LookRotation normally ends in FromAxes and falls back to FromToRotation when up gives
 * no usable right axis. Slerp and Lerp clamp t and pass on to their unclamped forms, and
 * RotateTowards turns an angle limit into a t for SlerpUnclamped. Inputs too short to define a
 * direction or rotation mostly yield Identity.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The axis must be unit length, or the result is not a unit quaternion. For 90 degrees about y,
// sin and cos of 45 degrees give (0, 0.7071, 0, 0.7071).
Quaternion AboutAxis(double radians, double ax, double ay, double az) {
    const double s = std::sin(radians * 0.5);
    return {static_cast<float>(ax * s), static_cast<float>(ay * s), static_cast<float>(az * s),
            static_cast<float>(std::cos(radians * 0.5))};
}

// Degrees wrapped into [0, 360), with -0 and a rounded-up 360 both read as 0.
float WrapDegrees(double radians) {
    // fmod keeps the sign of its input, so -90 stays -90 here and the next step makes it 270.
    double degrees = std::fmod(radians * (180.0 / 3.14159265358979323846), 360.0);
    if (degrees < 0.0) degrees += 360.0;
    // Adding 0.0f turns -0 into +0. A tiny negative angle plus 360 can round up to 360.0f in the
    // cast, which the return line catches.
    const float result = static_cast<float>(degrees) + 0.0f;
    return result >= 360.0f ? 0.0f : result;
}

Quaternion Scaled(const Quaternion& q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }

// The sum is generally not unit length, so callers normalize it.
Quaternion Sum(const Quaternion& a, const Quaternion& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    constexpr double toRadians = 3.14159265358979323846 / 180.0;
    const Quaternion qx = AboutAxis(xDegrees * toRadians, 1, 0, 0);
    const Quaternion qy = AboutAxis(yDegrees * toRadians, 0, 1, 0);
    const Quaternion qz = AboutAxis(zDegrees * toRadians, 0, 0, 1);
    // The rightmost factor acts first, so this order is what makes z turn before x and x before y.
    // EulerAngles relies on the same order.
    return qy * qx * qz;
}

// Returns an equivalent set of angles, not necessarily the ones given to Euler: x comes from asin
// and stays within 90 degrees of zero before wrapping, so Euler(100, 0, 0) reads back as about
// (80, 180, 180).
Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalized();
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // The entries of the rotation matrix R = Ry * Rx * Rz that the angles come from.
    const double m12 = 2.0 * (qy * qz - qw * qx);
    // Rounding can push the value slightly past 1, where asin would return NaN.
    const double sinX = std::clamp(-m12, -1.0, 1.0);
    double x = std::asin(sinX);
    double y;
    double z;
    if (std::abs(sinX) < 0.999999) {
        // Both atan2 arguments carry the same positive factor cos(x), which cancels. Near x = 90
        // degrees it vanishes, hence the other branch.
        y = std::atan2(2.0 * (qx * qz + qw * qy), 1.0 - 2.0 * (qx * qx + qy * qy));
        z = std::atan2(2.0 * (qx * qy + qw * qz), 1.0 - 2.0 * (qx * qx + qz * qz));
    } else {
        // Looking straight up or down: only y + z (or y - z) is defined, so z takes 0.
        y = std::atan2(-2.0 * (qx * qz - qw * qy), 1.0 - 2.0 * (qy * qy + qz * qz));
        // Euler(90, 50, 20) therefore reads back as about (90, 30, 0), which is the same rotation.
        z = 0.0;
    }
    return {WrapDegrees(x), WrapDegrees(y), WrapDegrees(z)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const double length = axis.Magnitude();
    if (length < 1e-12) return Identity();
    return AboutAxis(degrees * Mathf::Deg2Rad, axis.x / length, axis.y / length, axis.z / length);
}

// A negative w gives more than 180 degrees: w = -0.7071 yields 270, not 90 about the opposite
// axis.
void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = Normalized();
    const double w = std::clamp(static_cast<double>(q.w), -1.0, 1.0);
    degrees = static_cast<float>(2.0 * std::acos(w) * (180.0 / 3.14159265358979323846));
    const double s = std::sqrt(1.0 - w * w);
    // s is the sine of the half angle. Near zero the turn is about 0 or 360 degrees, so dividing
    // by s would only amplify noise and any unit axis serves.
    if (s < 1e-6) {
        axis = Vector3::Right();
    } else {
        axis = Vector3{static_cast<float>(q.x / s), static_cast<float>(q.y / s),
                       static_cast<float>(q.z / s)};
    }
}

Quaternion Quaternion::FromAxes(const Vector3& r, const Vector3& u, const Vector3& f) {
    // Matrix entries m<row><column> with the axes as columns.
    const float m00 = r.x, m10 = r.y, m20 = r.z;
    const float m01 = u.x, m11 = u.y, m21 = u.z;
    const float m02 = f.x, m12 = f.y, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Divide by the largest of the four candidates to stay accurate for every rotation.
    if (trace > 0.0f) {
        // s is four times w, and m21 - m12 is 4 * w * x, so the division leaves x. For 90 degrees
        // about y the trace is 1, s is 2.828, and y and w are both 0.7071.
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        // Here s is four times x, and the off-diagonal sums supply y and z. Half a turn about x
        // has trace -1, so s is 4 and x is 1. The remaining branches do the same for y and z.
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    Vector3 r = Vector3::Cross(up, f);
    // up is zero or parallel to f, so the cross product gives no right axis.
    if (r.SqrMagnitude() < 1e-12f) return FromToRotation(Vector3::Forward(), f);
    r.Normalize();
    // up need not be perpendicular to forward, so the up axis is rebuilt from f and r, as FromAxes
    // needs an orthonormal basis.
    return FromAxes(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return Identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite: half a turn about any axis perpendicular to a.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        // a lies along x, so its cross product with Right vanishes and Up is used instead.
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and 1 + d is 1 + cos(angle), which stand in the
    // ratio of the half angle's sine and cosine. At a right angle both are 1, normalized to
    // 0.7071.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
    Quaternion b = bIn;
    float d = Dot(a, b);
    if (d < 0.0f) {
        // Negating all four components keeps the rotation but selects the shorter arc.
        b = Scaled(b, -1.0f);
        d = -d;
    }
    // sinTheta approaches zero for close rotations, so the weights would lose accuracy. Over so
    // short an arc the linear blend is nearly the same.
    if (d > 0.9995f) return LerpUnclamped(a, b, t);
    const double theta = std::acos(std::min(d, 1.0f));
    const double sinTheta = std::sin(theta);
    // The weights are 1 and 0 at t = 0, and 0 and 1 at t = 1. A t outside that range continues
    // along the arc.
    const float wa = static_cast<float>(std::sin((1.0 - t) * theta) / sinTheta);
    const float wb = static_cast<float>(std::sin(t * theta) / sinTheta);
    return Sum(Scaled(a, wa), Scaled(b, wb)).Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion near = Dot(a, b) < 0.0f ? Scaled(b, -1.0f) : b;
    return Sum(Scaled(a, 1.0f - t), Scaled(near, t)).Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Returning to itself lets repeated calls arrive exactly, and the zero test avoids dividing by
    // zero. With 90 degrees left and a limit of 30, t below is 1/3.
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // From the relative rotation, with atan2 rather than acos(dot), which is blind to
    // the small angles that matter when a rotation is nearly reached.
    const Quaternion r = Quaternion{-a.x, -a.y, -a.z, a.w} * b;
    const double vector = std::sqrt(static_cast<double>(r.x) * r.x + static_cast<double>(r.y) * r.y +
                                    static_cast<double>(r.z) * r.z);
    // The absolute value makes q and -q agree: w = -0.7071 gives 90 degrees, not 270. A common
    // length factor cancels inside atan2.
    const double angle = 2.0 * std::atan2(vector, std::abs(static_cast<double>(r.w)));
    return static_cast<float>(angle * (180.0 / 3.14159265358979323846));
}

bool Quaternion::Approximately(const Quaternion& a, const Quaternion& b, float maxDegrees) {
    return Angle(a, b) <= maxDegrees;
}

// Dividing the conjugate by the squared length also inverts non-unit quaternions: (0, 0, 0, 2)
// gives w = 2 / 4 = 0.5.
Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float n = Dot(q, q);
    if (n <= 0.0f) return Identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalized() const {
    const float n = std::sqrt(Dot(*this, *this));
    if (n < 1e-12f) return Identity();
    return Scaled(*this, 1.0f / n);
}

}  // namespace engine
