// Time: the engine's frame time, read anywhere, written only by the frame loop.
//
//   transform.Translate(velocity * Time::DeltaTime());
//
// All values come from the frame loop's time source, which is either the real clock
// or a fixed frame time (tests and --fixed-dt), so "real" time is repeatable too.
// Times since start are kept as doubles so that hours of play do not lose precision.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled time of the current frame (capped by MaximumDeltaTime before scaling).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Scaled game time at the start of this frame.
    static double TimeSinceStart();
    static double UnscaledTime();
    // Unscaled time since the engine started, advanced by the same source.
    static double RealtimeSinceStartup();

    static float TimeScale();
    static void SetTimeScale(float scale);

    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // Scaled time of the current fixed step.
    static double FixedTime();
    static std::int64_t FixedStepCount();
    static bool InFixedTimeStep();

    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

    static std::int64_t FrameCount();

private:
    friend class Engine;
    static void Reset();
    static void BeginFrame(double unscaledSeconds);
    static void BeginFixedStep();
    static void EndFixedStep();
};

}  // namespace engine
