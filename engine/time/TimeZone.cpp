#include "engine/time/TimeZone.h"

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

namespace engine {

namespace {

std::atomic<bool> offsetIsSet{false};
std::atomic<std::int64_t> setOffsetTicks{0};

TimeSpan SystemOffsetAt(std::int64_t unixSeconds) {
    // Years far outside what the C library handles keep the offset of the year 1970.
    if (unixSeconds < -(1LL << 40) || unixSeconds > (1LL << 40)) unixSeconds = 0;
    // Timers ask for the offset of the same second many times a frame, and the C library
    // takes its time-zone lock for each answer: the last one is kept, with the second and
    // the TZ setting it was given for.
    struct Answer {
        bool known = false;
        std::int64_t seconds = 0;
        std::string zone;
        bool zoneSet = false;
        TimeSpan offset;
    };
    thread_local Answer last;
    const char* zone = std::getenv("TZ");
    if (last.known && last.seconds == unixSeconds && last.zoneSet == (zone != nullptr) &&
        (zone == nullptr || last.zone == zone)) {
        return last.offset;
    }
    const auto t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return TimeSpan::Zero();
    last.known = true;
    last.seconds = unixSeconds;
    last.zoneSet = zone != nullptr;
    last.zone = zone != nullptr ? zone : "";
    last.offset = TimeSpan::FromTicks(static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TICKS_PER_SECOND);
    return last.offset;
}

}  // namespace

TimeSpan TimeZone::LocalOffset() { return LocalOffsetAt(DateTime::UtcNow()); }

TimeSpan TimeZone::LocalOffsetAt(const DateTime& utc) {
    if (offsetIsSet.load()) return TimeSpan::FromTicks(setOffsetTicks.load());
    return SystemOffsetAt(utc.WithKind(DateTimeKind::Utc).ToUnixTimeSeconds());
}

TimeSpan TimeZone::LocalOffsetForLocal(const DateTime& local) {
    if (offsetIsSet.load()) return TimeSpan::FromTicks(setOffsetTicks.load());
    // Guess with the offset of the wall-clock reading taken as UTC, then settle on the
    // offset at the instant that guess gives (right except inside a clock change).
    const std::int64_t wall = local.WithKind(DateTimeKind::Utc).ToUnixTimeSeconds();
    const TimeSpan guess = SystemOffsetAt(wall);
    return SystemOffsetAt(wall - guess.Ticks() / TimeSpan::TICKS_PER_SECOND);
}

void TimeZone::SetLocalOffset(TimeSpan offset) {
    setOffsetTicks.store(offset.Ticks());
    offsetIsSet.store(true);
}

void TimeZone::UseSystemLocalOffset() { offsetIsSet.store(false); }

}  // namespace engine
