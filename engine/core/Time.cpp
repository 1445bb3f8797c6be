/*
 * Holds the engine's clocks as one state that the frame loop advances and other code reads.
 * BeginFrame first adds the previous frame's duration to the running times and then records the
 * new one. BeginFixedStep and EndFixedStep must bracket each fixed step, because between them
 * DeltaTime and TimeSinceStart answer with fixed-step values.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0.0;
    std::int64_t fixedSteps = 0;
    bool inFixedStep = false;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::int64_t frameCount = 0;
    // The frame's own delta, set aside while a fixed step replaces it.
    float savedDeltaTime = 0.0f;
    // The frame's durations in double: summing the float copies would drift.
    double exactDelta = 0.0;
    double exactUnscaledDelta = 0.0;
};

TimeState& State() {
    static TimeState state;
    return state;
}

}  // namespace

float Time::DeltaTime() { return State().deltaTime; }
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::TimeSinceStart() { return State().inFixedStep ? State().fixedTime : State().time; }
double Time::UnscaledTime() { return State().unscaledTime; }
double Time::RealtimeSinceStartup() { return State().realtime; }
float Time::TimeScale() { return State().timeScale; }
// Zero stops scaled time; negative values, and NaN too, become zero.
void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }
// Zero, negative and NaN steps are ignored and the old value stays.
void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.0f) State().fixedDeltaTime = seconds;
}
double Time::FixedTime() { return State().fixedTime; }
std::int64_t Time::FixedStepCount() { return State().fixedSteps; }
bool Time::InFixedTimeStep() { return State().inFixedStep; }
float Time::MaximumDeltaTime() { return State().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0.0f) State().maximumDeltaTime = seconds;
}
std::int64_t Time::FrameCount() { return State().frameCount; }

void Time::Reset() { State() = TimeState{}; }

// Only scaled time is capped. With the default cap of 1/3 s and a scale of 0.5, a 1 s frame gives
// a DeltaTime of about 0.167 and an UnscaledDeltaTime of 1. The scale is read here, so a change
// made during a frame shows from the next one.
void Time::BeginFrame(double unscaledSeconds) {
    TimeState& s = State();
    // The first frame starts the clock at zero; each later frame adds the time the
    // previous one took.
    if (s.frameCount > 0) {
        s.time += s.exactDelta;
        s.unscaledTime += s.exactUnscaledDelta;
        s.realtime += s.exactUnscaledDelta;
    }
    const double capped = std::min<double>(unscaledSeconds, s.maximumDeltaTime);
    s.exactUnscaledDelta = unscaledSeconds;
    s.exactDelta = capped * s.timeScale;
    s.unscaledDeltaTime = static_cast<float>(unscaledSeconds);
    s.deltaTime = static_cast<float>(s.exactDelta);
    ++s.frameCount;
}

void Time::BeginFixedStep() {
    TimeState& s = State();
    s.inFixedStep = true;
    s.savedDeltaTime = s.deltaTime;
    s.deltaTime = s.fixedDeltaTime;
}

void Time::EndFixedStep() {
    TimeState& s = State();
    // Advanced after the step, so the first step sees a fixed time of 0.
    s.fixedTime += s.fixedDeltaTime;
    ++s.fixedSteps;
    s.inFixedStep = false;
    s.deltaTime = s.savedDeltaTime;
}

}  // namespace engine
