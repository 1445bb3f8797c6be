// AnimationCurve: a float curve through keyframes, evaluated by cubic Hermite
// interpolation with each key's in and out tangents (slopes, value per time unit).
//
//   AnimationCurve bounce = AnimationCurve::EaseInOut(0, 0, 1, 1);
//   bounce.AddKey(0.5f, 1.2f);                 // keys stay sorted by time
//   float height = bounce.Evaluate(t);
//   bounce.SetPostWrapMode(WrapMode::Loop);    // repeat after the last key
//
// Before the first and after the last key the curve holds the end value (Clamp) unless
// a wrap mode says Loop or PingPong. An infinite tangent makes the segment a step that
// holds the left key's value. Bad indices are ignored and reported by the return value.
// Hand-written: no Debian library models keyframe curves with per-key tangents.
#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value) : time(time), value(value) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}

    friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Sorted by time; of keys sharing a time only the first is kept.
    explicit AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    // The index of the new key, or -1 when a key already has that time.
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
    int AddKey(const Keyframe& key);
    // Replaces the key at index and re-sorts; the key's new index, or -1 when index is out
    // of range or another key has that time (the curve is then unchanged).
    int MoveKey(int index, const Keyframe& key);
    // False when index is out of range.
    bool RemoveKey(int index);
    void SetKeys(std::vector<Keyframe> keys);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }

    // Sets both tangents of the key at index from the slopes to its neighbours: weight 0
    // gives their average (a smooth pass through the key), 1 a flat tangent, values in
    // between blend the two. False when index is out of range.
    bool SmoothTangents(int index, float weight);

    WrapMode PreWrapMode() const { return preWrap_; }
    WrapMode PostWrapMode() const { return postWrap_; }
    void SetPreWrapMode(WrapMode mode) { preWrap_ = mode; }
    void SetPostWrapMode(WrapMode mode) { postWrap_ = mode; }

private:
    float WrapTime(float time) const;

    std::vector<Keyframe> keys_;
    WrapMode preWrap_ = WrapMode::Clamp;
    WrapMode postWrap_ = WrapMode::Clamp;
};

}  // namespace engine
