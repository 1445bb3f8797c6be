/*
 * Holds a chain of cubic Bezier curves in one point list and answers position, direction, length,
 * scale and normal queries for t from 0 to 1. Curve c uses points 3c to 3c + 3, so neighbours
 * share a main point, with two side points between mains; modes, scales and twists have one entry
 * per main point. Edits move points, let the constraint and Auto functions adjust side points,
 * then refresh the cached normals and notify listeners. In a loop the last main point repeats the
 * first.
 */
#include "splines/BezierSpline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "splines/BezierUtils.h"
#include "splines/SplineUtils.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Compared with squared distances, so points closer than 0.00001 units count as one.
constexpr float SAME_POINT_SQR = 1e-10f;
// A sampling walk that has not reached the end after this many steps is stuck on
// degenerate data; stopping it keeps the frame alive.
constexpr int MAX_SAMPLING_STEPS = 10'000'000;

Vector3 Rotated(const Vector3& v, const Vector3& axis, float degrees) {
    return Quaternion::AngleAxis(degrees, axis) * v;
}

}  // namespace

// Groups several changes into one notification: the setters used inside fn find invokeEvents off,
// and the event fires once afterwards. Calls may nest, because an inner Edit finds the flag
// already off, leaves it off and so lets the outermost one notify.
template <typename Fn>
void BezierSpline::Edit(Fn&& fn) {
    const bool wasInvoking = invokeEvents;
    invokeEvents = false;
    fn();
    invokeEvents = wasInvoking;
    if (wasInvoking) {
        RecalculateNormals();
        OnSplineChanged.Invoke();
    }
}

BezierSpline::BezierSpline() { Reset(); }

void BezierSpline::Reset() {
    points = {{Vector3(1, 0, 0)}, {Vector3(1.5f, 0, 0)}, {Vector3(3.5f, 0, 0)}, {Vector3(4, 0, 0)}};
    modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
    pointsScales = {Vector3::One(), Vector3::One()};
    normalsAngularOffsets = {0.0f, 0.0f};
    isLoop = false;
    RecountCurves();
    RecalculateNormals();
}

void BezierSpline::SetData(std::vector<SplinePoint> newPoints, std::vector<BezierControlPointMode> newModes,
                           std::vector<Vector3> newScales, std::vector<float> newTwists, bool loop) {
    points = std::move(newPoints);
    modes = std::move(newModes);
    pointsScales = std::move(newScales);
    normalsAngularOffsets = std::move(newTwists);
    isLoop = loop;
    // The cached count still belongs to the old points, so it is refreshed before the list sizes
    // are derived from it. Twists need no filling here, as RecalculateNormals resizes them.
    RecountCurves();
    // Each main point needs its mode and scale; fill what the data left out.
    const std::size_t mains = static_cast<std::size_t>(CurvesCount()) + 1;
    if (modes.size() < mains) modes.resize(mains, BezierControlPointMode::Free);
    if (pointsScales.size() < mains) pointsScales.resize(mains, Vector3::One());
    RecalculateNormals();
    if (invokeEvents) OnSplineChanged.Invoke();
}

int BezierSpline::CurvesCount() const {
    // Four points give 1 curve and seven give 2; one or two left over add nothing. A nonzero count
    // stays cached, so RecountCurves must follow a change in the number of points.
    if (curvesCount == 0) curvesCount = std::max(0, (PointsCount() - 1) / 3);
    return curvesCount;
}

void BezierSpline::RecountCurves() { curvesCount = std::max(0, (PointsCount() - 1) / 3); }

BezierControlPointMode BezierSpline::GetControlPointMode(int pointIndex) const {
    const int m = (pointIndex + 1) / 3;
    if (m < 0 || m >= static_cast<int>(modes.size())) return BezierControlPointMode::Free;
    return modes[static_cast<std::size_t>(m)];
}

Vector3 BezierSpline::ToWorld(const Vector3& local) const {
    return GetTransform().TransformPoint(local);
}

// Splits the spline's t into a curve's first point index and the t inside that curve. With 2
// curves, 0.6 becomes 1.2, giving point 3 and 0.2. The end is handled apart, because t = 1 would
// select a curve past the last one.
std::pair<int, float> BezierSpline::CurveAt(float t) const {
    if (t >= 1.0f) return {PointsCount() - 4, 1.0f};
    t = Mathf::Clamp01(t) * static_cast<float>(CurvesCount());
    const int curve = static_cast<int>(t);
    return {curve * 3, t - static_cast<float>(curve)};
}

Vector3 BezierSpline::GetPoint(float t, bool useWorldSpace) const {
    if (points.size() < 4) {
        const Vector3 only = points.empty() ? Vector3::Zero() : points.front().position;
        return useWorldSpace ? ToWorld(only) : only;
    }
    const auto [i, u] = CurveAt(t);
    const auto at = [this](int index) { return points[static_cast<std::size_t>(index)].position; };
    const Vector3 local = BezierUtils::GetPoint(at(i), at(i + 1), at(i + 2), at(i + 3), u);
    return useWorldSpace ? ToWorld(local) : local;
}

