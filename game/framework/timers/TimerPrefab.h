// TimerPrefab: the "Timer" prefab, a countdown box with its bar and text whose looks come
// from assets/data/timers/TimerLooks.json.
//
//   Timer* timer = TimerPrefab::Create(&egg->GetTransform());   // above its owner
//   timer->SetTime(hatchAt, laidAt);
#pragma once

namespace engine {
class Transform;
}

class Timer;

namespace TimerPrefab {

inline constexpr const char* NAME = "Timer";
inline constexpr const char* LOOKS_PATH = "data/timers/TimerLooks";

// Registers the prefab once; Create does it when needed.
void Register();
// A new timer under `parent` (lifted to the parent's parent when it wakes, as timers are).
Timer* Create(engine::Transform* parent);

}  // namespace TimerPrefab
