/*
 * Counts down a shared cooldown and one per object; an object is ready when both have run out.
 */
#include "game/framework/timers/CoolDownTimer.h"

#include <cmath>
#include <iterator>

#include "engine/core/Time.h"

std::uint64_t CoolDownTimer::Key(const engine::Object& object) {
    const engine::ObjectId id = object.Id();
    // The index fills the high 32 bits and the generation the low ones: index 3, generation 2
    // gives 0x300000002. The same index with another generation is a different key.
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

void CoolDownTimer::StartTimer(const engine::Object& object, float customTimeValue) {
    // The shared cooldown restarts at `time` even when the object gets a custom value.
    globalCooldown = time;
    timerObjects[Key(object)] = std::isnan(customTimeValue) ? time : customTimeValue;
    state = 1;
}

bool CoolDownTimer::IsCoolDownCompleteForObject(const engine::Object& object) const {
    if (globalCooldown > 0.0f) return false;
    if (timerObjects.empty()) return state != 1;
    const auto it = timerObjects.find(Key(object));
    return it == timerObjects.end() || it->second <= 0.0f;
}

void CoolDownTimer::Reset() {
    timerObjects.clear();
    globalCooldown = 0.0f;
    state = 0;
}

void CoolDownTimer::Update() {
    if (state != 1) return;
    const float dt = engine::Time::DeltaTime();
    for (auto it = timerObjects.begin(); it != timerObjects.end();) {
        it->second -= dt;
        it = it->second <= 0.0f ? timerObjects.erase(it) : std::next(it);
    }
    if (globalCooldown > 0.0f) globalCooldown -= dt;
    if (timerObjects.empty() && globalCooldown <= 0.0f) Reset();
}