Vector3 BezierSpline::GetVelocity(float t, bool useWorldSpace) const {
    if (points.size() < 4) return Vector3::Zero();
    const auto [i, u] = CurveAt(t);
    const auto at = [this](int index) { return points[static_cast<std::size_t>(index)].position; };
    const Vector3 local = BezierUtils::GetTheFirstDerivative(at(i), at(i + 1), at(i + 2), at(i + 3), u);
    if (!useWorldSpace) return local;
    // TransformPoint also adds the object's position, which has no place in a velocity, so it is
    // subtracted again.
    return ToWorld(local) - GetTransform().Position();
}

Vector3 BezierSpline::GetDirection(float t) const { return GetVelocity(t, false).Normalized(); }

float BezierSpline::GetLinearLength(float targetT, float precision, bool useWorldScale) const {
    if (!(precision > 0.0f)) return 0.0f;
    const int steps = static_cast<int>(1.0f / precision);
    if (steps < 2) return 0.0f;
    Vector3 previous = GetPoint(0.0f, useWorldScale);
    float t = 0.0f;
    float length = 0.0f;
    // The step grows with each sample: sample k lies at (1 + 2 + ... + k) / steps.
    for (int k = 1; k < steps; ++k) {
        t += static_cast<float>(k) / static_cast<float>(steps);
        const Vector3 point = GetPoint(t, useWorldScale);
        length += Vector3::Distance(previous, point);
        previous = point;
        // The sum includes the whole step that reaches targetT. With precision 0.0001 the growing
        // steps pass t = 1 after about 141 samples, as 141 * 142 / 2 = 10011.
        if (t >= targetT) break;
    }
    return length;
}

float BezierSpline::GetQuadraticLength(bool useWorldScale) const {
    float length = 0.0f;
    const int curves = CurvesCount();
    for (int c = 0; c < curves && 3 * c + 3 < PointsCount(); ++c) {
        auto at = [&](int index) {
            const Vector3 p = points[static_cast<std::size_t>(index)].position;
            return useWorldScale ? ToWorld(p) : p;
        };
        length += BezierUtils::GetCubicLength(at(3 * c), at(3 * c + 1), at(3 * c + 2), at(3 * c + 3));
    }
    return length;
}

// Finds the two list entries around t and the fraction s between them. With 4 curves and t = 0.6,
// w is 0.25 and k becomes 3, so i = 2, j = 3 and s = (0.6 - 0.5) / 0.25 = 0.4. The list needs at
// least 2 entries, since j is at least 1; callers handle shorter lists themselves.
void BezierSpline::SegmentAt(float t, int listSize, int& i, int& j, float& s) const {
    const int curves = std::max(1, CurvesCount());
    const float w = 1.0f / static_cast<float>(curves);
    int k = std::max(0, static_cast<int>(std::ceil(t / w)) - 1);
    while (w * static_cast<float>(k) < t) ++k;  // the smallest k with w * k >= t
    i = std::clamp(k - 1, 0, std::max(0, listSize - 2));
    j = i + 1;
    const float low = w * static_cast<float>(i);
    const float high = w * static_cast<float>(j);
    s = high != low ? Mathf::Clamp01((t - low) / (high - low)) : 0.0f;
}

Vector3 BezierSpline::GetPointScale(float t) const {
    if (pointsScales.empty()) return Vector3::One();
    if (pointsScales.size() == 1) return pointsScales.front();
    int i, j;
    float s;
    SegmentAt(t, static_cast<int>(pointsScales.size()), i, j, s);
    return Vector3::LerpUnclamped(pointsScales[static_cast<std::size_t>(i)], pointsScales[static_cast<std::size_t>(j)], s);
}

// Wraps an index that ran off one end of a loop, for one turn at most: with 7 points, -1 becomes 5
// and 7 becomes 1. On an open spline the answer is -1, which callers check before indexing.
int BezierSpline::GetLoopingIndex(int pointIndex) const {
    const int count = PointsCount();
    if (pointIndex >= 0 && pointIndex < count) return pointIndex;
    if (!isLoop) return -1;
    // The last point repeats the first, so it is skipped both ways.
    if (pointIndex < 0) return pointIndex + count - 1;
    return pointIndex - count + 1;
}

// --- editing ------------------------------------------------------------------------

