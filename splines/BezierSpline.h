// BezierSpline: a piecewise cubic Bezier curve in the local space of its object.
//
// Points: 3n + 1 for n curves; main point k sits at index 3k with its handles at
// 3k - 1 and 3k + 1. Each main point has a constraint mode, a scale and a twist of its
// normal. A loop repeats the first main point as the last.
//
//   auto* spline = go->AddComponent<BezierSpline>();           // the default spline
//   spline->AppendCurve(BezierControlPointMode::Mirrored, false, a, b, c);
//   Vector3 middle = spline->GetPoint(0.5f, /*useWorldSpace=*/true);
//   SplinePath path;
//   spline->GetEvenlySpacedPoints(0.25f, path, 0.001f, false);
//
// Every editing operation keeps modes, scales and twists consistent, recalculates the
// normals and raises OnSplineChanged once (nested operations stay silent).
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "splines/SplinePath.h"

enum class BezierControlPointMode { Free = 0, Aligned = 1, Mirrored = 2, Auto = 3 };

struct SplinePoint {
    engine::Vector3 position;
};

class BezierSpline : public engine::Behaviour {
public:
    using Vector3 = engine::Vector3;

    BezierSpline();

    // --- reading ---
    int CurvesCount() const;
    void SetCurvesCount(int count) { curvesCount = count; }
    int PointsCount() const { return static_cast<int>(points.size()); }
    const std::vector<SplinePoint>& Points() const { return points; }
    const std::vector<Vector3>& Normals() const { return normals; }
    const std::vector<Vector3>& Tangents() const { return tangents; }
    const std::vector<Vector3>& PointsScales() const { return pointsScales; }
    const std::vector<float>& NormalsAngularOffsets() const { return normalsAngularOffsets; }
    const std::vector<BezierControlPointMode>& Modes() const { return modes; }
    bool IsLoop() const { return isLoop; }
    bool FlipNormals() const { return flipNormals; }
    float GlobalNormalsRotation() const { return globalNormalsRotation; }
    BezierControlPointMode GetControlPointMode(int pointIndex) const;

    Vector3 GetPoint(float t, bool useWorldSpace = false) const;
    Vector3 GetVelocity(float t, bool useWorldSpace = false) const;
    Vector3 GetDirection(float t) const;
    float GetLinearLength(float targetT = 1.0f, float precision = 0.001f, bool useWorldScale = false) const;
    float GetQuadraticLength(bool useWorldScale = false) const;
    Vector3 GetPointScale(float t) const;
    int GetLoopingIndex(int pointIndex) const;

    // --- sampling and normals ---
    void GetEvenlySpacedPoints(float spacing, SplinePath& bezierPath, float precision = 0.001f,
                               bool useWorldSpace = false) const;
    void RecalculateNormals();
    Vector3 GetNormal(int controlPointIndex) const;
    Vector3 GetRotatedNormal(const Vector3& normalVector, float t) const;

    // --- editing ---
    void SetPoint(int pointIndex, const Vector3& position, bool applyConstraints = true,
                  bool updateAttachedSidePoints = true);
    void SetPointsScale(int mainControlPointIndex, const Vector3& scale);
    void SetNormalAngularOffset(int mainControlPointIndex, float angle);
    void SetControlPointMode(int pointIndex, BezierControlPointMode mode);
    void SetAllControlPointsMode(BezierControlPointMode mode);
    void SetIsLoop(bool loop);
    void SetFlipNormals(bool flip);
    void SetGlobalNormalsRotation(float degrees);
    void UpdateSpline() { OnSplineChanged.Invoke(); }

    void AddPoint(const Vector3& position);
    void AddPoint(const Vector3& position, int index);
    void RemovePoint(int index);

    void AppendCurve(BezierControlPointMode mode, bool addAtBeginning, const Vector3& first, const Vector3& second,
                     const Vector3& third);
    void InsertCurve(int curveIndex, float t);
    void RemoveCurve(int curveIndex);
    void RemoveCurveAndRecalculateControlPoints(int curveIndex);
    void FactorSpline();
    void SimplifySpline();
    void ToggleClosingLoopCurve();
    void Reset();

    // Replaces the whole stored data at once, as a scene builder does.
    void SetData(std::vector<SplinePoint> newPoints, std::vector<BezierControlPointMode> newModes,
                 std::vector<Vector3> newScales, std::vector<float> newTwists, bool loop);

    bool InvokeEvents() const { return invokeEvents; }
    void SetInvokeEvents(bool invoke) { invokeEvents = invoke; }

    engine::Event<> OnSplineChanged;

private:
    void ApplyContraints(int pointIndex);
    void ApplyAffectedAutoSetControlPoints(int pointIndex);
    void ApplyAutoSetControlPoints(int curveIndex);
    void ApplyAutoSetControlPointsToEdgePoints();
    void ApplyAutoSetToAllControlPoints();
    void RecountCurves();
    // The main-point segment around t and the fraction inside it, shared by the scale
    // and twist interpolations.
    void SegmentAt(float t, int listSize, int& i, int& j, float& s) const;
    // The first control point of the curve holding t (at least four points) and the
    // fraction inside that curve.
    std::pair<int, float> CurveAt(float t) const;
    Vector3 ToWorld(const Vector3& local) const;

    // Runs an editing step with events held, then recalculates and raises the event once
    // if events were on.
    template <typename Fn>
    void Edit(Fn&& fn);

    std::vector<SplinePoint> points;
    std::vector<BezierControlPointMode> modes;
    std::vector<Vector3> pointsScales;
    std::vector<float> normalsAngularOffsets;
    std::vector<Vector3> normals;
    std::vector<Vector3> tangents;
    bool isLoop = false;
    bool flipNormals = false;
    float globalNormalsRotation = 0.0f;
    mutable int curvesCount = 0;
    bool invokeEvents = true;
    std::vector<float> normalsOffsetCopyList;
};
