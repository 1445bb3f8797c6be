// LineRendererSpline: draws the BezierSpline of its object with the object's
// LineRenderer, in local space, through evenly spaced points or through a fixed number of
// equal parameter steps. It redraws when the spline announces a change and when one of
// its own settings changes.
//
//   auto* drawer = go->AddComponent<LineRendererSpline>();   // spline and line on the same object
//   drawer->SetUseEvenlySpacedPoints(false);
//   drawer->SetSegmentsCount(24);
#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/LineRenderer.h"
#include "splines/BezierSpline.h"
#include "splines/SplinePath.h"

class LineRendererSpline : public engine::Behaviour {
public:
    static constexpr int MIN_SEGMENTS = 1;
    static constexpr float MIN_POINTS_SPACING = 0.01f;
    static constexpr float SPACING_PRECISION = 0.001f;

    int SegmentsCount() const { return segmentsCount; }
    void SetSegmentsCount(int count);
    float PointsSpacing() const { return pointsSpacing; }
    void SetPointsSpacing(float spacing);
    bool UseEvenlySpacedPoints() const { return useEvenlySpacedPoints; }
    void SetUseEvenlySpacedPoints(bool evenly);

    BezierSpline* GetBezierSpline() const { return bezierSpline; }
    engine::LineRenderer* GetLineRenderer() const { return lineRenderer; }

    void UpdateLinePoints();

    void OnEnable() override;
    void OnDisable() override;

private:
    void FindReferences();

    int segmentsCount = 10;
    float pointsSpacing = 1.0f;
    bool useEvenlySpacedPoints = true;
    BezierSpline* bezierSpline = nullptr;
    engine::LineRenderer* lineRenderer = nullptr;
    std::optional<SplinePath> cachedSplinePath;
    std::optional<engine::SubscriptionId> splineSubscription;
};