void BezierSpline::SetPoint(int pointIndex, const Vector3& position, bool applyConstraints,
                            bool updateAttachedSidePoints) {
    const int count = PointsCount();
    if (pointIndex < 0 || pointIndex >= count) {
        engine::Log::Error("BezierSpline.SetPoint: index " + std::to_string(pointIndex) + " is outside the " +
                           std::to_string(count) + " points");
        return;
    }
    // Side points of an Auto main point are computed from its neighbours, so positions given for
    // them are ignored.
    if (pointIndex % 3 != 0 && GetControlPointMode(pointIndex) == BezierControlPointMode::Auto) return;

    const bool wasInvoking = invokeEvents;
    invokeEvents = false;
    auto at = [this](int index) -> Vector3& { return points[static_cast<std::size_t>(index)].position; };
    // A moved main point carries its side points along by the same delta, taken before the point
    // is overwritten. In a loop, moving either end also writes the other copy and shifts both side
    // points at the seam, 1 and count - 2.
    if (pointIndex % 3 == 0 && updateAttachedSidePoints) {
        const Vector3 delta = position - at(pointIndex);
        if (!isLoop) {
            if (pointIndex > 0) at(pointIndex - 1) = at(pointIndex - 1) + delta;
            if (pointIndex + 1 < count) at(pointIndex + 1) = at(pointIndex + 1) + delta;
        } else if (pointIndex == 0) {
            at(1) = at(1) + delta;
            at(count - 2) = at(count - 2) + delta;
            at(count - 1) = position;
        } else if (pointIndex == count - 1) {
            at(0) = position;
            at(1) = at(1) + delta;
            at(count - 2) = at(count - 2) + delta;
        } else {
            at(pointIndex - 1) = at(pointIndex - 1) + delta;
            at(pointIndex + 1) = at(pointIndex + 1) + delta;
        }
    }
    at(pointIndex) = position;
    if (applyConstraints) ApplyContraints(pointIndex);
    invokeEvents = wasInvoking;
    // Runs even while events are off; SetIsLoop relies on this and does not rebuild the normals
    // itself.
    RecalculateNormals();
    if (invokeEvents) OnSplineChanged.Invoke();
}

void BezierSpline::SetPointsScale(int mainControlPointIndex, const Vector3& scale) {
    if (mainControlPointIndex < 0 || mainControlPointIndex >= static_cast<int>(pointsScales.size())) return;
    pointsScales[static_cast<std::size_t>(mainControlPointIndex)] = scale;
    // Both ends of a loop are one place, so a change to either entry is copied to the other.
    // Scales play no part in the normals, so nothing is rebuilt.
    if (isLoop) {
        if (mainControlPointIndex == 0) pointsScales.back() = scale;
        if (mainControlPointIndex == static_cast<int>(pointsScales.size()) - 1) pointsScales.front() = scale;
    }
    if (invokeEvents) OnSplineChanged.Invoke();
}

void BezierSpline::SetNormalAngularOffset(int mainControlPointIndex, float angle) {
    if (mainControlPointIndex < 0 || mainControlPointIndex >= static_cast<int>(normalsAngularOffsets.size())) return;
    normalsAngularOffsets[static_cast<std::size_t>(mainControlPointIndex)] = angle;
    if (isLoop) {
        if (mainControlPointIndex == 0) normalsAngularOffsets.back() = angle;
        if (mainControlPointIndex == static_cast<int>(normalsAngularOffsets.size()) - 1) {
            normalsAngularOffsets.front() = angle;
        }
    }
    if (invokeEvents) {
        RecalculateNormals();
        OnSplineChanged.Invoke();
    }
}

void BezierSpline::SetControlPointMode(int pointIndex, BezierControlPointMode mode) {
    const int m = (pointIndex + 1) / 3;
    if (pointIndex < 0 || m >= static_cast<int>(modes.size())) return;
    modes[static_cast<std::size_t>(m)] = mode;
    if (isLoop) {
        if (m == 0) modes.back() = mode;
        if (m == static_cast<int>(modes.size()) - 1) modes.front() = mode;
    }
    ApplyContraints(pointIndex);
    if (invokeEvents) {
        RecalculateNormals();
        OnSplineChanged.Invoke();
    }
}

void BezierSpline::SetAllControlPointsMode(BezierControlPointMode mode) {
    Edit([&] {
        for (int i = 0; i < PointsCount(); i += 3) SetControlPointMode(i, mode);
    });
}

void BezierSpline::SetIsLoop(bool loop) {
    isLoop = loop;
    if (!loop || modes.empty() || pointsScales.empty() || normalsAngularOffsets.empty()) return;
    const bool wasInvoking = invokeEvents;
    invokeEvents = false;
    modes.back() = modes.front();
    pointsScales.back() = pointsScales.front();
    normalsAngularOffsets.back() = normalsAngularOffsets.front();
    // Writing point 0 to its own position gives a zero delta; what matters is that the last point
    // moves onto the first and the constraints now act across the seam.
    SetPoint(0, points.front().position, true, true);
    invokeEvents = wasInvoking;
    if (invokeEvents) OnSplineChanged.Invoke();
}

void BezierSpline::SetFlipNormals(bool flip) {
    flipNormals = flip;
    RecalculateNormals();
    OnSplineChanged.Invoke();
}

void BezierSpline::SetGlobalNormalsRotation(float degrees) {
    globalNormalsRotation = degrees;
    RecalculateNormals();
    OnSplineChanged.Invoke();
}

