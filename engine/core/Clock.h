// Clock: the wall clock the game reads (egg hatching, beds, the daily gift, garden
// growth). By default it is the system clock; set it and it becomes a game clock that
// starts at the given date and runs with the engine's unscaled frame time, so a test
// with a fixed frame time moves hours of dates in milliseconds:
//
//   Clock::SetNow(DateTime(2026, 12, 20, 13, 35, 24, DateTimeKind::Utc));
//   Engine::Instance().RunFrames(600);          // 60 s later at 0.1 s a frame
//   Clock::Advance(TimeSpan::FromHours(8));     // or jump
//
// While set, DateTime::UtcNow() and DateTime::Now() read this clock too.
#pragma once

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace engine {

class Clock {
public:
    static DateTime UtcNow();
    static DateTime Now();  // local time
    // Starts the game clock at this moment (converted to UTC when given in local time).
    static void SetNow(const DateTime& now);
    static void Advance(TimeSpan span);
    static void UseSystemClock();
    static bool IsSet();
};

}  // namespace engine
