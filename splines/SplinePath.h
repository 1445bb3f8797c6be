// SplinePath: a spline sampled into points about a fixed distance apart, each with its
// normal, tangent, scale and spline parameter. Reused between samplings.
#pragma once

#include <utility>
#include <vector>

#include "engine/math/Vector3.h"

struct SplinePath {
    std::vector<engine::Vector3> points;
    std::vector<engine::Vector3> normals;
    std::vector<engine::Vector3> tangents;
    std::vector<engine::Vector3> scales;
    std::vector<float> parametersT;

    SplinePath() = default;
    SplinePath(std::vector<engine::Vector3> points, std::vector<engine::Vector3> normals,
               std::vector<engine::Vector3> tangents, std::vector<engine::Vector3> scales,
               std::vector<float> parametersT)
        : points(std::move(points)),
          normals(std::move(normals)),
          tangents(std::move(tangents)),
          scales(std::move(scales)),
          parametersT(std::move(parametersT)) {}

    void Reset() {
        points.clear();
        normals.clear();
        tangents.clear();
        scales.clear();
        parametersT.clear();
    }
};