// Changes just the point list and the curve count. Callers add three points per curve together
// with the matching mode and scale, as AppendCurve and InsertCurve do.
void BezierSpline::AddPoint(const Vector3& position) {
    points.push_back({position});
    RecountCurves();
}

void BezierSpline::AddPoint(const Vector3& position, int index) {
    index = std::clamp(index, 0, PointsCount());
    points.insert(points.begin() + index, {position});
    RecountCurves();
}

void BezierSpline::RemovePoint(int index) {
    if (index < 0 || index >= PointsCount()) return;
    points.erase(points.begin() + index);
    RecountCurves();
}

// For Aligned and Mirrored, places the side point opposite the one that changed. With 7 points, a
// change to point 4 belongs to main point 3, so 4 stays and 2 is placed; given the main point
// itself, the side point before it stays. Ends of an open spline have one side point and are left
// out, while a loop finds the partner across the seam.
void BezierSpline::ApplyContraints(int pointIndex) {
    const int m = (pointIndex + 1) / 3;
    if (m < 0 || m >= static_cast<int>(modes.size())) return;
    const BezierControlPointMode mode = modes[static_cast<std::size_t>(m)];
    const int count = PointsCount();
    const bool edge = m == 0 || m == static_cast<int>(modes.size()) - 1;
    if ((mode == BezierControlPointMode::Aligned || mode == BezierControlPointMode::Mirrored) && (isLoop || !edge) &&
        count >= 4) {
        const int middle = 3 * m;
        int fixedIndex;
        int enforced;
        if (pointIndex <= middle) {
            fixedIndex = middle - 1 < 0 ? count - 2 : middle - 1;
            enforced = middle + 1 >= count ? 1 : middle + 1;
        } else {
            fixedIndex = middle + 1 >= count ? 1 : middle + 1;
            enforced = middle - 1 < 0 ? count - 2 : middle - 1;
        }
        auto at = [this](int index) -> Vector3& { return points[static_cast<std::size_t>(index)].position; };
        // Mirrored uses v as it is, so both distances match; Aligned takes its direction and keeps
        // the enforced point's own distance.
        Vector3 v = at(middle) - at(fixedIndex);
        if (mode == BezierControlPointMode::Aligned) v = v.Normalized() * Vector3::Distance(at(middle), at(enforced));
        at(enforced) = at(middle) + v;
    }
    ApplyAffectedAutoSetControlPoints(pointIndex);
}

// Auto side points depend on the neighbouring main points, so a move at m also outdates those at m
// - 1 and m + 1. The ends come last, because on an open spline they are midpoints that read side
// points set just before.
void BezierSpline::ApplyAffectedAutoSetControlPoints(int pointIndex) {
    const int m = (pointIndex + 1) / 3;
    const int mains = static_cast<int>(modes.size());
    auto isAuto = [&](int k) { return k >= 0 && k < mains && modes[static_cast<std::size_t>(k)] == BezierControlPointMode::Auto; };
    if (m < CurvesCount() - 1 && isAuto(m + 1)) ApplyAutoSetControlPoints(m + 1);
    if (m > 0 && isAuto(m - 1)) ApplyAutoSetControlPoints(m - 1);
    if (isAuto(m)) ApplyAutoSetControlPoints(m);
    ApplyAutoSetControlPointsToEdgePoints();
}

void BezierSpline::ApplyAutoSetToAllControlPoints() {
    for (int i = 0; i < PointsCount(); i += 3) ApplyAffectedAutoSetControlPoints(i);
}

// Puts both side points on one line through p, each at half the distance to the main point on its
// side. With a, p and b at x = 0, 4 and 6, d1 is 4, d2 is 2 and u points to -x, so the side points
// land at 2 and 5.
void BezierSpline::ApplyAutoSetControlPoints(int k) {
    if (k < 0 || k >= static_cast<int>(modes.size()) || modes[static_cast<std::size_t>(k)] != BezierControlPointMode::Auto) {
        return;
    }
    const int index = 3 * k;
    if (index >= PointsCount()) return;
    auto at = [this](int i) -> Vector3& { return points[static_cast<std::size_t>(i)].position; };
    const Vector3 p = at(index);
    Vector3 a = p;
    Vector3 b = p;
    if (k > 0 || isLoop) {
        const int previous = GetLoopingIndex(index - 3);
        if (previous >= 0) a = at(previous);
    }
    if (k < CurvesCount() || isLoop) {
        const int next = GetLoopingIndex(index + 3);
        if (next >= 0) b = at(next);
    }
    // With a and b in one place, u1 and u2 cancel and u has no direction, so the side points stay.
    // A loop of two curves meets this case and has its own rule in
    // ApplyAutoSetControlPointsToEdgePoints.
    if ((a - b).SqrMagnitude() < SAME_POINT_SQR) return;
    const float d1 = Vector3::Distance(a, p);
    const Vector3 u1 = (a - p).Normalized();
    const float d2 = Vector3::Distance(b, p);
    const Vector3 u2 = (b - p).Normalized();
    const Vector3 u = (u1 - u2).Normalized();
    const int before = GetLoopingIndex(index - 1);
    if (before >= 0) at(before) = p + u * (d1 * 0.5f);
    const int after = GetLoopingIndex(index + 1);
    if (after >= 0) at(after) = p - u * (d2 * 0.5f);
}

