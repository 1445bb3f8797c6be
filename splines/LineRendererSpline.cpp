/*
 * Keeps a line renderer's positions in step with a spline. Enabling looks up both components,
 * subscribes to the spline's change event and redraws; disabling drops the subscription. Setters
 * and the event all lead to UpdateLinePoints, which rebuilds the whole list and does nothing while
 * either component is missing.
 */
#include "splines/LineRendererSpline.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

void LineRendererSpline::SetSegmentsCount(int count) {
    // Clamping comes before the comparison, so asking for 0 when the count is already 1 causes no
    // redraw.
    count = std::max(MIN_SEGMENTS, count);
    if (count == segmentsCount) return;
    segmentsCount = count;
    if (!useEvenlySpacedPoints) UpdateLinePoints();
}

void LineRendererSpline::SetPointsSpacing(float spacing) {
    spacing = std::max(MIN_POINTS_SPACING, spacing);
    if (spacing == pointsSpacing) return;
    pointsSpacing = spacing;
    if (useEvenlySpacedPoints) UpdateLinePoints();
}

void LineRendererSpline::SetUseEvenlySpacedPoints(bool evenly) {
    if (evenly == useEvenlySpacedPoints) return;
    useEvenlySpacedPoints = evenly;
    UpdateLinePoints();
}

void LineRendererSpline::FindReferences() {
    if (!bezierSpline) bezierSpline = GetGameObject().GetComponent<BezierSpline>();
    if (!lineRenderer) lineRenderer = GetGameObject().GetComponent<engine::LineRenderer>();
}

void LineRendererSpline::OnEnable() {
    FindReferences();
    // The stored id guards against subscribing twice; the redraw below also catches changes made
    // while disabled.
    if (bezierSpline && !splineSubscription) {
        splineSubscription = bezierSpline->OnSplineChanged.Subscribe(this, [this] { UpdateLinePoints(); });
    }
    UpdateLinePoints();
}

void LineRendererSpline::OnDisable() {
    if (bezierSpline && splineSubscription) bezierSpline->OnSplineChanged.Unsubscribe(*splineSubscription);
    splineSubscription.reset();
}

void LineRendererSpline::UpdateLinePoints() {
    if (!bezierSpline || !lineRenderer) return;
    lineRenderer->SetUseWorldSpace(false);

    std::vector<engine::Vector3> positions;
    if (useEvenlySpacedPoints) {
        if (!cachedSplinePath) cachedSplinePath.emplace();
        bezierSpline->GetEvenlySpacedPoints(pointsSpacing, *cachedSplinePath, SPACING_PRECISION, false);
        positions = cachedSplinePath->points;
    } else {
        // N segments need N + 1 points, plus one to close a loop: 10 segments give t = 0, 0.1, ...
        // 1.
        positions.reserve(static_cast<std::size_t>(segmentsCount) + 2);
        for (int i = 0; i <= segmentsCount; ++i) {
            const float t = segmentsCount > 0 ? static_cast<float>(i) / static_cast<float>(segmentsCount) : 0.0f;
            positions.push_back(bezierSpline->GetPoint(t, false));
        }
    }
    // The closing point goes into the local copy, leaving the cached path as sampled.
    if (bezierSpline->IsLoop()) positions.push_back(bezierSpline->GetPoint(0.0f, false));
    lineRenderer->SetPositions(positions);
}
