// CoolDownTimer: one global and many per-object cooldowns, stepped each frame while any
// runs; keeps a creature from using the same toy again at once.
//
//   cooldown->StartTimer(slide);              // every object waits 2.5 s, the slide too
//   cooldown->StartTimer(bed, 5.0f);          // the bed waits 5 s
//   if (cooldown->IsCoolDownCompleteForObject(slide)) ...
#pragma once

#include <cstdint>
#include <limits>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CoolDownTimer : public engine::Behaviour {
public:
    float time = 2.5f;  // the default cooldown
    int state = 0;      // 0 idle, 1 running

    // A custom time of NaN (the default) stands for `time`.
    void StartTimer(const engine::Object& object, float customTimeValue = NOT_A_NUMBER);
    bool IsCoolDownCompleteForObject(const engine::Object& object) const;
    void Reset();
    void Complete() { Reset(); }

    void Update() override;

    float GlobalCooldown() const { return globalCooldown; }

private:
    static constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
    static std::uint64_t Key(const engine::Object& object);

    std::map<std::uint64_t, float> timerObjects;
    float globalCooldown = 0.0f;
};
