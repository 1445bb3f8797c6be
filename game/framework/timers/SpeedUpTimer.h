// TimerCanvas and SpeedUpTimer: the two time displays of the skip popups, filled from a
// room's Timer when the popup opens: the time left now, and the time left after the
// speed-up the popup gives ("00:00" with a full bar when the speed-up would finish it).
//
//   speedUp->Init(*egg->timer, 30 * 60.0);  // "34:09" and, after the speed-up, "04:09"
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/time/TimeSpan.h"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

class Timer;

class TimerCanvas : public engine::Behaviour {
public:
    engine::ui::Text* timeLeft = nullptr;
    engine::Transform* maskedProgress = nullptr;  // the masked fill, moved along x
};

class SpeedUpTimer : public engine::Behaviour {
public:
    static constexpr float PROGRESS_WIDTH = 158.0f;

    TimerCanvas* timer = nullptr;         // time left now
    TimerCanvas* timerSpeedUp = nullptr;  // time left after the speed-up
    float speedUpTime = 15.0f;            // kept with the popup's data

    // speedUpSeconds: what the popup's skip takes off the timer.
    void Init(const Timer& source, double speedUpSeconds);

    // "MM:SS", or "HH:MM:SS" from one hour on; seconds are rounded up, and a rounded 60
    // becomes one more minute.
    static std::string FormatTimeLeft(engine::TimeSpan remaining);
};