void BezierSpline::ApplyAutoSetControlPointsToEdgePoints() {
    const int count = PointsCount();
    if (count < 4 || modes.empty()) return;
    auto at = [this](int i) -> Vector3& { return points[static_cast<std::size_t>(i)].position; };
    const auto isAuto = [](BezierControlPointMode mode) { return mode == BezierControlPointMode::Auto; };
    if (!isLoop) {
        if (isAuto(modes.front())) at(1) = (at(0) + at(2)) * 0.5f;
        if (isAuto(modes.back())) at(count - 2) = (at(count - 1) + at(count - 3)) * 0.5f;
        return;
    }
    // Both neighbours of a main point are the same point here, so the side points are pushed out
    // sideways instead. For main points (0,0,0) and (4,0,0), v is (0,0,2): points 1 and 2 get z =
    // 2, points 4 and 5 get z = -2, which makes a rounded ring.
    if (CurvesCount() == 2 && count >= 7 && isAuto(modes[0]) && isAuto(modes[1])) {
        const Vector3 u = (at(3) - at(0)).Normalized();
        const float d = Vector3::Distance(at(0), at(3));
        const Vector3 v = Vector3::Cross(u, Vector3::Up()) * (d * 0.5f);
        at(1) = at(0) + v;
        at(5) = at(0) - v;
        at(2) = at(3) + v;
        at(4) = at(3) - v;
        return;
    }
    ApplyAutoSetControlPoints(0);
    ApplyAutoSetControlPoints(CurvesCount() - 1);
}

// The three points lead away from the spline, so the third becomes the new end. At the beginning
// each goes in at index 0, leaving third, second, first before the old start, which is now point
// 3. A loop has no beginning to extend and grows at the end.
void BezierSpline::AppendCurve(BezierControlPointMode mode, bool addAtBeginning, const Vector3& first,
                               const Vector3& second, const Vector3& third) {
    Edit([&] {
        if (!addAtBeginning || isLoop) {
            AddPoint(first);
            AddPoint(second);
            AddPoint(third);
            modes.push_back(mode);
            pointsScales.push_back(Vector3::One());
            ApplyContraints(PointsCount() - 4);
            if (isLoop) {
                // The new last point must repeat the first again, so the given mode and third
                // position are overwritten.
                modes.back() = modes.front();
                pointsScales.back() = pointsScales.front();
                points.back().position = points.front().position;
                ApplyContraints(0);
            }
        } else {
            AddPoint(first, 0);
            AddPoint(second, 0);
            AddPoint(third, 0);
            modes.insert(modes.begin(), mode);
            pointsScales.insert(pointsScales.begin(), Vector3::One());
            ApplyContraints(3);
        }
    });
}

// Splits a curve at its local t by fitting each half through its ends and two samples of the old
// curve, at 0.4 and 0.8 of that half. A t of 0 or 1 would make an empty curve, so nothing happens.
void BezierSpline::InsertCurve(int curveIndex, float t) {
    if (t < 0.0f) return;
    t = std::min(t, 1.0f);
    if (t == 0.0f || t == 1.0f) return;
    const int n = CurvesCount();
    if (curveIndex < 0 || curveIndex >= n) {
        engine::Log::Error("BezierSpline.InsertCurve: no curve " + std::to_string(curveIndex));
        return;
    }
    Edit([&] {
        const int i = 3 * curveIndex;
        const float c = static_cast<float>(curveIndex);
        const float fn = static_cast<float>(n);
        const Vector3 p0 = points[static_cast<std::size_t>(i)].position;
        const Vector3 p3 = points[static_cast<std::size_t>(i + 3)].position;
        // (c + t) / n turns the curve's t into the spline's t. The samples are taken before any
        // point changes, as GetPoint reads the same list.
        const Vector3 middle = GetPoint((c + t) / fn);

        Vector3 l1, l2, r1, r2;
        BezierUtils::GetInverseControlPoints(l1, l2, p0, middle, GetPoint((c + 0.4f * t) / fn),
                                             GetPoint((c + 0.8f * t) / fn), 0.4f, 0.8f);
        BezierUtils::GetInverseControlPoints(r1, r2, middle, p3, GetPoint((c + t + 0.4f * (1.0f - t)) / fn),
                                             GetPoint((c + t + 0.8f * (1.0f - t)) / fn), 0.4f, 0.8f);
        // r2 belongs to p3 and still sits at i + 2; the insertions push it to i + 5. For i = 0 the
        // points become p0, l1, l2, middle, r1, r2, p3.
        SetPoint(i + 2, r2, true, true);
        SetPoint(i + 1, l1, true, true);
        AddPoint(l2, i + 2);
        AddPoint(middle, i + 3);
        AddPoint(r1, i + 4);
        const auto mode = modes[static_cast<std::size_t>(curveIndex)];
        const auto scale = pointsScales[static_cast<std::size_t>(curveIndex)];
        modes.insert(modes.begin() + curveIndex + 1, mode);
        pointsScales.insert(pointsScales.begin() + curveIndex + 1, scale);
        ApplyAutoSetToAllControlPoints();
    });
}

