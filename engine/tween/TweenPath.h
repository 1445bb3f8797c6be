// TweenPath: the geometry of a path tween, walked by distance so that a linear ease
// moves at constant speed along it.
//
//   std::string error;
//   auto path = TweenPath::Create({{0, 0, 0}, {1, 2, 0}, {3, 0, 0}}, PathType::CatmullRom, &error);
//   Vector3 middle = path->PointAt(0.5f);          // half of the length travelled
//   Vector3 heading = path->DirectionAt(0.5f);     // unit tangent there
//
// Point lists by type:
//   Linear       two or more points, straight segments between them;
//   CatmullRom   two or more points, a smooth curve through every point;
//   CubicBezier  groups of four: start, start's control, end's control, end (one curve per
//                group; a group usually starts where the one before it ended).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

enum class PathType : std::uint8_t { Linear, CatmullRom, CubicBezier };
// How a path tween turns its object: Right2D turns about z so that +x points along the
// path; Forward3D turns +z along it with y up.
enum class PathOrientation : std::uint8_t { None, Right2D, Forward3D };

class TweenPath {
public:
    static std::optional<TweenPath> Create(std::vector<Vector3> points, PathType type,
                                           std::string* error = nullptr);

    // k: share of the length travelled, clamped to 0..1.
    Vector3 PointAt(float k) const;
    // Unit tangent in the direction of travel; zero for a path of no length.
    Vector3 DirectionAt(float k) const;
    float Length() const { return table_.empty() ? 0.0f : table_.back().distance; }

    // Moves every point (relative paths are laid from where the object starts).
    void Translate(const Vector3& offset);

    PathType Type() const { return type_; }
    const std::vector<Vector3>& Points() const { return points_; }
    Vector3 Start() const { return points_.front(); }
    Vector3 End() const { return points_.back(); }

private:
    // One entry per sample, cumulative distance; the segment's parameter s runs 0..1.
    struct Sample {
        float distance;
        int segment;
        float s;
    };

    TweenPath(std::vector<Vector3> points, PathType type);
    int SegmentCount() const;
    Vector3 Evaluate(int segment, float s) const;
    void BuildTable();

    std::vector<Vector3> points_;
    PathType type_ = PathType::Linear;
    std::vector<Sample> table_;
};

}  // namespace engine
