// TimeUtils: frame times for the SDK's per-frame steps, capped so that a long pause
// (the app in the background, a breakpoint) never counts as one long frame.
//
//   total += TimeUtils::capped_unscaled_delta_time();
//
// unscaled_delta_time() is capped by the app configuration's "unscaled_delta_time_cap";
// the configuration hands its value over with SetUnscaledDeltaTimeCap once applied.
#pragma once

#include <optional>

namespace Wrenfield {

class TimeUtils {
public:
    static constexpr float DEFAULT_UNSCALED_DELTA_TIME_CAP = 5.0f;

    // The engine's unscaled frame time within [smallest positive float, the engine's
    // maximum frame time].
    static float capped_unscaled_delta_time();
    // The unscaled frame time within [smallest positive float, the configured cap or 5 s].
    static float unscaled_delta_time();
    static float GetUnscaledDeltaTime() { return unscaled_delta_time(); }

    // nullopt: no configuration applied, the default cap holds.
    static void SetUnscaledDeltaTimeCap(std::optional<float> cap);
};

}  // namespace Wrenfield