// Fits one curve to replace curves c - 1 and c. Each old curve covers half of the new one, so
// their midpoints serve as its samples at 0.25 and 0.75. The fit has to precede RemoveCurve, which
// takes away points it reads.
void BezierSpline::RemoveCurveAndRecalculateControlPoints(int curveIndex) {
    const int n = CurvesCount();
    if (curveIndex < 1 || 3 * curveIndex + 3 >= PointsCount()) {
        engine::Log::Error("BezierSpline.RemoveCurveAndRecalculateControlPoints: curve " + std::to_string(curveIndex) +
                           " has no neighbours to merge with");
        return;
    }
    Edit([&] {
        const float c = static_cast<float>(curveIndex);
        const float fn = static_cast<float>(n);
        const Vector3 p0 = points[static_cast<std::size_t>(3 * curveIndex - 3)].position;
        const Vector3 p3 = points[static_cast<std::size_t>(3 * curveIndex + 3)].position;
        Vector3 q1, q2;
        BezierUtils::GetInverseControlPoints(q1, q2, p0, p3, GetPoint((c - 0.5f) / fn), GetPoint((c + 0.5f) / fn),
                                             0.25f, 0.75f);
        SetPoint(3 * curveIndex - 2, q1, true, true);
        SetPoint(3 * curveIndex + 2, q2, true, true);
        RemoveCurve(curveIndex);
    });
}

void BezierSpline::RemoveCurve(int curveIndex) {
    const int n = CurvesCount();
    if (curveIndex < 0 || curveIndex > n || n < 1) {
        engine::Log::Error("BezierSpline.RemoveCurve: no curve " + std::to_string(curveIndex));
        return;
    }
    Edit([&] {
        const bool last = (!isLoop && curveIndex == n - 1) || (isLoop && curveIndex == n);
        const bool pair = isLoop && curveIndex == 1 && n == 2;
        // pivot is the middle of the points to remove. Curve 0 loses points 0 to 2, so old point 3
        // becomes the start; a middle curve c loses 3c - 1 to 3c + 1, its first main point with
        // both side points; the last curve of an open spline loses the final three.
        int pivot;
        if (curveIndex == 0) {
            pivot = 1;
        } else if (!last) {
            pivot = pair ? 3 * curveIndex + 2 : 3 * curveIndex;
        } else {
            pivot = PointsCount() - 2;
        }
        // Removing from the highest index down keeps the lower indices valid.
        RemovePoint(pivot + 1);
        RemovePoint(pivot);
        if (!(last && isLoop)) {
            RemovePoint(pivot - 1);
            if (curveIndex < static_cast<int>(modes.size())) modes.erase(modes.begin() + curveIndex);
            if (curveIndex < static_cast<int>(pointsScales.size())) pointsScales.erase(pointsScales.begin() + curveIndex);
            if (last || pivot >= PointsCount()) pivot = PointsCount() - 1;
        } else {
            pivot = PointsCount() - 1;
        }
        if (isLoop) {
            // A single remaining curve is no longer kept as a loop. Otherwise point 0 is written
            // onto itself, which moves the last point to a start that may have changed.
            if (CurvesCount() == 1) SetIsLoop(false);
            if (isLoop && PointsCount() > 0) SetPoint(0, points.front().position, true, true);
        }
        // Rewriting a point in place reapplies the constraints around the cut. After main point 1
        // is removed from the middle, old point 6 sits at index 3, where pivot points.
        if (pivot >= 0 && pivot < PointsCount()) SetPoint(pivot, points[static_cast<std::size_t>(pivot)].position, true, true);
    });
}

void BezierSpline::FactorSpline() {
    Edit([&] {
        // Each split adds a curve, so the next unsplit one is two further on: from 2 curves, c = 0
        // makes 3, c = 2 makes 4, and the loop ends.
        for (int c = 0; c < CurvesCount(); c += 2) InsertCurve(c, 0.5f);
    });
}

void BezierSpline::SimplifySpline() {
    if (CurvesCount() < 2) return;
    Edit([&] {
        // Each removal shortens the list, so raising c by one already passes the merged curve.
        // With 5 curves, c = 1 leaves 4, c = 2 leaves 3, and the loop stops as 2 >= 3 - 1.
        for (int c = 1;; ++c) {
            RemoveCurveAndRecalculateControlPoints(c);
            if (c >= CurvesCount() - 1) break;
        }
        ApplyAutoSetToAllControlPoints();
    });
}

