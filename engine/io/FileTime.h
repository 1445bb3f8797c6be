// FileTime: between the Unix times that file systems and archives store and DateTime,
// without the exceptions DateTime throws for instants outside years 1..9999.
//
//   std::optional<DateTime> t = FileTime::FromUnix(stat.st_mtim.tv_sec, stat.st_mtim.tv_nsec);
#pragma once

#include <cstdint>
#include <optional>

#include "engine/time/DateTime.h"

namespace engine {

struct UnixTime {
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;  // 0..999'999'999
};

class FileTime {
public:
    // A Utc DateTime, or nullopt when the instant is outside DateTime's range.
    static std::optional<DateTime> FromUnix(std::int64_t seconds, std::int64_t nanoseconds = 0);
    // Local times are converted to UTC first; Unspecified ones are read as UTC.
    static UnixTime ToUnix(const DateTime& time);
};

}  // namespace engine
