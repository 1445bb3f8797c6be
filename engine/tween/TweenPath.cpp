/*
 * Turns a point list into a curve that can be walked by distance instead of by curve parameter.
 * Create checks the point count before constructing, and the constructor samples the curve into a
 * table of cumulative distances. PointAt searches that table to turn a share of the length into a
 * segment and parameter for Evaluate, and DirectionAt takes its heading from two PointAt calls.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace engine {

namespace {

// Curves are measured by this many chords per segment: enough for the speed along a
// game path to look even, cheap enough to build for every tween.
constexpr int CURVE_SAMPLES = 16;

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

// Relies on Create's count checks: BuildTable evaluates segment 0 unconditionally, so there must
// be at least one whole segment.
TweenPath::TweenPath(std::vector<Vector3> points, PathType type) : points_(std::move(points)), type_(type) {
    BuildTable();
}

// On failure the reason goes to error if it is given; on success error is left untouched.
std::optional<TweenPath> TweenPath::Create(std::vector<Vector3> points, PathType type, std::string* error) {
    if (type == PathType::CubicBezier) {
        if (points.size() < 4 || points.size() % 4 != 0) {
            SetError(error, "a cubic Bezier path takes groups of four points (start, two controls, end); got " +
                                std::to_string(points.size()));
            return std::nullopt;
        }
    } else if (points.size() < 2) {
        SetError(error, "a path needs at least two points; got " + std::to_string(points.size()));
        return std::nullopt;
    }
    return TweenPath(std::move(points), type);
}

int TweenPath::SegmentCount() const {
    const int n = static_cast<int>(points_.size());
    // Bezier groups share no points, so 8 points make 2 segments; the other types reuse each inner
    // point, so 3 points also make 2.
    return type_ == PathType::CubicBezier ? n / 4 : n - 1;
}

Vector3 TweenPath::Evaluate(int segment, float s) const {
    switch (type_) {
        case PathType::Linear:
            return Vector3::LerpUnclamped(points_[segment], points_[segment + 1], s);
        case PathType::CatmullRom: {
            const int last = static_cast<int>(points_.size()) - 1;
            const Vector3& p1 = points_[segment];
            const Vector3& p2 = points_[segment + 1];
            // Mirrored end points give the curve a natural start and end direction.
            const Vector3 p0 = segment > 0 ? points_[segment - 1] : p1 * 2.0f - p2;
            const Vector3 p3 = segment + 2 <= last ? points_[segment + 2] : p2 * 2.0f - p1;
            const float s2 = s * s;
            const float s3 = s2 * s;
            // Gives p1 at s = 0 and p2 at s = 1, so neighbouring segments meet. With only two
            // points the mirrored ends cancel the s2 and s3 terms, leaving a straight line.
            return (p1 * 2.0f + (p2 - p0) * s + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * s2 +
                    (p1 * 3.0f - p0 - p2 * 3.0f + p3) * s3) *
                   0.5f;
        }
        case PathType::CubicBezier: {
            const Vector3* p = &points_[static_cast<std::size_t>(segment) * 4];
            const float u = 1.0f - s;
            return p[0] * (u * u * u) + p[1] * (3.0f * u * u * s) + p[2] * (3.0f * u * s * s) + p[3] * (s * s * s);
        }
    }
    return points_.front();
}

void TweenPath::BuildTable() {
    const int segments = SegmentCount();
    const int samples = type_ == PathType::Linear ? 1 : CURVE_SAMPLES;
    table_.clear();
    table_.reserve(static_cast<std::size_t>(segments * samples + 1));
    table_.push_back({0.0f, 0, 0.0f});
    Vector3 previous = Evaluate(0, 0.0f);
    float distance = 0.0f;
    for (int segment = 0; segment < segments; ++segment) {
        // Without this, a gap between two groups would count as travelled length.
        if (segment > 0) previous = Evaluate(segment, 0.0f);  // Bezier groups may not join
        for (int i = 1; i <= samples; ++i) {
            const float s = static_cast<float>(i) / static_cast<float>(samples);
            const Vector3 point = Evaluate(segment, s);
            distance += Vector3::Distance(previous, point);
            table_.push_back({distance, segment, s});
            previous = point;
        }
    }
}

Vector3 TweenPath::PointAt(float k) const {
    const float length = Length();
    if (length <= 0.0f) return points_.front();
    const float wanted = std::clamp(k, 0.0f, 1.0f) * length;
    // The search skips entry 0 so that the entry before the result always exists.
    auto it = std::lower_bound(table_.begin() + 1, table_.end(), wanted,
                               [](const Sample& sample, float d) { return sample.distance < d; });
    if (it == table_.end()) return Evaluate(table_.back().segment, 1.0f);
    const Sample& b = *it;
    const Sample& a = *(it - 1);
    // For Linear points at x = 0, 3 and 4, k = 0.875 wants distance 3.5: a is (3, segment 0, s 1),
    // b is (4, segment 1, s 1). Taking a.s as 0 gives segment 1 at s = 0.5, which is x = 3.5.
    const float aS = a.segment == b.segment ? a.s : 0.0f;  // a ended the previous segment
    const float span = b.distance - a.distance;
    // The span is zero when k is 0 and the first points coincide.
    const float f = span > 0.0f ? (wanted - a.distance) / span : 0.0f;
    return Evaluate(b.segment, aS + (b.s - aS) * f);
}

Vector3 TweenPath::DirectionAt(float k) const {
    const float length = Length();
    if (length <= 0.0f) return Vector3::Zero();
    // A chord of about a hundredth of a unit either side of the point.
    const float step = std::min(0.01f / length, 0.005f);
    // At either end the clamp leaves a one-sided chord.
    const float a = std::clamp(k - step, 0.0f, 1.0f);
    const float b = std::clamp(k + step, 0.0f, 1.0f);
    return (PointAt(b) - PointAt(a)).Normalized();
}

void TweenPath::Translate(const Vector3& offset) {
    // The table stays valid, since shifting every point equally changes no distance.
    for (Vector3& p : points_) p += offset;
}

}  // namespace engine
