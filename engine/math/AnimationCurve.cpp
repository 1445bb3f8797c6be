/*
 * Evaluates a curve by finding the segment around a time with a binary search and blending its two
 * end keys. This relies on keys_ being sorted with distinct times: SetKeys sets that up, and
 * AddKey and MoveKey keep it, so a segment's length is not zero when Evaluate divides by it. Times
 * outside the keys pass through WrapTime first. Tangents are stored with the keys, so moving a key
 * does not update its neighbours' tangents.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float Slope(const Keyframe& a, const Keyframe& b) {
    const float dt = b.time - a.time;
    return dt != 0.0f ? (b.value - a.value) / dt : 0.0f;
}

}  // namespace

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Both tangents at the chord's slope make the cubic a straight line. With t0 == t1, SetKeys
    // keeps only the first key.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve{{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}};
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // std::unique drops only adjacent duplicates and keeps the first, so the sort must come before
    // it and be stable.
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
    keys.erase(std::unique(keys.begin(), keys.end(),
                           [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
               keys.end());
    keys_ = std::move(keys);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= Length()) return -1;
    for (int i = 0; i < Length(); ++i) {
        // Checked before the erase, so that a clash leaves the old key in place.
        if (i != index && keys_[i].time == key.time) return -1;
    }
    keys_.erase(keys_.begin() + index);
    return AddKey(key);
}

bool AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) return false;
    keys_.erase(keys_.begin() + index);
    return true;
}

bool AnimationCurve::SmoothTangents(int index, float weight) {
    if (index < 0 || index >= Length()) return false;
    Keyframe& key = keys_[index];
    float slope = 0.0f;
    if (index > 0 && index + 1 < Length()) {
        slope = 0.5f * (Slope(keys_[index - 1], key) + Slope(key, keys_[index + 1]));
    } else if (index > 0) {
        slope = Slope(keys_[index - 1], key);
    } else if (index + 1 < Length()) {
        slope = Slope(key, keys_[index + 1]);
    }
    // Slopes 2 and 0 average to 1, and weight 0.5 then gives 0.5. A lone key gets 0.
    key.inTangent = key.outTangent = slope * (1.0f - Mathf::Clamp01(weight));
    return true;
}

float AnimationCurve::WrapTime(float time) const {
    const float start = keys_.front().time;
    const float end = keys_.back().time;
    const float length = end - start;
    const bool before = time < start;
    // A single key has length 0 and must not reach Repeat, which divides by it.
    if ((!before && time <= end) || length <= 0.0f) return Mathf::Clamp(time, start, end);
    // With keys from 0 to 2, time 5 becomes 1 under Loop and time 3 becomes 1 under PingPong.
    switch (before ? preWrap_ : postWrap_) {
        case WrapMode::Loop: return start + Mathf::Repeat(time - start, length);
        case WrapMode::PingPong: return start + Mathf::PingPong(time - start, length);
        default: return before ? start : end;
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    const float t = WrapTime(time);
    // A key whose time equals t ends up on the left, so a step shows the new value from that key's
    // own time on.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{t, 0.0f}, EarlierKey);
    if (next == keys_.begin()) return keys_.front().value;
    if (next == keys_.end()) return keys_.back().value;
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // Also keeps infinity out of the products below, where infinity times zero gives NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

    const float dt = b.time - a.time;
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite basis; tangents are slopes, so they scale by the segment's length.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