void BezierSpline::ToggleClosingLoopCurve() {
    Edit([&] {
        if (isLoop) {
            // The flag goes first, so RemoveCurve sees the closing curve as the end of an open
            // spline. The return leaves just the lambda, and Edit still notifies.
            SetIsLoop(false);
            RemoveCurve(CurvesCount() - 1);
            return;
        }
        const int count = PointsCount();
        if (count < 2) return;
        const Vector3 p0 = points[0].position;
        const Vector3 p1 = points[1].position;
        const Vector3 lastPoint = points[static_cast<std::size_t>(count - 1)].position;
        const Vector3 beforeLast = points[static_cast<std::size_t>(count - 2)].position;
        // Ends that already meet need no closing curve. Otherwise its side points extend both ends
        // in a straight line: an end at x = 4 with its side point at 3.5 gives 4.5.
        if ((p0 - lastPoint).SqrMagnitude() >= SAME_POINT_SQR) {
            AppendCurve(modes.front(), false, lastPoint + (lastPoint - beforeLast), p0 - (p1 - p0), p0);
        }
        SetIsLoop(true);
    });
}

// --- sampling and normals -------------------------------------------------------------

Vector3 BezierSpline::GetRotatedNormal(const Vector3& normalVector, float t) const {
    // Blends the twists of the two main points around t, so halfway between 0 and 90 it is 45
    // degrees. Twist and global rotation both turn about the curve's direction.
    float twist = 0.0f;
    if (normalsAngularOffsets.size() >= 2) {
        int i, j;
        float s;
        SegmentAt(t, static_cast<int>(normalsAngularOffsets.size()), i, j, s);
        const float a = normalsAngularOffsets[static_cast<std::size_t>(i)];
        const float b = normalsAngularOffsets[static_cast<std::size_t>(j)];
        twist = a + std::max(s, 0.0f) * (b - a);
    } else if (normalsAngularOffsets.size() == 1) {
        twist = normalsAngularOffsets.front();
    }
    const Vector3 axis = GetDirection(t);
    return Quaternion::AngleAxis(globalNormalsRotation, axis) * (Quaternion::AngleAxis(twist, axis) * normalVector);
}

Vector3 BezierSpline::GetNormal(int controlPointIndex) const {
    if (controlPointIndex < 0 || controlPointIndex >= static_cast<int>(normals.size()) ||
        controlPointIndex >= static_cast<int>(tangents.size())) {
        return Vector3::Zero();
    }
    const auto index = static_cast<std::size_t>(controlPointIndex);
    const float twist = index < normalsAngularOffsets.size() ? normalsAngularOffsets[index] : 0.0f;
    const Vector3 axis = tangents[index];
    return Quaternion::AngleAxis(globalNormalsRotation, axis) * (Quaternion::AngleAxis(twist, axis) * normals[index]);
}

