// SmoothDamp: one critically damped spring step, shared by Mathf and the vector types.
// Call Mathf::SmoothDamp or VectorN::SmoothDamp; this header holds their common step.
//
// The spring is the usual closed-form approximation of exp(-omega * dt)
// (1 / (1 + x + 0.48x^2 + 0.235x^3)), stable for any frame time. The distance the
// spring may cover is limited to maxSpeed * smoothTime, and a step that would pass
// the target lands on it with zero velocity.
#pragma once

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace engine::detail {

template <typename T>
float SpringDot(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return a * b;
    } else {
        return T::Dot(a, b);
    }
}

template <typename T>
T SmoothDampStep(const T& current, T target, T& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    T change = current - target;
    const T goal = target;
    const float maxChange = maxSpeed * smoothTime;
    const float changeSq = SpringDot(change, change);
    if (changeSq > maxChange * maxChange) {
        change = change * (maxChange / std::sqrt(changeSq));
    }
    target = current - change;

    const T temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    T output = target + (change + temp) * decay;

    if (SpringDot(goal - current, output - goal) > 0.0f) {
        output = goal;
        velocity = (output - goal) * (1.0f / deltaTime);
    }
    return output;
}

}  // namespace engine::detail
