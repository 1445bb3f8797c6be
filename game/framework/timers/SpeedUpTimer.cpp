/*
 * Fills two time displays from one Timer, the second as if the speed-up had already been taken.
 * Init computes both from a single clock reading, and nothing here refreshes them afterwards.
 */
#include "game/framework/timers/SpeedUpTimer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/framework/timers/Timer.h"

std::string SpeedUpTimer::FormatTimeLeft(engine::TimeSpan remaining) {
    const double seconds = remaining.TotalSeconds();
    long long minutes = static_cast<long long>(seconds / 60.0);
    // Rounding up can give 60: 119.5 seconds are 1 minute and 59.5, which becomes 60 and is
    // carried to "02:00".
    long long secs = static_cast<long long>(std::ceil(std::fmod(seconds, 60.0)));
    if (secs == 60) {
        secs = 0;
        ++minutes;
    }
    // Hours are taken after the carry, so 3599.5 seconds show as "01:00:00" and not as 60 minutes.
    const long long hours = minutes / 60;
    minutes %= 60;
    char text[48];
    if (hours >= 1) {
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, secs);
    } else {
        std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, secs);
    }
    return text;
}

void SpeedUpTimer::Init(const Timer& source, double speedUpSeconds) {
    const engine::DateTime now = engine::Clock::Now();
    const engine::DateTime clock = now.AddMinutes(source.SkipMinutes);
    const double total = (source.TargetTime - source.StartTime).TotalSeconds();
    auto progressAt = [&](const engine::DateTime& at) {
        // The fill slides from -158 at the start to 0 when full; halfway it is at 0.5 * 158 - 158
        // = -79. Callers check that total is above 0 first, since it is the divisor.
        return static_cast<float>((at - source.StartTime).TotalSeconds() / total) * PROGRESS_WIDTH - PROGRESS_WIDTH;
    };

    if (timer != nullptr) {
        if (timer->timeLeft != nullptr) timer->timeLeft->SetText(FormatTimeLeft(source.TargetTime - clock));
        if (total > 0.0 && timer->maskedProgress != nullptr) {
            timer->maskedProgress->SetLocalPosition({progressAt(clock), 0.0f, 0.0f});
        }
    }
    if (timerSpeedUp == nullptr) return;
    // Built on the clock that already includes the minutes skipped, so the speed-up adds to an
    // earlier skip.
    const engine::DateTime spedUp = clock.AddSeconds(speedUpSeconds);
    const engine::TimeSpan left = source.TargetTime - spedUp;
    if (left.TotalSeconds() > 0.0) {
        if (timerSpeedUp->timeLeft != nullptr) timerSpeedUp->timeLeft->SetText(FormatTimeLeft(left));
        if (timerSpeedUp->maskedProgress != nullptr && total > 0.0) {
            timerSpeedUp->maskedProgress->SetLocalPosition({progressAt(spedUp), 0.0f, 0.0f});
        }
    } else {
        if (timerSpeedUp->timeLeft != nullptr) timerSpeedUp->timeLeft->SetText("00:00");
        if (timerSpeedUp->maskedProgress != nullptr) timerSpeedUp->maskedProgress->SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
}