// Walks the curve in small steps of t and places a sample whenever the walked distance reaches
// spacing. The work is done in local space; useWorldSpace converts the positions at the end, while
// tangents and normals stay local.
void BezierSpline::GetEvenlySpacedPoints(float spacing, SplinePath& path, float precision, bool useWorldSpace) const {
    path.Reset();
    if (!(spacing > 0.0f) || !(precision > 0.0f)) {
        engine::Log::Error("BezierSpline.GetEvenlySpacedPoints needs a spacing and a precision above 0");
        return;
    }
    const float length = GetLinearLength(1.0f, 0.0001f, false);
    const int count = Mathf::RoundToInt(length / spacing) + 1;

    const Vector3 tangent0 = GetDirection(0.0f);
    path.points.push_back(GetPoint(0.0f, false));
    path.tangents.push_back(tangent0);
    path.scales.push_back(GetPointScale(0.0f));
    path.parametersT.push_back(0.0f);
    const float sign = flipNormals ? -1.0f : 1.0f;
    Vector3 reference(0, 0, sign);
    Vector3 normal0 = Vector3::Cross(reference, tangent0).Normalized();
    // A start along the z axis is parallel to the reference and gives no cross product, so the x
    // axis serves instead. For a start along +x the normal is (0,1,0), or (0,-1,0) with
    // flipNormals.
    if (normal0 == Vector3::Zero()) {
        reference = Vector3(-sign, 0, 0);
        normal0 = Vector3::Cross(reference, tangent0).Normalized();
    }
    path.normals.push_back(GetRotatedNormal(normal0, 0.0f));

    Vector3 previous = path.points.front();
    float t = precision;
    if (!(count <= 1 && precision >= 1.0f)) {
        int guard = 0;
        do {
            Vector3 p = GetPoint(t);
            float d = Vector3::Distance(previous, p);
            Vector3 q = previous;
            t += precision;
            if (d < spacing) {
                // Adds short chords until they cover spacing, with q one step behind p. guard is
                // shared with the outer loop, so it limits the whole walk.
                while (t < 1.0f && guard++ < MAX_SAMPLING_STEPS) {
                    t += precision;
                    const Vector3 next = GetPoint(t);
                    d += Vector3::Distance(p, next);
                    q = p;
                    p = next;
                    if (d >= spacing) break;
                }
            }
            // With spacing 1 and d = 1.25, f is 0.8 and t goes back by 0.2 * precision. When the
            // curve ends before spacing is covered, f exceeds 1 and is clamped, so the sample
            // lands on p.
            const float f = spacing / d;
            const Vector3 sample = q + (p - q) * Mathf::Clamp01(f);
            path.points.push_back(sample);
            previous = sample;
            t = Mathf::Clamp01((f - 1.0f) * precision + Mathf::Clamp01(t));
            const Vector3 previousTangent = path.tangents.back();
            path.scales.push_back(GetPointScale(t));
            path.tangents.push_back(GetDirection(t));
            path.parametersT.push_back(t);
            path.normals.push_back(
                GetRotatedNormal(NormalsUtils::CalculateNormal(reference, q, sample, previousTangent, path.tangents.back()), t));
        } while (t < 1.0f && guard++ < MAX_SAMPLING_STEPS);
    }

    // Normals carried round a loop may come back turned against the first one. The signed angle is
    // spread over the samples: 30 degrees over 4 normals turns them by 0, 10, 20 and 30, so the
    // last meets the first.
    if (isLoop && path.normals.size() > 1) {
        const Vector3 first = path.normals.front();
        const Vector3 lastNormal = path.normals.back();
        float alpha = 0.0f;
        if (first.SqrMagnitude() > 1e-10f && lastNormal.SqrMagnitude() > 1e-10f) {
            alpha = Vector3::Angle(lastNormal, first);
            if (Vector3::Dot(Vector3::Cross(lastNormal, first), path.tangents.front()) < 0.0f) alpha = -alpha;
        }
        if (std::fabs(alpha) > 0.1f) {
            const float steps = static_cast<float>(path.normals.size() - 1);
            for (std::size_t i = 1; i < path.normals.size(); ++i) {
                path.normals[i] = Rotated(path.normals[i], path.tangents[i], alpha * static_cast<float>(i) / steps);
            }
        }
    }
    if (useWorldSpace) {
        for (auto& point : path.points) point = ToWorld(point);
    }
}

void BezierSpline::RecalculateNormals() {
    const int n = CurvesCount();
    const std::size_t entries = static_cast<std::size_t>(n) + 1;
    normals.resize(entries, Vector3::Zero());
    tangents.resize(entries, Vector3::Zero());
    normalsAngularOffsets.resize(entries, 0.0f);
    if (n == 0) return;

    // Aims at 1000 samples per curve but no closer than 0.1 units: with 2 curves, a length of 500
    // gives 0.25, while 50 gives 0.025 and is raised to 0.1.
    const float spacing = std::max(GetLinearLength(1.0f, 0.0001f, false) / (static_cast<float>(n) * 1000.0f), 0.1f);
    const float keptRotation = globalNormalsRotation;
    // Twist and global rotation are off while sampling, because GetNormal adds both to the stored
    // normals and they would count twice. They must be restored before returning.
    globalNormalsRotation = 0.0f;
    normalsOffsetCopyList = normalsAngularOffsets;
    std::fill(normalsAngularOffsets.begin(), normalsAngularOffsets.end(), 0.0f);

    SplinePath path;
    GetEvenlySpacedPoints(spacing, path, 0.0001f, false);
    if (!path.points.empty()) {
        normals[0] = path.normals.front();
        tangents[0] = path.tangents.front();
        float target = 1.0f / static_cast<float>(n);
        float a = GetLinearLength(target, 0.00001f, false);
        std::size_t index = 1;
        float sum = 0.0f;
        // Sums the sample distances until they reach the next inner main point, at t = index / n,
        // and blends the two samples around it.
        for (std::size_t k = 1; k < path.points.size() && index < entries; ++k) {
            sum += Vector3::Distance(path.points[k - 1], path.points[k]);
            if (a <= sum) {
                const float b = Mathf::Clamp01(a / sum);
                normals[index] = Vector3::Lerp(path.normals[k - 1], path.normals[k], b);
                tangents[index] = Vector3::Lerp(path.tangents[k - 1], path.tangents[k], b);
                ++index;
                target = static_cast<float>(index) / static_cast<float>(n);
                if (target >= 1.0f) break;
                a = GetLinearLength(target, 0.0001f, false);
            }
        }
        // The ends come straight from the path, as the summed distance may not reach the last main
        // point. In a loop both entries match, so the seam has one normal.
        normals[entries - 1] = isLoop ? path.normals.front() : path.normals.back();
        tangents[entries - 1] = isLoop ? path.tangents.front() : path.tangents.back();
    }
    globalNormalsRotation = keptRotation;
    normalsAngularOffsets = normalsOffsetCopyList;
}
