// AspectRatioValue<T>: a value set in scene data as a pair (one for the narrowest screen
// the game supports, one for the widest) and read for the current screen's aspect ratio.
//
//   AspectRatio::AspectRatioVector3 offset{{0, 1, 0}, {0, 2, 0}};
//   engine::Vector3 now = offset.GetValue();
#pragma once

#include <algorithm>

#include "engine/math/Vector3.h"
#include "game/framework/camera/AspectRatioListener.h"

namespace AspectRatio {

template <typename T>
class AspectRatioValue {
public:
    static constexpr float MIN_ASPECT_RATIO = 1.2488688f;
    static constexpr float MAX_ASPECT_RATIO = 2.7259614f;

    AspectRatioValue() = default;
    AspectRatioValue(T min, T max) : minValue(min), maxValue(max) {}
    virtual ~AspectRatioValue() = default;

    const T& MinValue() const { return minValue; }
    const T& MaxValue() const { return maxValue; }
    virtual T GetValue() const = 0;

    // Where the current aspect ratio lies between the two ends, not clamped.
    static float GetLerpValue() {
        return (AspectRatioListener::CurrentAspectRatio() - MIN_ASPECT_RATIO) / (MAX_ASPECT_RATIO - MIN_ASPECT_RATIO);
    }

    T minValue{};
    T maxValue{};
};

class AspectRatioVector3 : public AspectRatioValue<engine::Vector3> {
public:
    using AspectRatioValue::AspectRatioValue;

    engine::Vector3 GetValue() const override {
        const float t = std::clamp(GetLerpValue(), 0.0f, 1.0f);
        return minValue + (maxValue - minValue) * t;
    }
};

}  // namespace AspectRatio
