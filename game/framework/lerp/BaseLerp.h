// The BaseLerp family: per-frame components that ping-pong a colour (LerpColor), a
// position (LerpPosition on a UI element, LerpWorldPosition on its own object), a scale
// (LerpScale) or a scale and rotation (LerpRotation) between two values a counted number
// of times, after a delay, toward random targets, by damped smoothing or along a shared
// curve. Features start and stop them through StartLerp and EndLerp.
//
//   shortage->lerpColor->StartLerp();                   // one swing to red and back
//   shopButton->StartCustomLerp(LerpState::Lerp, 2.8f, 0, 0.2f, 0.0f);   // pulse until EndLerp
//
// Ping-pong rule: each frame the timer grows by frame time x speed; past 2 x the duration
// it starts again at the default timer (-0.01) and one period is counted; once lerpCount
// periods are counted (lerpCount 0: never) the run ends. Within a period the value goes
// from start to end and back. With the defaults one period takes about 0.4 s.
#pragma once

#include "engine/core/Component.h"
#include "game/framework/EnumNames.h"

enum class LerpState : int {
    Neutral = 0, Lerp = 1, Delay = 2, Random = 3, CustomScale = 4, ScaleToCurve = 5, LoopToCurve = 6,
};

template <>
struct EnumNames<LerpState> {
    using L = LerpState;
    static constexpr std::array<std::pair<L, std::string_view>, 7> entries{{
        {L::Neutral, "Neutral"}, {L::Lerp, "Lerp"}, {L::Delay, "Delay"}, {L::Random, "Random"},
        {L::CustomScale, "CustomScale"}, {L::ScaleToCurve, "ScaleToCurve"}, {L::LoopToCurve, "LoopToCurve"},
    }};
};

class BaseLerp : public engine::Behaviour {
public:
    static constexpr int PING_PONG = 2;

    virtual void StartLerp() = 0;
    virtual void EndLerp() = 0;

protected:
    // Where within its period a ping-pong timer stands: 0 at the start, 1 half-way, back to 0.
    static float PingPongFactor(float timer);
    // Advances a ping-pong timer; true when this frame wrapped it into a new period.
    static bool Advance(float& timer, int& counter, float step, float limit, float reset) {
        timer += step;
        if (timer <= limit) return false;
        timer = reset;
        ++counter;
        return true;
    }
    // The run is over once the counted periods reached a non-zero count.
    static bool Finished(int counter, int count) { return count != 0 && counter >= count; }
};
