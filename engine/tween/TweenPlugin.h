// TweenPlugin: how one tween reads and writes the value it animates. Internal to the tween
// library; to animate a new kind of property use Tweens::Property (Tweens.h), which builds
// one of these from a getter and a setter.
//
// A plugin keeps the start and end values. The timeline calls Capture once when the tween
// starts playing (after its delay), then Apply with the eased progress k (0..1, beyond for
// back and elastic eases) and the number of whole loops to add (incremental loops).
#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/TweenPath.h"

namespace engine {

// A tween value of any supported type as up to four floats (From values, speeds).
struct TweenValue {
    std::array<float, 4> v{};
    int size = 0;
};

// Supported value types: float, Vector2, Vector3, Vector4, Color; Quaternion for rotations.
template <typename T>
struct TweenTraits;

template <>
struct TweenTraits<float> {
    static constexpr int SIZE = 1;
    static void Pack(float value, float* out) { out[0] = value; }
    static float Unpack(const float* in) { return in[0]; }
};

template <typename V>
struct TweenVectorTraits {
    static constexpr int SIZE = V::SIZE;
    static void Pack(const V& value, float* out) {
        for (int i = 0; i < SIZE; ++i) out[i] = value[i];
    }
    static V Unpack(const float* in) {
        V value;
        for (int i = 0; i < SIZE; ++i) value[i] = in[i];
        return value;
    }
};
template <>
struct TweenTraits<Vector2> : TweenVectorTraits<Vector2> {};
template <>
struct TweenTraits<Vector3> : TweenVectorTraits<Vector3> {};
template <>
struct TweenTraits<Vector4> : TweenVectorTraits<Vector4> {};

template <>
struct TweenTraits<Color> {
    static constexpr int SIZE = 4;
    static void Pack(const Color& c, float* out) {
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        out[3] = c.a;
    }
    static Color Unpack(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

template <typename T>
concept TweenableValue = requires { TweenTraits<T>::SIZE; };

template <TweenableValue T>
TweenValue PackTweenValue(const T& value) {
    TweenValue packed;
    packed.size = TweenTraits<T>::SIZE;
    TweenTraits<T>::Pack(value, packed.v.data());
    return packed;
}

class TweenPlugin {
public:
    virtual ~TweenPlugin() = default;

    // False once the animated object is gone: the tween then ends quietly.
    virtual bool Alive() const = 0;
    // Reads the start value (unless a From value fixed it) and settles the end value.
    virtual void Capture(bool relative) = 0;
    // reversed: the tween is playing backwards (second half of a ping-pong loop).
    virtual void Apply(float k, int wholeLoops, bool reversed) = 0;
    // Length of the change (units, degrees, path length) for speed-based durations.
    virtual float Distance() const = 0;
    // Start from this value (relative: from the current value plus it) and show it now.
    // False when the value's type does not fit the tween.
    virtual bool From(const TweenValue& value, bool relative) = 0;
    // Play from the end value back to the current one (relative: from current + end).
    virtual bool FromEnd(bool relative) = 0;
    // Path tweens turn their object along the path; false for every other kind.
    virtual bool Orient(PathOrientation /*orientation*/) { return false; }
};

namespace detail {

// Component-wise interpolation for the float-based value types.
template <TweenableValue T>
struct LerpMix {
    static constexpr int N = TweenTraits<T>::SIZE;
    // fn(a_i, b_i) for each component.
    template <typename Fn>
    static T Zip(const T& a, const T& b, Fn fn) {
        float x[4];
        float y[4];
        TweenTraits<T>::Pack(a, x);
        TweenTraits<T>::Pack(b, y);
        for (int i = 0; i < N; ++i) x[i] = fn(x[i], y[i]);
        return TweenTraits<T>::Unpack(x);
    }
    static T Blend(const T& start, const T& end, float k, int wholeLoops) {
        const float s = k + static_cast<float>(wholeLoops);
        return Zip(start, end, [s](float p, float q) { return p + (q - p) * s; });
    }
    static T Add(const T& a, const T& b) {
        return Zip(a, b, [](float p, float q) { return p + q; });
    }
    static float Distance(const T& a, const T& b) {
        float d[4];
        TweenTraits<T>::Pack(Zip(a, b, [](float p, float q) { return q - p; }), d);
        float sum = 0.0f;
        for (int i = 0; i < N; ++i) sum += d[i] * d[i];
        return std::sqrt(sum);
    }
    static std::optional<T> FromValue(const TweenValue& value) {
        if (value.size != N) return std::nullopt;
        return TweenTraits<T>::Unpack(value.v.data());
    }
};

// Shortest-arc rotation between two orientations; a From value is Euler angles.
struct SlerpMix {
    static Quaternion Blend(const Quaternion& start, const Quaternion& end, float k, int wholeLoops) {
        Quaternion q = Quaternion::SlerpUnclamped(start, end, k);
        if (wholeLoops != 0) {
            float degrees = 0.0f;
            Vector3 axis;
            (end * start.Inverse()).ToAngleAxis(degrees, axis);
            q = Quaternion::AngleAxis(degrees * static_cast<float>(wholeLoops), axis) * q;
        }
        return q;
    }
    static Quaternion Add(const Quaternion& start, const Quaternion& by) { return start * by; }
    static float Distance(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b); }
    static std::optional<Quaternion> FromValue(const TweenValue& value) {
        if (value.size == 3) return Quaternion::Euler(value.v[0], value.v[1], value.v[2]);
        if (value.size == 4) return Quaternion(value.v[0], value.v[1], value.v[2], value.v[3]);
        return std::nullopt;
    }
};

// Access: Alive(), T Get(), Set(const T&). Mix: Blend, Add, Distance, FromValue.
template <typename T, typename Access, typename Mix = LerpMix<T>>
class ValuePlugin final : public TweenPlugin {
public:
    ValuePlugin(Access access, const T& end) : access_(std::move(access)), end_(end) {}

    bool Alive() const override { return access_.Alive(); }

    void Capture(bool relative) override {
        if (fixedStart_) return;
        start_ = access_.Get();
        if (relative) end_ = Mix::Add(start_, end_);
    }

    void Apply(float k, int wholeLoops, bool /*reversed*/) override {
        access_.Set(Mix::Blend(start_, end_, k, wholeLoops));
    }

    float Distance() const override { return Mix::Distance(start_, end_); }

    bool From(const TweenValue& value, bool relative) override {
        const std::optional<T> from = Mix::FromValue(value);
        if (!from) return false;
        start_ = relative ? Mix::Add(access_.Get(), *from) : *from;
        return FixStart();
    }

    bool FromEnd(bool relative) override {
        const T current = access_.Get();
        start_ = relative ? Mix::Add(current, end_) : end_;
        end_ = current;
        return FixStart();
    }

private:
    bool FixStart() {
        fixedStart_ = true;
        if (access_.Alive()) access_.Set(start_);
        return true;
    }

    Access access_;
    T start_{};
    T end_{};
    bool fixedStart_ = false;
};

// A property read and written through functions, with no object behind it.
template <typename T>
struct FunctionAccess {
    std::function<T()> get;
    std::function<void(const T&)> set;
    bool Alive() const { return true; }
    T Get() const { return get(); }
    void Set(const T& value) const { set(value); }
};

// A value that exists only in the tween: starts at `from`, each step goes to onUpdate.
template <typename T>
struct FreeValueAccess {
    T from;
    std::function<void(const T&)> onUpdate;
    bool Alive() const { return true; }
    T Get() const { return from; }
    void Set(const T& value) const {
        if (onUpdate) onUpdate(value);
    }
};

// A property of an object, read and written by getter(target) and setter(target, value);
// the tween ends when the object dies.
template <typename TTarget, typename T, typename Getter, typename Setter>
struct PropertyAccess {
    Ref<TTarget> target;
    Getter getter;
    Setter setter;
    bool Alive() const { return static_cast<bool>(target); }
    T Get() const { return static_cast<T>(getter(*target.Get())); }
    void Set(const T& value) const { setter(*target.Get(), value); }
};

}  // namespace detail

}  // namespace engine
