/*
 * Lets game dates run on frame time: SetNow pairs a UTC moment with the unscaled time at which it
 * was set and installs GameNow as DateTime's source, so each read adds the frame time elapsed
 * since then.
 */
#include "engine/core/Clock.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {
namespace {

struct ClockState {
    bool set = false;
    std::int64_t baseTicks = 0;      // UTC ticks at baseUnscaled
    double baseUnscaled = 0.0;       // Time::UnscaledTime() when set
};

ClockState& State() {
    static ClockState state;
    return state;
}

DateTime GameNow() {
    const ClockState& s = State();
    const double elapsed = Time::UnscaledTime() - s.baseUnscaled;
    const auto ticks = static_cast<std::int64_t>(std::llround(elapsed * static_cast<double>(TimeSpan::TICKS_PER_SECOND)));
    return DateTime(s.baseTicks + ticks, DateTimeKind::Utc);
}

}  // namespace

DateTime Clock::UtcNow() { return DateTime::UtcNow(); }

DateTime Clock::Now() { return DateTime::Now(); }

void Clock::SetNow(const DateTime& now) {
    ClockState& s = State();
    s.set = true;
    s.baseTicks = now.ToUniversalTime().Ticks();
    s.baseUnscaled = Time::UnscaledTime();
    DateTime::SetUtcNowSource([] { return GameNow(); });
}

void Clock::Advance(TimeSpan span) {
    // With no game clock yet, the jump starts from the present system time, and the date follows
    // frame time from then on.
    if (!State().set) SetNow(DateTime::UtcNow());
    State().baseTicks += span.Ticks();
}

void Clock::UseSystemClock() {
    State() = ClockState{};
    DateTime::SetUtcNowSource(nullptr);
}

bool Clock::IsSet() { return State().set; }

}  // namespace engine
