/*
 * Reads the engine's unscaled frame time and bounds it by either the engine's own maximum or a
 * configurable cap kept in an atomic.
 */
#include "sdk/core/TimeUtils.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "engine/core/Time.h"

namespace Wrenfield {
namespace {

// Negative: none configured.
std::atomic<float> configuredCap{-1.0f};

float Clamp(float value, float cap) {
    const float smallest = std::numeric_limits<float>::min();
    // Raising the cap to the lower bound keeps std::clamp's bounds in order; a cap of 0 yields the
    // smallest value.
    return std::clamp(value, smallest, std::max(cap, smallest));
}

}  // namespace

float TimeUtils::capped_unscaled_delta_time() {
    return Clamp(engine::Time::UnscaledDeltaTime(), engine::Time::MaximumDeltaTime());
}

float TimeUtils::unscaled_delta_time() {
    const float cap = configuredCap.load();
    return Clamp(engine::Time::UnscaledDeltaTime(), cap < 0.0f ? DEFAULT_UNSCALED_DELTA_TIME_CAP : cap);
}

void TimeUtils::SetUnscaledDeltaTimeCap(std::optional<float> cap) { configuredCap.store(cap ? *cap : -1.0f); }

}  // namespace Wrenfield
