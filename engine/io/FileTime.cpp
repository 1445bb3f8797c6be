/*
 * Converts between Unix seconds with nanoseconds and DateTime's 100 ns ticks, checking the range
 * before any multiplication so that nothing overflows.
 */
#include "engine/io/FileTime.h"

namespace engine {

std::optional<DateTime> FileTime::FromUnix(std::int64_t seconds, std::int64_t nanoseconds) {
    constexpr std::int64_t TICKS_PER_SECOND = TimeSpan::TICKS_PER_SECOND;
    constexpr std::int64_t MIN_SECONDS = -DateTime::UNIX_EPOCH_TICKS / TICKS_PER_SECOND;
    constexpr std::int64_t MAX_SECONDS = (DateTime::MAX_TICKS - DateTime::UNIX_EPOCH_TICKS) / TICKS_PER_SECOND;
    if (seconds < MIN_SECONDS || seconds > MAX_SECONDS || nanoseconds < 0 || nanoseconds > 999'999'999) {
        return std::nullopt;
    }
    return DateTime::FromTicks(DateTime::UNIX_EPOCH_TICKS + seconds * TICKS_PER_SECOND + nanoseconds / 100,
                               DateTimeKind::Utc);
}

UnixTime FileTime::ToUnix(const DateTime& time) {
    const DateTime utc = time.Kind() == DateTimeKind::Local ? time.ToUniversalTime() : time;
    const std::int64_t ticks = utc.Ticks() - DateTime::UNIX_EPOCH_TICKS;
    UnixTime unix{ticks / TimeSpan::TICKS_PER_SECOND, ticks % TimeSpan::TICKS_PER_SECOND};
    // Division truncates toward zero, so times before 1970 need a borrow. The field still holds
    // ticks here: -1 tick gives 0 s and -1, which becomes -1 s and 9'999'999 ticks, then
    // 999'999'900 ns.
    if (unix.nanoseconds < 0) {
        unix.nanoseconds += TimeSpan::TICKS_PER_SECOND;
        --unix.seconds;
    }
    unix.nanoseconds *= 100;
    return unix;
}

}  // namespace engine
